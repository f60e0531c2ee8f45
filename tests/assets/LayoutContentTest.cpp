/*
 * Checks layout files against what the screens need: nodes of the right type at the right paths,
 * named files that exist, and timelines that show the right panels and find their targets. In the
 * node tests expectNodes() loads a layout, child() walks a path and fits() judges the node found.
 * The file test reads the raw JSON instead and gathers names with collectFiles(). The timeline
 * tests apply frames to a loaded tree, or parse the tracks and seek their nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/platform/FileUtils.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/Button.h>
#include <engine/ui/Helper.h>
#include <engine/ui/ImageView.h>
#include <engine/ui/LayoutReader.h>
#include <engine/ui/ScrollView.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>

#include "AssetPackFixture.h"
#include "app/ResourcePaths.h"

using engine::Node;
namespace ui = engine::ui;

namespace {

/// What the code does with a node decides what it must be.
enum class Kind {
    ANY,     ///< looked up, placed by, or parent of what the code adds
    SIZED,   ///< the code places something relative to its size
    WIDGET,  ///< the code switches its touch or swallowing
    BUTTON,
    SLIDER,
    SCROLL,
    TEXT,
};

// One row of a node table; expectNodes() passes the path to child() and the kind to fits().
struct Expected {
    std::string path;  ///< names of children from the layout's root, '/' between
    Kind kind;
};

const char* describe(Kind kind) {
    switch (kind) {
    case Kind::ANY: return "a node";
    case Kind::SIZED: return "a node with a size";
    case Kind::WIDGET: return "a widget";
    case Kind::BUTTON: return "a button";
    case Kind::SLIDER: return "a slider";
    case Kind::SCROLL: return "a scroll view";
    case Kind::TEXT: return "a text";
    }
    // Reached only by a value outside the enumerators, since each named kind returns above.
    return "?";
}

// Expects a node that is not null, because SIZED calls into it; expectNodes() rules null out
// first. The widget kinds go by dynamic_cast, so a class derived from the wanted one fits as well.
bool fits(Node* node, Kind kind) {
    switch (kind) {
    case Kind::ANY: return true;
    // Both sides must be above zero: a node 50 wide and 0 high does not fit.
    case Kind::SIZED: return node->getContentSize().width > 0 && node->getContentSize().height > 0;
    case Kind::WIDGET: return dynamic_cast<ui::Widget*>(node) != nullptr;
    case Kind::BUTTON: return dynamic_cast<ui::Button*>(node) != nullptr;
    case Kind::SLIDER: return dynamic_cast<ui::Slider*>(node) != nullptr;
    case Kind::SCROLL: return dynamic_cast<ui::ScrollView*>(node) != nullptr;
    case Kind::TEXT: return dynamic_cast<ui::Text*>(node) != nullptr;
    }
    return false;
}

/// Follows direct children only, the way the screens look their nodes up.
Node* child(Node* root, const std::string& path) {
    Node* node = root;
    size_t start = 0;
    // For "shezhi/Image_62" the first pass finds the slash at 6, looks up "shezhi" and moves start
    // to 7; the second finds no slash, looks up "Image_62" and leaves. A name that is not found
    // makes node null, which ends the walk, and null is returned.
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // The lookup goes through the ScrollView type, so that a getChildByName declared by that
        // class is the one called.
        if (auto* scroll = dynamic_cast<ui::ScrollView*>(node)) node = scroll->getChildByName(name);
        else node = node->getChildByName(name);
        // Without a further slash this was the last name. Going on would set start from npos + 1,
        // which wraps to 0 and begins the path again.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

// The three daoju rows carry irregular suffixes (jinbi_8, jinbi_8_15, jinbi_8_22), so their paths
// are spelled out, unlike the numbered rows that shop() builds. Parents stand before their
// children, so when a panel is missing its own failure is reported ahead of those below it.
const std::vector<Expected> MAIN_UI = {
    {"daojuxuanze", Kind::ANY}, {"daojuxuanze/Panel_1", Kind::ANY},
    {"daojuxuanze/Panel_1/daoju1", Kind::ANY}, {"daojuxuanze/Panel_1/daoju1/jinbi_8", Kind::SIZED},
    {"daojuxuanze/Panel_1/daoju1/Text_1", Kind::TEXT}, {"daojuxuanze/Panel_1/daoju1/Button_3", Kind::BUTTON},
    {"daojuxuanze/Panel_1/daoju1/gou_7", Kind::ANY},
    {"daojuxuanze/Panel_1/daoju2", Kind::ANY}, {"daojuxuanze/Panel_1/daoju2/jinbi_8_15", Kind::SIZED},
    {"daojuxuanze/Panel_1/daoju2/Text_2", Kind::TEXT}, {"daojuxuanze/Panel_1/daoju2/Button_3_5", Kind::BUTTON},
    {"daojuxuanze/Panel_1/daoju2/gou_7_13", Kind::ANY},
    {"daojuxuanze/Panel_1/daoju3", Kind::ANY}, {"daojuxuanze/Panel_1/daoju3/jinbi_8_22", Kind::SIZED},
    {"daojuxuanze/Panel_1/daoju3/Text_3", Kind::TEXT}, {"daojuxuanze/Panel_1/daoju3/Button_3_7", Kind::BUTTON},
    {"daojuxuanze/Panel_1/daoju3/gou_7_20", Kind::ANY},
    {"daojuxuanze/Panel_1/Button_1", Kind::BUTTON}, {"daojuxuanze/Panel_1/Button_2", Kind::BUTTON},
    {"maingame", Kind::WIDGET}, {"maingame/Button_1", Kind::BUTTON}, {"maingame/Image_1", Kind::ANY},
    {"maingame/Image_2", Kind::ANY},
    {"shezhi", Kind::WIDGET}, {"shezhi/Image_62", Kind::ANY}, {"shezhi/Image_62/queding", Kind::BUTTON},
    {"shezhi/Image_62/Slider_1", Kind::SLIDER}, {"shezhi/Image_62/Slider_1_0", Kind::SLIDER},
    {"youxishibai", Kind::ANY}, {"youxishibai/ProjectNode_3", Kind::ANY}, {"youxishibai/ProjectNode_4", Kind::ANY},
    {"youxishibai/ProjectNode_4/Button_1", Kind::BUTTON},
    {"Image_82", Kind::WIDGET},
    {"zhanjitongji", Kind::ANY}, {"zhanjitongji/Button_4", Kind::BUTTON},
    {"zhanjitongji/fs1", Kind::SIZED}, {"zhanjitongji/fs2", Kind::SIZED}, {"zhanjitongji/fs3", Kind::SIZED},
    {"zhanjitongji/fs4", Kind::SIZED}, {"zhanjitongji/fs5", Kind::SIZED},
    {"zhanjitongji/Image_6", Kind::SIZED}, {"zhanjitongji/Image_33", Kind::SIZED},
    {"warning", Kind::ANY}, {"warning/yuanquanzhuan", Kind::SIZED}, {"warning/Image_3_0", Kind::SIZED},
    {"warning/Image_3", Kind::SIZED},
};

const std::vector<Expected> COVER = {{"fengmian", Kind::ANY}, {"fengmian/start", Kind::BUTTON}};

// Builds the shop's table from 7 fixed nodes, 4 advance rows of 3 nodes and 5 magic rows of 3
// nodes, 34 entries in all.
std::vector<Expected> shop() {
    std::vector<Expected> nodes = {
        {"mofa", Kind::ANY},   {"jinjie", Kind::ANY}, {"jinjie/Image_13", Kind::WIDGET}, {"mofa/Image_7_31", Kind::WIDGET},
        {"mofa/ScrollView_1", Kind::SCROLL}, {"Button_1", Kind::BUTTON}, {"Image_2", Kind::SIZED},
    };
    for (int k = 1; k <= 4; ++k) {
        // The number occurs in the row's name and again in its children's: k = 2 gives
        // "jinjie/advance2/advancebtn2".
        const std::string n = std::to_string(k), row = "jinjie/advance" + n;
        nodes.push_back({row, Kind::ANY});
        nodes.push_back({row + "/advancebtn" + n, Kind::BUTTON});
        nodes.push_back({row + "/advanceprice" + n, Kind::SIZED});
    }
    for (int j = 1; j <= 5; ++j) {
        // These rows sit inside the scroll view, so child() reaches them through its ScrollView
        // branch.
        const std::string n = std::to_string(j), row = "mofa/ScrollView_1/magicsp" + n;
        nodes.push_back({row, Kind::ANY});
        nodes.push_back({row + "/magicBtn" + n, Kind::BUTTON});
        nodes.push_back({row + "/magicprice" + n, Kind::SIZED});
    }
    return nodes;
}

Node* load(const std::string& layout) {
    return ui::LayoutReader::createNodeWithFile(getFilePath(layout, SUFFIX_LAYOUT));
}

// A layout that does not load ends the helper at once, as there is no tree to search. A missing or
// unfit node is only recorded and the loop goes on, so one run names all the bad nodes of a
// layout.
void expectNodes(const std::string& layout, const std::vector<Expected>& expected) {
    Node* root = load(layout);
    ASSERT_NE(root, nullptr) << layout << " does not load";
    for (const Expected& e : expected) {
        Node* node = child(root, e.path);
        if (!node) {
            ADD_FAILURE() << layout << ": no node " << e.path;
        } else {
            EXPECT_TRUE(fits(node, e.kind)) << layout << ": " << e.path << " is not " << describe(e.kind);
        }
    }
}

/// Every file a layout names (pictures, fonts, included layouts), with where it is named.
void collectFiles(const nlohmann::json& node, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
    // Only these keys are treated as file references. A new layout property that names a file has
    // to be added here, or its file goes unchecked.
    static const char* const FILE_KEYS[] = {"image", "normal", "pressed", "disabled", "bar", "progress", "ball",
                                            "ballPressed", "ballDisabled", "backgroundImage", "charMap", "file",
                                            "font", "titleFont"};
    // The trail grows with the depth: a node "b" under a root "a" in mainUI is reported as
    // "mainUI/a/b". A node without a name shows as "?".
    const std::string here = where + "/" + node.value("name", std::string("?"));
    for (const char* key : FILE_KEYS) {
        if (!node.contains(key) || !node[key].is_string()) continue;
        // Only the two font keys are excused, and only without a dot: a font "Arial" is skipped
        // and "digits.ttf" is collected, while an image named without a dot is still collected and
        // must be found.
        const std::string file = node[key];
        // fonts may also be system font names, which the text renderer maps itself
        const bool fontName = (std::string(key) == "font" || std::string(key) == "titleFont") && file.find('.') == std::string::npos;
        if (!fontName) out.emplace_back(file, here);
    }
    if (node.contains("children")) {
        // Passes on the extended trail and the same output list, so files come out parent first,
        // and a file named by several nodes is listed once for each.
        for (const auto& c : node["children"]) collectFiles(c, here, out);
    }
}

/// The visibility of the play layout's panels at one frame of its timeline.
struct StepState {
    // The timeline frame at which the flags below are expected to hold.
    int frame;
    bool propPanel, stageClear, warning, defeat, skip, results, settings;
};

}  // namespace

TEST_F(AssetPackTest, ThePlayLayoutHoldsEveryNodeThePlayLayerLooksUp) { expectNodes("mainUI", MAIN_UI); }

TEST_F(AssetPackTest, TheTitleLayoutHoldsItsStartButton) { expectNodes("fengmian", COVER); }

TEST_F(AssetPackTest, TheShopLayoutHoldsBothPanelsWithEveryRow) { expectNodes("mofawu", shop()); }

TEST_F(AssetPackTest, EveryFileALayoutNamesIsInThePack) {
    for (const char* layout : {"mainUI", "fengmian", "mofawu", "gongzhuku", "wenzizhuan"}) {
        auto json = readJson(getFilePath(layout, SUFFIX_LAYOUT));
        ASSERT_TRUE(json.has_value()) << layout;
        std::vector<std::pair<std::string, std::string>> files;
        // The [] on a non-const JSON value adds a null for a missing "root", and value() on a null
        // throws, so such a layout fails the test instead of passing with no files.
        collectFiles((*json)["root"], layout, files);
        // An empty list would let the loop below pass without checking anything, for example after
        // the keys in the layout format were renamed.
        EXPECT_FALSE(files.empty()) << layout;
        for (const auto& [file, where] : files) EXPECT_FALSE(find(file).empty()) << file << " named by " << where;
    }
}

TEST_F(AssetPackTest, ThePlayTimelineShowsThePanelOfEachStepAtTheEndOfItsFrames) {
    const std::string file = getFilePath("mainUI", SUFFIX_LAYOUT);
    Node* root = load("mainUI");
    ASSERT_NE(root, nullptr);
    ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(file);
    ASSERT_NE(timeline, nullptr);
    // The last state in the table is sampled at frame 412, so the timeline has to reach at least
    // that far.
    ASSERT_GE(timeline->getDuration(), 412);
    // Takes a reference that keeps the timeline alive for the whole test, balanced by the
    // release() at the end.
    timeline->retain();
    timeline->startWithTarget(root);
    // frame: prop panel, stage clear, warning, defeat, skip, results, settings
    const StepState states[] = {
        {30, true, false, false, false, false, false, false},   // 1-30 the prop panel is up
        {61, false, false, false, false, false, false, false},  // 31-61 start; a revive pauses here
        {76, false, true, false, false, false, false, false},   // 62-82 stage clear
        {103, false, false, false, false, false, false, false}, // 83-103 next stage
        {134, false, false, true, false, false, false, false},  // 104-134 the countdown banner
        {165, false, false, false, false, false, false, false}, // 135-165 into play
        {226, false, false, false, true, true, false, false},   // 166-226 defeat, with the skip button
        {288, false, false, false, false, false, true, false},  // 227-288 results
        {381, false, false, false, false, false, false, true},  // 351-381 settings open
        {412, false, false, false, false, false, false, false}, // 382-412 settings closed
    };
    // The order must match the flags of StepState and the shown array below, since one index runs
    // through both: index 4 pairs Image_82 with skip.
    const char* names[] = {"daojuxuanze", "guoguan", "warning", "youxishibai", "Image_82", "zhanjitongji", "shezhi"};
    const engine::Rect screen(0, 0, 720, 1280);
    for (const StepState& s : states) {
        // Puts the tree into the state of that frame directly, with no playing in between. Most
        // states are sampled at the last frame of their step, when its movements should be over.
        timeline->applyFrame(s.frame);
        const bool shown[] = {s.propPanel, s.stageClear, s.warning, s.defeat, s.skip, s.results, s.settings};
        for (size_t i = 0; i < std::size(names); ++i) {
            Node* panel = root->getChildByName(names[i]);
            ASSERT_NE(panel, nullptr) << names[i];
            // Hidden panels are checked as well as shown ones, so a panel left visible from an
            // earlier step fails here.
            EXPECT_EQ(panel->isVisible(), shown[i]) << names[i] << " at frame " << s.frame;
            // isVisible() alone would accept a panel that has been faded out completely, so a
            // shown one must also have some opacity.
            if (shown[i] && panel->getOpacity() == 0) ADD_FAILURE() << names[i] << " is transparent at frame " << s.frame;
        }
    }
    // A shown panel is on the screen, not still sliding in from outside it.
    timeline->applyFrame(30);
    Node* props = child(root, "daojuxuanze/Panel_1");
    // The point is in the panel's own coordinates. Converted to world space it moves with the
    // panel and its parents, so it falls outside the 720 by 1280 rectangle while the panel is
    // still off the screen.
    EXPECT_TRUE(screen.containsPoint(props->convertToWorldSpace(engine::Vec2(310, 420))));
    timeline->applyFrame(288);
    Node* results = root->getChildByName("zhanjitongji");
    EXPECT_TRUE(screen.containsPoint(results->convertToWorldSpace(engine::Vec2(300, 430))));
    timeline->applyFrame(381);
    Node* settings = child(root, "shezhi/Image_62");
    // By this frame the settings box must be at full size and fully opaque, so a frame halfway
    // through its opening would fail.
    EXPECT_FLOAT_EQ(settings->getScaleX(), 1.0f);
    EXPECT_EQ(settings->getOpacity(), 255);
    timeline->stop();
    timeline->release();
}

TEST_F(AssetPackTest, EveryTimelineTrackFindsItsNodeWhereThePlayLayerRunsIt) {
    // "gongzhuku" and "wenzizhuan" run on the play layout's root, as does the play layout's own timeline;
    // each also runs on its own file's tree.
    Node* playRoot = load("mainUI");
    ASSERT_NE(playRoot, nullptr);
    for (const char* layout : {"mainUI", "gongzhuku", "wenzizhuan"}) {
        // Parses the text directly rather than through createTimeline(), which gives access to the
        // track paths and to an error text for the failure message.
        auto text = engine::FileUtils::getInstance().getStringFromFile(getFilePath(layout, SUFFIX_LAYOUT));
        ASSERT_TRUE(text.has_value()) << layout;
        std::string error;
        auto data = ui::LayoutReader::parseTimeline(*text, error);
        ASSERT_NE(data, nullptr) << layout << ": " << error;
        EXPECT_GT(data->duration, 0) << layout;
        Node* ownRoot = load(layout);
        for (const auto& track : data->tracks) {
            // Each path is sought in both trees, since a node renamed in only one of them would
            // leave the track without a target there. For mainUI the two are separate loads of the
            // same file.
            EXPECT_NE(ui::Helper::seekNodeByPath(playRoot, track.nodePath), nullptr) << layout << ": " << track.nodePath;
            EXPECT_NE(ui::Helper::seekNodeByPath(ownRoot, track.nodePath), nullptr) << layout << " alone: " << track.nodePath;
        }
    }
}
