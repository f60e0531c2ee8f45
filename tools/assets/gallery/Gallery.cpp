/*
 * Turns the asset pack into PNG contact sheets in four stages: pictures by folder, armature
 * animations, layouts and composed scenes. runGallery() prepares the output folder, text rendering
 * and search paths, then passes one Writer through the stages in a fixed order. Each stage fills
 * ContactSheet objects with freshly created nodes and hands them to the Writer, which saves them
 * and empties the autorelease pool. A sheet that fails does not stop the run; the Writer remembers
 * it and the exit code becomes 1.
 */
#include "Gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/armature/ArmatureDataManager.h>
#include <engine/armature/Bone.h>
#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Ref.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/LayoutReader.h>

#include "ContactSheet.h"
#include "GalleryScenes.h"
#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "gesture/SymbolPictures.h"

namespace fs = std::filesystem;

namespace gallery {

namespace {

/// The controller's search paths without the rest of its start-up.
struct SearchPathsOnly : GameController {};

class Writer {
public:
    explicit Writer(fs::path dir) : m_dir(std::move(dir)) {}
    void save(const ContactSheet& sheet, const std::string& name) {
        // A sheet without cells is skipped and does not count as a failure, for instance when none
        // of a folder's pictures could be loaded.
        if (sheet.empty()) return;
        const std::string path = (m_dir / (name + ".png")).string();
        if (sheet.save(path)) {
            std::printf("gallery: %s\n", path.c_str());
        } else {
            m_ok = false;
        }
        // Frees pooled nodes after each sheet, so they do not pile up over the whole pack. The
        // sheet retains its own contents, but other pooled nodes, such as the probe in
        // animationSheets(), must not be used after this call.
        engine::AutoreleasePool::getInstance().drain();
    }
    bool ok() const { return m_ok; }

private:
    fs::path m_dir;
    // Goes from true to false and is not set back, so one failed sheet decides the result of the
    // run.
    bool m_ok = true;
};

// --- pictures ----------------------------------------------------------------------------------------

void pictureSheets(Writer& writer) {
    const fs::path res = fs::path(engine::FileUtils::getInstance().getDefaultResourceRootPath()) / "res";
    // Directory iteration has no specified order; the sorted map keys and the sort below keep the
    // order and numbering of sheets the same from run to run.
    std::map<std::string, std::vector<fs::path>> byFolder;
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            // The key is the folder relative to "res"; a picture lying directly in "res" gets the
            // key ".".
            byFolder[fs::relative(entry.path().parent_path(), res).string()].push_back(entry.path());
        }
    }
    // Six full rows at the seven columns used below.
    constexpr size_t PER_SHEET = 42;
    for (auto& [folder, files] : byFolder) {
        std::sort(files.begin(), files.end());
        for (size_t start = 0; start < files.size(); start += PER_SHEET) {
            char title[256];
            // With 100 files the titles read 1-42, 43-84 and 85-100 of 100.
            std::snprintf(title, sizeof title, "res/%s  (%zu-%zu of %zu)", folder.c_str(), start + 1,
                          std::min(files.size(), start + PER_SHEET), files.size());
            ContactSheet sheet(title, 7, 170, 150);
            for (size_t i = start; i < std::min(files.size(), start + PER_SHEET); ++i) {
                engine::Sprite* sprite = engine::Sprite::create(files[i].string());
                // A picture that does not load leaves no gap, so a sheet can hold fewer cells than
                // its title says.
                if (!sprite) continue;
                char caption[160];
                std::snprintf(caption, sizeof caption, "%s  %dx%d", files[i].stem().c_str(),
                              int(sprite->getContentSize().width), int(sprite->getContentSize().height));
                sheet.add(sprite, sprite->getContentSize(), caption);
            }
            // one sheet per folder ("pictures_balloon"), numbered when a folder needs more than one
            std::string name = "pictures_" + folder;
            // A slash left in the name would point into a subfolder of the output folder, which
            // nothing here creates.
            std::replace(name.begin(), name.end(), '/', '_');
            if (files.size() > PER_SHEET) name += "_" + std::to_string(start / PER_SHEET + 1);
            writer.save(sheet, name);
        }
    }
}

