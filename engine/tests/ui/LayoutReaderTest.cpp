/*
 * Checks how layout files in JSON become node trees and timelines, and what happens when a file or
 * a picture is missing or wrong. SetUp writes pictures and one full layout into a scratch folder
 * and puts that on the search paths, so the tests load files by bare name, just as the layouts
 * name their pictures. Tests of faulty input write their own small layouts and read the log
 * through a LogCapture. The line they hold to is that a missing picture or included file costs
 * only a log entry, while a broken layout gives null.
 */
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/EngineTestFixture.h"
#include "ui/TestAssets.h"

namespace engine::ui {
namespace {

// The values are chosen so that the checks can tell a property that was read from one left at its
// default, such as tag 7, opacity 128 and z -1. Most picture nodes give no size, so theirs must
// come from the picture files. The cover is hidden, yet its children must still be built and
// found.
const char* const TITLE_LAYOUT = R"({
  "format": "brakkmarch.layout", "version": 1,
  "root": {
    "type": "Layout", "name": "root", "width": 720, "height": 1280,
    "children": [
      { "type": "Node", "name": "fengmian", "width": 720, "height": 1280,
        "children": [
          { "type": "ImageView", "name": "title", "image": "fengmian_title.png", "x": 360, "y": 900 },
          { "type": "Button", "name": "start", "tag": 7, "x": 360, "y": 300,
            "normal": "fengmian_start.png", "pressed": "fengmian_start_down.png", "pressedZoom": true },
          { "type": "TextAtlas", "name": "best", "x": 360, "y": 200, "text": "120",
            "charMap": "shuzi.png", "itemWidth": 29, "itemHeight": 36, "startChar": "0" },
          { "type": "Text", "name": "hint", "x": 360, "y": 120, "text": "点击开始", "fontSize": 28,
            "textColor": [0, 0, 0], "hAlign": "center" },
          { "type": "Sprite", "name": "deco", "image": "fengmian_title.png", "z": -1, "opacity": 128 }
        ] },
      { "type": "Layout", "name": "cover", "width": 720, "height": 1280, "z": 5,
        "backgroundColor": [0, 0, 0], "backgroundOpacity": 160, "touchEnabled": true, "visible": false,
        "children": [
          { "type": "Slider", "name": "Slider_1", "x": 360, "y": 640,
            "bar": "shezhi_bar.png", "progress": "shezhi_fill.png", "ball": "shezhi_ball.png", "percent": 50 },
          { "type": "ScrollView", "name": "ScrollView_1", "x": 60, "y": 100, "width": 600, "height": 400,
            "innerWidth": 600, "innerHeight": 900, "bounce": true,
            "children": [ { "type": "Node", "name": "magicsp1", "x": 300, "y": 820, "width": 560, "height": 150 } ] }
        ] }
    ]
  },
  "timeline": { "duration": 60, "tracks": [
    { "node": "fengmian/title", "keys": [ { "frame": 0, "y": 1400 }, { "frame": 40, "y": 900 } ] } ] }
})";

class LayoutReaderTest : public testing::EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // The sizes matter, since the tests expect them back as content sizes. The digit strip is
        // 290 wide, which is ten cells of the 29 that the layout names as itemWidth.
        assets.writePng("fengmian_title.png", 400, 200);
        assets.writePng("fengmian_start.png", 220, 90);
        assets.writePng("fengmian_start_down.png", 220, 90);
        assets.writePng("shuzi.png", 290, 36);
        assets.writePng("shezhi_bar.png", 400, 20);
        assets.writePng("shezhi_fill.png", 400, 20);
        assets.writePng("shezhi_ball.png", 40, 40);
        assets.write("res/layouts/fengmian.layout.json", TITLE_LAYOUT);
        // TempAssetDir has put only its top folder on the search paths, which is enough for the
        // pictures. The layout lies in a subfolder and would not be found by its bare name without
        // this.
        FileUtils::getInstance().addSearchPath(assets.path() + "/res/layouts");
    }
    // Built before SetUp and destroyed after TearDown, so the files outlive the scene, and the
    // search paths are purged only once the director has been reset.
    testing::TempAssetDir assets;
};

