/*
 * Checks the resource manifest against the pack and against the animation tables: names are found,
 * contents match their suffixes, atlases and sparkles load, and no file hides another. The pack
 * tests gather their faults in a list and assert once that it is empty, so one run reports them
 * all through joined(). The last test reads only the manifest and the tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <engine/platform/FileUtils.h>
#include <engine/render/SpriteFrameCache.h>
#include <engine/scene/ParticleSystem.h>

#include "AssetPackFixture.h"
#include "app/ResourceManifest.h"

namespace fs = std::filesystem;

namespace {

// Each name gets a line break in front, so the list starts below the message it is appended to; an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += "\n  " + n;
    return out;
}

// The length is tested before memcmp, so a short file gives false instead of a read past its end:
// "WAVE" at offset 8 needs at least 12 bytes. The prefix is measured with strlen and so cannot
// contain a zero byte.
bool startsWith(const std::vector<unsigned char>& bytes, const char* prefix, size_t at = 0) {
    const size_t n = std::strlen(prefix);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, prefix, n) == 0;
}

/// A short reason when the bytes are not what a file of this suffix holds, empty when they are.
std::string contentFault(const ResourceName& resource, const std::vector<unsigned char>& bytes) {
    switch (resource.suffix) {
    case SUFFIX_PNG:
    // A resource with suffix 0 is held to the same signature as a PNG.
    case 0:
        return startsWith(bytes, "\x89PNG\r\n\x1a\n") ? "" : "not a PNG";
    case SUFFIX_WAV: {
        if (!startsWith(bytes, "RIFF") || !startsWith(bytes, "WAVE", 8) || !startsWith(bytes, "fmt ", 12)) return "not a WAV";
        const int format = bytes[20] | (bytes[21] << 8), bits = bytes[34] | (bytes[35] << 8);
        return format == 1 && bits == 16 ? "" : "not 16-bit PCM";
    }
    // Accepts either an ID3 tag or a bare frame header. With a second byte of 0xFB, the mask 0xE0
    // leaves 0xE0 and (0xFB >> 1) & 3 is 1, the code of layer III. The bare header also needs more
    // than 400 bytes, so a lone header does not pass.
    case SUFFIX_MP3: {
        if (startsWith(bytes, "ID3")) return "";
        // an MPEG audio frame header: eleven set sync bits, MPEG layer III
        const bool frame = bytes.size() > 4 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 && ((bytes[1] >> 1) & 3) == 1;
        return frame && bytes.size() > 400 ? "" : "not an MP3 stream";
    }
    case SUFFIX_ANIMATION:
    case SUFFIX_LAYOUT: {
        nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        const char* format = resource.suffix == SUFFIX_ANIMATION ? "brakkmarch.skeleton" : "brakkmarch.layout";
        // is_discarded() has to be asked first, because value() throws on anything that is not an
        // object.
        return !json.is_discarded() && json.value("format", "") == format ? "" : "not a " + std::string(format) + " file";
    }
    case SUFFIX_PLIST:
        return startsWith(bytes, "<?xml") ? "" : "not a property list";
    default:
        // Other suffixes have no signature to compare, so the file only has to hold something.
        return bytes.empty() ? "empty" : "";
    }
}

}  // namespace

TEST_F(AssetPackTest, EveryResourceTheGameNamesIsFoundThroughTheSearchPaths) {
    std::vector<std::string> missing;
    for (const ResourceName& resource : resourceManifest()) {
        if (find(resource.fileName()).empty()) missing.push_back(resource.fileName());
    }
    EXPECT_TRUE(missing.empty()) << "missing from the pack:" << joined(missing);
}

TEST_F(AssetPackTest, EveryResourceHoldsWhatItsSuffixSays) {
    std::vector<std::string> wrong;
    for (const ResourceName& resource : resourceManifest()) {
        auto bytes = engine::FileUtils::getInstance().getDataFromFile(resource.fileName());
        if (!bytes) continue;  // reported by the test above
        const std::string fault = contentFault(resource, *bytes);
        if (!fault.empty()) wrong.push_back(resource.fileName() + ": " + fault);
    }
    EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

TEST_F(AssetPackTest, AtlasesAndTheFingerSparklesLoadThroughTheEngine) {
    for (int i = ANIMATION_GROUP_B_START; i < ANIMATION_COUNT; ++i) {
        // The first atlas page carries the animation's name with a 0 appended, for both its plist
        // and its picture.
        const std::string stem = std::string(ANIMATION_NAMES[size_t(i)]) + "0";
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(getFilePath(stem, SUFFIX_PLIST),
                                                                                     getFilePath(stem, SUFFIX_PNG)))
            << stem;
    }
    auto sparkles = engine::ParticleConfig::loadFromFile(getFilePath("huafuhao", SUFFIX_PLIST));
    ASSERT_TRUE(sparkles.has_value());
    EXPECT_GT(sparkles->maxParticles, 0);
    EXPECT_LT(sparkles->duration, 0.0f) << "the sparkles follow the finger for as long as it draws";
    // The plist names its texture itself, so that file is looked up separately.
    EXPECT_FALSE(find(sparkles->textureFileName).empty()) << sparkles->textureFileName;
}

TEST_F(AssetPackTest, NoFileHidesAnotherOfTheSameNameInALaterSearchPath) {
    // The first search path that holds a name wins, so two files of one name would leave one unseen.
    std::map<std::string, std::string> firstFolder;
    std::vector<std::string> hidden;
    for (const std::string& folder : engine::FileUtils::getInstance().getSearchPaths()) {
        // A search path may name a folder that does not exist, and directory_iterator would throw
        // on it.
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            // emplace() keeps an existing entry, so at->second stays the first folder that held
            // the name. Comparing folders lets a path that is listed twice meet its own files
            // again without reporting them.
            auto [at, inserted] = firstFolder.emplace(name, folder);
            if (!inserted && at->second != folder) hidden.push_back(name + " in " + folder + " (" + at->second + " wins)");
        }
    }
    EXPECT_TRUE(hidden.empty()) << joined(hidden);
}

TEST(ResourceManifestTest, ListsEveryAnimationAndTheAtlasOfEachOfTheAtlasGroup) {
    std::set<std::string> files;
    for (const ResourceName& resource : resourceManifest()) {
        // insert() reports false in second for a name already present, so the set that serves the
        // lookups below also finds duplicates.
        EXPECT_TRUE(files.insert(resource.fileName()).second) << resource.fileName() << " listed twice";
    }
    for (int i = 0; i < ANIMATION_COUNT; ++i) {
        const std::string name = ANIMATION_NAMES[size_t(i)];
        EXPECT_TRUE(files.count(getFilePath(name, SUFFIX_ANIMATION))) << name;
        const bool atlas = files.count(getFilePath(name + "0", SUFFIX_PNG)) && files.count(getFilePath(name + "0", SUFFIX_PLIST));
        // The equality works both ways: an animation from ANIMATION_GROUP_B_START on must have
        // both atlas files, and an earlier one must not have the pair.
        EXPECT_EQ(atlas, i >= ANIMATION_GROUP_B_START) << name;
    }
    EXPECT_TRUE(files.count(getFilePath("huoqiu", SUFFIX_ANIMATION)));
}