// --- animations ---------------------------------------------------------------------------------------

void registerAnimations() {
    // Entries below ANIMATION_GROUP_B_START are registered from the animation file alone; the
    // others also name a picture and a plist, both with "0" after the name. Armatures are created
    // by name from this data, so it has to be registered first.
    engine::ArmatureDataManager& data = engine::ArmatureDataManager::getInstance();
    for (int i = 0; i < ANIMATION_COUNT; ++i) {
        const std::string name = ANIMATION_NAMES[size_t(i)];
        if (i < ANIMATION_GROUP_B_START) {
            data.addArmatureFileInfo(getFilePath(name, SUFFIX_ANIMATION));
        } else {
            data.addArmatureFileInfo(getFilePath(name + "0", SUFFIX_PNG), getFilePath(name + "0", SUFFIX_PLIST),
                                     getFilePath(name, SUFFIX_ANIMATION));
        }
    }
}

/// Shows a sample symbol on the bones the game paints symbols on, as the game does (display 1).
void paintSymbolBones(engine::Armature* armature) {
    const struct { const char* bone; int symbol; } bones[] = {
        {"Layer1", 14}, {"fuhao", 2}, {"Layer24", 3}, {"窗户底1", 0}, {"窗户底2", 5}, {"窗户底3", 9}, {"窗户底4", 11},
    };
    for (const auto& b : bones) {
        engine::Bone* bone = armature->getBone(b.bone);
        // Bones an armature lacks are skipped, so one table serves all animations.
        if (!bone) continue;
        engine::Sprite* icon = engine::Sprite::create(getFilePath(GestureRecognizer::kSymbolIcons[size_t(b.symbol)], SUFFIX_PNG));
        if (!icon) continue;
        bone->addDisplay(icon, 1);
        bone->changeDisplayWithIndex(1);
    }
}

std::vector<std::string> allAnimationNames() {
    std::vector<std::string> names(ANIMATION_NAMES.begin(), ANIMATION_NAMES.end());
    // registerAnimations() walks ANIMATION_NAMES only, so the armature behind this extra name has
    // to come from data that one of those entries loads.
    names.push_back("huoqiu");
    return names;
}

void animationSheets(Writer& writer) {
    registerAnimations();
    constexpr int FRAMES_PER_MOVEMENT = 5;
    for (const std::string& name : allAnimationNames()) {
        // Used only to read the size and the movements; the cells get armatures of their own.
        engine::Armature* probe = engine::Armature::create(name);
        const int movements = probe->getAnimation()->getMovementCount();
        const engine::Size size = probe->getContentSize();
        // Wide armatures get larger cells: 300 x 200 gives 220 because 300 > 280, while 250 x 200
        // gives 160.
        const float cell = size.width > size.height * 1.4f ? 220.0f : 160.0f;
        ContactSheet sheet("animation \"" + name + "\"  (" + std::to_string(int(size.width)) + " x " +
                               std::to_string(int(size.height)) + ")",
                           FRAMES_PER_MOVEMENT, cell, cell);
        for (int m = 0; m < movements; ++m) {
            const engine::MovementData* movement = probe->getAnimation()->getMovement(m);
            for (int k = 0; k < FRAMES_PER_MOVEMENT; ++k) {
                // Spreads the columns from the first frame to the last, rounding down: a duration
                // of 30 gives 0, 7, 15, 22 and 30. Very short movements repeat frames, as 3 gives
                // 0, 0, 1, 2 and 3.
                const int frame = movement->duration * k / (FRAMES_PER_MOVEMENT - 1);
                // The sheet draws its nodes only when it is saved, so each cell needs its own
                // armature to keep its own pose.
                engine::Armature* armature = engine::Armature::create(name);
                paintSymbolBones(armature);
                armature->getAnimation()->playWithIndex(m, 0, 0);
                armature->getAnimation()->gotoAndPause(frame);
                char caption[160];
                std::snprintf(caption, sizeof caption, "%d %s%s  f%d/%d", m, movement->name.c_str(),
                              movement->loop ? " (loop)" : "", frame, movement->duration);
                // Passing the probe's size for each cell keeps one scale across the sheet, so
                // poses can be compared.
                sheet.add(armature, size, caption, 1.5f);
            }
        }
        writer.save(sheet, "animation_" + name);
    }
}