TEST_F(LayoutReaderTest, BuildsTheTreeWithEveryTypeAndItsProperties) {
    Node* root = LayoutReader::createNodeWithFile("fengmian.layout.json");
    // Fatal on null, because the checks below go through root; the same holds for each cast that
    // follows, which also proves the node's type.
    ASSERT_NE(root, nullptr);
    ASSERT_NE(dynamic_cast<Layout*>(root), nullptr);
    EXPECT_EQ(root->getContentSize(), Size(720, 1280));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));

    auto* start = Helper::seekNodeByPath(root, "fengmian/start");
    auto* button = dynamic_cast<Button*>(start);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getPosition(), Vec2(360, 300));
    EXPECT_EQ(button->getContentSize(), Size(220, 90));  // the normal picture's size
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The layout says nothing of touch for the button or the title picture, so these are the
    // defaults: on for a button, off for an image.
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isPressedActionEnabled());

    auto* title = dynamic_cast<ImageView*>(Helper::seekNodeByName(root, "title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getContentSize(), Size(400, 200));
    EXPECT_FALSE(title->isTouchEnabled());

    auto* best = dynamic_cast<TextAtlas*>(Helper::seekNodeByName(root, "best"));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getString(), "120");
    // Three characters of 29 x 36 each: 3 x 29 = 87 wide and one cell high.
    EXPECT_EQ(best->getContentSize(), Size(87, 36));

    auto* hint = dynamic_cast<Text*>(Helper::seekNodeByName(root, "hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), "点击开始");
    EXPECT_FLOAT_EQ(hint->getFontSize(), 28.0f);
    // The layout gives this text no size, so the width must come from measuring the string, and
    // only a positive one is asked for.
    EXPECT_GT(hint->getContentSize().width, 0.0f);

    Node* deco = Helper::seekNodeByName(root, "deco");
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->getLocalZOrder(), -1);
    EXPECT_EQ(deco->getOpacity(), 128);

    auto* cover = dynamic_cast<Layout*>(root->getChildByName("cover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(cover->getLocalZOrder(), 5);
    EXPECT_TRUE(cover->isTouchEnabled());
    EXPECT_EQ(cover->getBackgroundColorOpacity(), 160);

    // The slider sits under the hidden cover: the search by name does not pass over invisible
    // nodes.
    auto* slider = dynamic_cast<Slider*>(Helper::seekWidgetByName(root, "Slider_1"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 50);
    // The size is that of the bar picture; the ball, 40 high, does not enlarge it.
    EXPECT_EQ(slider->getContentSize(), Size(400, 20));

    auto* scroll = dynamic_cast<ScrollView*>(Helper::seekWidgetByName(root, "ScrollView_1"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(600, 900));
    // The window is 400 high and the content 900, so showing the top puts the inner container at
    // 400 - 900 = -500.
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -500));  // the top of the content in view
    // Children named in the layout under the scroll view are moved into its inner container, but
    // asking the scroll view itself by name still finds them.
    Node* row = scroll->getChildByName("magicsp1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getParent(), scroll->getInnerContainer());
}

TEST_F(LayoutReaderTest, NodesAreFoundByNameOrByPathAndPathsFallBackToTheFirstDescendant) {
    Node* root = LayoutReader::createNodeWithFile("fengmian.layout.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Helper::seekNodeByPath(root, ""), root);
    EXPECT_EQ(Helper::seekNodeByPath(root, "."), root);
    // The row's real parent is the inner container, which the path leaves out: a step through a
    // scroll view reaches its content directly.
    EXPECT_EQ(Helper::seekNodeByPath(root, "cover/ScrollView_1/magicsp1"), Helper::seekNodeByName(root, "magicsp1"));
    // "start" is not a child of the root: the first node of that name anywhere starts the path.
    EXPECT_EQ(Helper::seekNodeByPath(root, "start"), Helper::seekNodeByName(root, "start"));
    // The first step is found, but the second is not, and the result is null rather than the last
    // node reached.
    EXPECT_EQ(Helper::seekNodeByPath(root, "fengmian/nothing"), nullptr);
    // A node named "start" does exist, under "fengmian", so null shows that the search through all
    // descendants serves the first step alone.
    EXPECT_EQ(Helper::seekNodeByPath(root, "cover/start"), nullptr);  // later steps are children only
    EXPECT_EQ(Helper::seekWidgetByName(root, "fengmian"), nullptr);   // a plain node is no widget
    EXPECT_NE(root->findDescendantByName("best"), nullptr);
}

TEST_F(LayoutReaderTest, MissingPicturesAreLoggedAndTheNodesStayWithTheirGivenSize) {
    // Three kinds of picture are missing at once: a background, a button face and a sprite. The
    // button gives its own size, which must stand when there is no picture to take one from.
    assets.write("holes.layout.json", R"({ "format": "brakkmarch.layout", "version": 1,
      "root": { "type": "Layout", "width": 100, "height": 100, "backgroundImage": "gone_bg.png",
        "children": [ { "type": "Button", "name": "b", "normal": "gone_button.png", "width": 80, "height": 40 },
                      { "type": "Sprite", "name": "s", "image": "gone_sprite.png" } ] } })");
    testing::LogCapture log;
    Node* root = LayoutReader::createNodeWithFile("holes.layout.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildByName("b")->getContentSize(), Size(80, 40));
    EXPECT_NE(root->getChildByName("s"), nullptr);
    // The sprite's loss must be reported exactly once and under the reader's tag.
    EXPECT_EQ(log.errorsContaining("LAYOUT", "gone_sprite.png"), 1);
    // The sum over both tags leaves open whether the widget or the reader reports the picture, and
    // allows both to do so.
    EXPECT_GE(log.errorsContaining("UI", "gone_button.png") + log.errorsContaining("LAYOUT", "gone_button.png"), 1);
    EXPECT_GE(log.errorsContaining("UI", "gone_bg.png") + log.errorsContaining("LAYOUT", "gone_bg.png"), 1);
}

TEST_F(LayoutReaderTest, BrokenFilesGiveNullAndOneLineNamingTheFileAndTheFault) {
    // A correct start for the cases below, so that each fails on its own fault and not on the
    // format or version check. The first two cases do without it: one is not JSON at all, the
    // other has the wrong format.
    const std::string head = R"("format": "brakkmarch.layout", "version": 1, )";
    struct Case { std::string text; std::string fault; };
    const Case cases[] = {
        {"{ broken", "not valid JSON"},
        {R"({ "format": "brakkmarch.skeleton", "version": 1 })", "format"},
        {"{" + head + R"("nodes": {} })", "\"root\" is missing"},
        {"{" + head + R"("root": { "type": "Window" } })", "unknown \"type\" \"Window\""},
        {"{" + head + R"("root": { "children": [ { "name": "a", "color": [1, 2] } ] } })", "/\"a\": \"color\" must be [r, g, b]"},
        {"{" + head + R"("root": { "type": "TextAtlas", "text": "1" } })", "\"charMap\" is missing"},
        {"{" + head + R"("root": { "type": "Slider", "percent": 140 } })", "0-100"},
        {"{" + head + R"("root": { "type": "ScrollView", "direction": "diagonal" } })", "direction"},
        {"{" + head + R"("root": { "width": -3 } })", "negative"},
        {"{" + head + R"("root": {}, "timeline": { "duration": 10, "tracks": [ { "node": "a", "keys": [ { "frame": 12 } ] } ] } })", "outside 0-10"},
        {"{" + head + R"("root": {}, "timeline": { "duration": 10, "tracks": [ { "node": "a", "keys": [ { "frame": 1, "visible": 1 } ] } ] } })", "true or false"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A name of its own for each case lets the log check prove that the message names the
        // right file.
        const std::string file = "broken" + std::to_string(i) + ".layout.json";
        assets.write(file, cases[i].text);
        // A fresh capture for each case, so an earlier message cannot satisfy a later check.
        // Captures must not overlap, because the destructor of any one of them clears the sink;
        // this one ends with the loop body, before the next begins.
        testing::LogCapture log;
        Node* node = LayoutReader::createNodeWithFile(file);
        ActionTimeline* timeline = LayoutReader::createTimeline(file);
        // A fault in the timeline need not stop the node tree from being built, so such a case
        // expects null only from createTimeline. All the others expect null from
        // createNodeWithFile.
        bool timelineFault = cases[i].text.find("timeline") != std::string::npos;
        if (timelineFault) {
            EXPECT_EQ(timeline, nullptr) << cases[i].text;
        } else {
            EXPECT_EQ(node, nullptr) << cases[i].text;
        }
        // At least one, not exactly one, since both loads read the same file and each may report
        // it.
        EXPECT_GE(log.errorsContaining("LAYOUT", file + ": "), 1) << cases[i].text;
        EXPECT_GE(log.errorsContaining("LAYOUT", cases[i].fault), 1) << "wanted \"" << cases[i].fault << "\" for " << cases[i].text;
    }
    testing::LogCapture log;
    EXPECT_EQ(LayoutReader::createNodeWithFile("absent.layout.json"), nullptr);
    EXPECT_EQ(LayoutReader::createTimeline("absent.layout.json"), nullptr);
    // One message from each of the two calls: a failed load is reported again when it is tried
    // again.
    EXPECT_EQ(log.errorsContaining("LAYOUT", "absent.layout.json"), 2);
}

TEST_F(LayoutReaderTest, IncludedLayoutsAreBuiltInPlaceAndEndlessIncludesAreRefused) {
    // This root has its own name and x but no y, so the test can see which values survive when the
    // including entry sets a name and y.
    assets.write("gongzhuku.layout.json", R"({ "format": "brakkmarch.layout", "version": 1,
      "root": { "name": "pit", "x": 1, "children": [ { "name": "ku_eye" } ] } })");
    assets.write("outer.layout.json", R"({ "format": "brakkmarch.layout", "version": 1,
      "root": { "children": [ { "type": "Include", "file": "gongzhuku.layout.json", "name": "here", "y": 50 },
                              { "type": "Include", "file": "missing.layout.json", "name": "blank" } ] } })");
    // The file includes itself, so only a limit on the nesting depth can end the load.
    assets.write("loop.layout.json", R"({ "format": "brakkmarch.layout", "version": 1,
      "root": { "children": [ { "type": "Include", "file": "loop.layout.json" } ] } })");

    testing::LogCapture log;
    Node* outer = LayoutReader::createNodeWithFile("outer.layout.json");
    ASSERT_NE(outer, nullptr);
    Node* here = outer->getChildByName("here");
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->getPosition(), Vec2(1, 50));  // its own x, the including entry's y and name
    EXPECT_NE(here->getChildByName("ku_eye"), nullptr);
    // A missing include leaves a node under the entry's name, so the rest of the tree is built and
    // code that looks for that name still finds one.
    EXPECT_NE(outer->getChildByName("blank"), nullptr);
    EXPECT_EQ(log.errorsContaining("LAYOUT", "missing.layout.json"), 1);

    // Unlike a missing include, endless nesting fails the whole layout. One message is expected in
    // all, not one for each level unwound.
    EXPECT_EQ(LayoutReader::createNodeWithFile("loop.layout.json"), nullptr);
    EXPECT_EQ(log.errorsContaining("LAYOUT", "nest deeper"), 1);
}

}  // namespace
}  // namespace engine::ui
