// Every text of both catalogues in its real box, with the real font: the game is launched in each
// language and every screen that shows words is walked (hidden panels too: the play layout holds the
// settings, defeat and results panels from the start). A text fails when a line is wider than its
// box, when its lines are taller than a box of fixed height (cut), when a word had to be cut, when it
// leaves a single word or character alone on a paragraph's last line, when it runs off the picture
// it is written on (a ribbon, a button, a tab), or when a button's title runs into the icon drawn on
// the button's picture. Each failure names its key and its language; a text that no screen showed
// fails too.

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Director.h>
#include <engine/render/LineBreaker.h>
#include <engine/render/TextRasterizer.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>
#include <engine/ui/ImageView.h>
#include <engine/ui/Text.h>

#include "app/GameController.h"
#include "screens/ShopInterface.h"
#include "support/GameHarness.h"
#include "text/GameTexts.h"
#include "text/SceneTexts.h"

namespace {

using engine::Label;
using engine::Node;

constexpr float TOLERANCE = 0.5f;  // design units: a measured width's rounding

/// The buttons whose picture carries an icon left of the title, by the title's key: where the icon's
/// outline ends, in the picture's units. A title must start clear of it.
const std::map<std::string, float> ICON_RIGHT_EDGES = {
    {"props.start", 52}, {"props.shop", 64}, {"shop.upgrade", 42}, {"shop.learn", 36}};
constexpr float ICON_GAP = 3.0f;

float measure(const std::string& line, const engine::TextStyle& style) {
    engine::TextStyle single = style;
    single.dimensions = engine::Size();
    return engine::TextRasterizer::get().layout(line, single).size.width;
}

size_t unitCount(const std::string& text) {
    size_t count = 0;
    for (const std::string& unit : engine::breakUnits(text)) count += unit.find_first_not_of(" \t") != std::string::npos;
    return count;
}

std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> result;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

/// The box in which a text is drawn: the picture, panel or screen-sized node it lies on (itself for a
/// button's title), in that box's own space, or nothing when its parent has no size.
struct Picture {
    const Node* node = nullptr;
    engine::Size size;
};

Picture pictureUnder(const Node* textNode, bool isTitle) {
    if (isTitle) return Picture{textNode, textNode->getContentSize()};
    const Node* parent = textNode->getParent();
    if (parent && parent->getContentSize().width > 0 && parent->getContentSize().height > 0)
        return Picture{parent, parent->getContentSize()};
    return Picture{};
}

class TextFitTest : public ::testing::Test {
protected:
    /// Checks every keyed text under `root`.
    void walk(const Node* root) {
        const std::string& nodeKey = root->getTextKey();
        if (!nodeKey.empty()) check(root, nodeKey);
        for (const Node* child : root->getChildren()) walk(child);
    }

    void check(const Node* node, const std::string& nodeKey) {
        const Label* label = nullptr;
        bool isTitle = false;
        if (const auto* text = dynamic_cast<const engine::ui::Text*>(node)) label = text->getLabel();
        else if (const auto* button = dynamic_cast<const engine::ui::Button*>(node)) label = button->getTitleLabel(), isTitle = true;
        else label = dynamic_cast<const Label*>(node);
        const std::string key = nodeKey.substr(0, nodeKey.find('|'));
        if (!label) {
            fail(key, "is kept on a node that shows no text");
            return;
        }
        seen[language].insert(key);
        if (text::textOfNodeKey(nodeKey) != label->getString()) fail(key, "shows \"" + label->getString() + "\", not its text");

        const engine::TextStyle& style = label->getStyle();
        const engine::TextLayout& layout = label->getLayout();
        float widest = 0.0f;
        for (const std::string& line : layout.lines) widest = std::max(widest, measure(line, style));
        if (style.dimensions.width > 0 && widest > style.dimensions.width + TOLERANCE)
            fail(key, "has a line of " + std::to_string(int(widest)) + " in a box " + std::to_string(int(style.dimensions.width)) + " wide");
        const float height = layout.lineHeight * float(layout.lines.size());
        if (style.dimensions.height > 0 && height > style.dimensions.height + TOLERANCE)
            fail(key, "is cut: its lines are " + std::to_string(int(height)) + " high in a box " + std::to_string(int(style.dimensions.height)) + " high");
        size_t lineUnits = 0;
        for (const std::string& line : layout.lines) lineUnits += unitCount(line);
        if (lineUnits > unitCount(label->getString())) fail(key, "has a word cut in two");
        for (const std::string& paragraph : paragraphs(label->getString())) {
            const std::vector<std::string> lines = engine::TextRasterizer::get().layout(paragraph, style).lines;
            if (engine::endsWithLoneUnit(lines)) fail(key, "leaves \"" + lines.back() + "\" alone on its last line");
        }

        // Where the text's ink lies, in the space of the picture it is written on.
        const Picture picture = pictureUnder(node, isTitle);
        if (!picture.node || picture.size.width <= 0) return;
        const float boxWidth = label->getContentSize().width;
        float left = 0.0f;
        if (style.hAlignment == engine::TextHAlignment::CENTER) left = (boxWidth - widest) / 2;
        if (style.hAlignment == engine::TextHAlignment::RIGHT) left = boxWidth - widest;
        const engine::Rect box = isTitle ? label->getBoundingBox() : node->getBoundingBox();
        const float scale = boxWidth > 0 ? box.size.width / boxWidth : 1.0f;
        const float inkLeft = box.origin.x + left * scale, inkRight = inkLeft + widest * scale;
        if (inkLeft < -TOLERANCE || inkRight > picture.size.width + TOLERANCE)
            fail(key, "runs off its picture: ink from " + std::to_string(int(inkLeft)) + " to " + std::to_string(int(inkRight)) +
                          " on a picture " + std::to_string(int(picture.size.width)) + " wide");
        if (const auto icon = ICON_RIGHT_EDGES.find(key); isTitle && icon != ICON_RIGHT_EDGES.end() && inkLeft < icon->second + ICON_GAP)
            fail(key, "touches its button's icon: ink from " + std::to_string(int(inkLeft)) + ", the icon ends at " +
                          std::to_string(int(icon->second)));
        const float boxHeight = label->getContentSize().height;
        float bottom = 0.0f;  // of the lines' block in the label's box
        if (style.vAlignment == engine::TextVAlignment::CENTER) bottom = (boxHeight - height) / 2;
        if (style.vAlignment == engine::TextVAlignment::TOP) bottom = boxHeight - height;
        const float yScale = boxHeight > 0 ? box.size.height / boxHeight : 1.0f;
        const float inkBottom = box.origin.y + std::max(0.0f, bottom) * yScale;
        const float inkTop = inkBottom + std::min(height, boxHeight) * yScale;
        if (inkBottom < -TOLERANCE || inkTop > picture.size.height + TOLERANCE)
            fail(key, "runs off its picture: ink from " + std::to_string(int(inkBottom)) + " to " + std::to_string(int(inkTop)) +
                          " up a picture " + std::to_string(int(picture.size.height)) + " high");
    }