// --- layouts ------------------------------------------------------------------------------------------

struct LayoutShot {
    const char* layout;
    int frame;  ///< -1: no timeline
    const char* what;
};

void layoutSheets(Writer& writer) {
    const LayoutShot shots[] = {
        {"mainUI", 30, "1-30 prop panel"},      {"mainUI", 61, "31-61 start (play)"},
        {"mainUI", 72, "62-82 stage clear"},     {"mainUI", 120, "104-134 countdown banner"},
        {"mainUI", 165, "135-165 into play"},    {"mainUI", 226, "166-226 defeat"},
        {"mainUI", 288, "227-288 results"},      {"mainUI", 381, "351-381 settings"},
        {"fengmian", 60, "title, frame 60"},     {"mofawu", -1, "shop: upgrades"},
        {"gongzhuku", 20, "gongzhuku, frame 20"}, {"wenzizhuan", 30, "wenzizhuan, frame 30"},
    };
    ContactSheet sheet("layouts", 4, 360, 640);
    for (const LayoutShot& shot : shots) {
        const std::string file = getFilePath(shot.layout, SUFFIX_LAYOUT);
        // The tree is loaded anew for each shot, so shots of the same layout do not share a pose.
        engine::Node* tree = engine::ui::LayoutReader::createNodeWithFile(file);
        if (!tree) continue;
        if (shot.frame >= 0) {
            if (engine::ui::ActionTimeline* timeline = engine::ui::LayoutReader::createTimeline(file)) {
                // Holds the timeline for the calls below, whoever else owns it. The target has to
                // be bound before a frame can be applied to it.
                timeline->retain();
                timeline->startWithTarget(tree);
                timeline->applyFrame(shot.frame);
                timeline->stop();
                timeline->release();
            }
        }
        // The two small layouts are included in "mainUI" around their origin; show them in the middle.
        const bool small = std::string(shot.layout) == "gongzhuku" || std::string(shot.layout) == "wenzizhuan";
        // A full-screen tree has its origin at the lower left corner, while the sheet expects the
        // origin in the middle of the given size.
        engine::Node* shown = small ? tree : centred(tree, engine::Size(720, 1280));
        sheet.add(shown, small ? engine::Size(300, 300) : engine::Size(720, 1280),
                  std::string(shot.layout) + ": " + shot.what, small ? 1.5f : 1.0f);
    }
    writer.save(sheet, "layouts");
}

}  // namespace

}  // namespace gallery

int runGallery(const std::string& dir) {
    // With the error code overload a failure is reported here instead of thrown; a folder that
    // already exists is not an error.
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        engine::log::error("GALLERY", "cannot make the folder %s: %s", dir.c_str(), error.message().c_str());
        return 1;
    }
    engine::installSdlTextRendering();
    if (engine::FileUtils::getInstance().getSearchPaths().empty()) {
        gallery::SearchPathsOnly paths;
        paths.setResourcePath();
    }
    gallery::Writer writer(dir);
    gallery::pictureSheets(writer);
    // Must stay ahead of sceneSheets(): it registers the armature data from which the scenes
    // create their figures, and they register none themselves.
    gallery::animationSheets(writer);
    gallery::layoutSheets(writer);
    gallery::sceneSheets([&](const gallery::ContactSheet& sheet, const std::string& name) { writer.save(sheet, name); });
    return writer.ok() ? 0 : 1;
}