    static const Label* firstLabel(const Node* root) {
        if (!root) return nullptr;
        if (const auto* label = dynamic_cast<const Label*>(root)) return label;
        for (const Node* child : root->getChildren())
            if (const Label* found = firstLabel(child)) return found;
        return nullptr;
    }

    void fail(const std::string& key, const std::string& what) { problems.insert(language + " \"" + key + "\" " + what); }

    void walkRunningScene() { walk(engine::Director::getInstance()->getRunningScene()); }

    void walkEveryScreen() {
        {
            GameHarness title(GameHarnessOptions().inLanguage(language));
            ASSERT_TRUE(title.launched()) << title.launchError();
            // Without the font the labels measure by the fallback's estimates: nothing the player sees.
            ASSERT_TRUE(engine::installSdlTextRendering()) << "no system font for SDL_ttf: the texts cannot be measured";
            title.command("step 70");  // the title's entrance is over
            walkRunningScene();
        }
        GameHarness game(GameHarnessOptions().inPlay().inLanguage(language));
        ASSERT_TRUE(game.launched()) << game.launchError();
        game.command("step 40");  // the prop panel has dropped in
        walkRunningScene();
        // The leave dialog is the tips dialog's frame with the same text box (GameController::openDialog).
        for (const char* tip : {"tips.not_enough_coins", "tips.revive", "tips.progress_lost", "tips.abandon_run", "tips.leave_game"}) {
            game.controller().showTips(text::tr(tip), nullptr, nullptr, nullptr);
            game.command("step 1");
            // The dialog's message is the one label inside it; the caller handed it the catalogue's text.
            const Label* message = firstLabel(engine::Director::getInstance()->getRunningScene()->getChildByName("tipsLayer"));
            ASSERT_NE(message, nullptr) << tip;
            check(message, tip);
            game.controller().confirmBtn(nullptr);
        }
        game.controller().setMoney(9999999);  // seven digits of coins
        engine::Node* container = engine::Node::create();
        engine::Director::getInstance()->getRunningScene()->addChild(container, 8);
        container->addChild(ShopInterface::create());
        game.command("step 60");
        walkRunningScene();
        game.command("tap Image_13");  // the spells
        game.command("step 30");
        walkRunningScene();
        game.command("tap magicBtn1");  // one learned: its button says so
        game.command("step 1");
        walkRunningScene();
    }

    std::string language;
    std::map<std::string, std::set<std::string>> seen;
    std::set<std::string> problems;  // a text walked on several screens fails once
};

TEST_F(TextFitTest, EveryTextOfBothLanguagesFitsItsBoxWithNoWordOrCharacterAlone) {
    for (const char* code : {"en", "zh"}) {
        language = code;
        walkEveryScreen();
    }
    for (const std::string& problem : problems) ADD_FAILURE() << problem;

    // Every text on a screen was seen in both languages. The pictures' words are checked where they
    // are drawn (the asset generator refuses words wider than their picture); the item table's names
    // and longer notes are no screen's texts.
    for (const TextCatalogue::Entry& entry : text::GameTexts::builtIn().entries()) {
        const std::string& key = entry.key;
        if (key.rfind("picture.", 0) == 0) continue;
        // The titles of the plain buttons shown only when a button's picture is missing.
        if (key == "shop.back" || key == "tips.confirm") continue;
        if (key.rfind("item.", 0) == 0 && key.find(".describtion") == std::string::npos) continue;
        for (const char* code : {"en", "zh"}) {
            // The health notice is shown in the Chinese game only, as Chinese games show it.
            if (key == "cover.health_notice" && std::string(code) == "en") continue;
            EXPECT_TRUE(seen[code].count(key)) << code << " \"" << key << "\" was never shown in a box";
        }
    }
}

}  // namespace
