// Building the magic house: the layout with its two panels and tabs, the coin label, the four upgrade
// rows and the five magic rows with their descriptions and prices.

#include "screens/ShopInterface.h"

#include <string>

#include <engine/action/Actions.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/ui/Button.h>
#include <engine/ui/Helper.h>
#include <engine/ui/ImageView.h>
#include <engine/ui/LayoutReader.h>
#include <engine/ui/ScrollView.h>

#include "app/GameController.h"
#include "app/GameTexts.h"
#include "app/ResourcePaths.h"
#include "screens/ItemBar.h"
#include "screens/ShopInterfaceRules.h"
#include "text/GameTexts.h"
#include "text/SceneTexts.h"

using namespace engine;

namespace {

const char* const TAG = "SHOP";
const char* const LAYOUT_NAME = "mofawu";
constexpr int LAYOUT_Z = 0;
constexpr int COIN_LABEL_Z = 1;

const char* const DESCRIPTION_FONT = "arail";
constexpr float DESCRIPTION_SIZE = 30.0f;
constexpr float UPGRADE_DESCRIPTION_WIDTH = 200.0f;
constexpr float MAGIC_DESCRIPTION_WIDTH = 330.0f;  // the longest Chinese description takes two lines
constexpr int UPGRADE_DESCRIPTION_LINES = 3;
constexpr int MAGIC_DESCRIPTION_LINES = 2;
const Size PRICE_BOX(280.0f, 33.0f);

// Where a layout without its back button would have had it.
const Vec2 FALLBACK_BACK_POSITION(62.0f, 1214.0f);
const Size FALLBACK_BACK_SIZE(92.0f, 92.0f);

// The layout counts its rows from 1 while the code counts slots from 0, so callers pass slot + 1:
// slot 0 looks for "advance1".
std::string numbered(const char* name, int number) { return name + std::to_string(number); }

/// The label of a description: black text in the shop's font, wrapped at `width`, in a box of `lines`
/// lines (the row's price and button lie beyond them), its lines centred in it.
Label* descriptionLabel(const std::string& text, float width, int lines) {
    Label* label = Label::createWithSystemFont(text, DESCRIPTION_FONT, DESCRIPTION_SIZE);
    if (!label) return nullptr;
    // The line height is the font's, whatever the box.
    label->setDimensions(width, label->getLayout().lineHeight * float(lines));
    label->setVerticalAlignment(TextVAlignment::CENTER);
    label->setTextColor(Color4B(0, 0, 0, 255));
    return label;
}

/// `times` widths to the right of the marker `name` in `parent`; false when the marker is missing.
bool rightOfMarker(const Node* parent, const std::string& name, float times, Vec2& at) {
    // A null parent counts as a missing marker, so callers may pass a layout that failed to load;
    // `at` is then left as it was.
    const Node* marker = parent ? parent->getChildByName(name) : nullptr;
    if (!marker) {
        log::error(TAG, "layout \"%s\" has no node \"%s\"", LAYOUT_NAME, name.c_str());
        return false;
    }
    // For a marker at x 40 that is 30 wide, 6 times gives 40 + 180 = 220, at the marker's own y.
    at = Vec2(marker->getPositionX() + times * marker->getContentSize().width, marker->getPositionY());
    return true;
}

/// A price in the gold digits, left-aligned in its box, `times` widths right of the row's coin marker.
Label* addPriceLabel(Node* row, const std::string& marker, float times) {
    Label* label = Label::createWithCharMap(getFilePath("jinbiziti", SUFFIX_PNG), 28, 33, '0');
    if (!label) return nullptr;
    label->setDimensions(PRICE_BOX);
    label->setAlignment(TextHAlignment::LEFT);
    Vec2 at;
    // Without its marker the label keeps its default position but still joins the row, so callers
    // can set its text either way.
    if (rightOfMarker(row, marker, times, at)) label->setPosition(at);
    row->addChild(label);
    return label;
}

}  // namespace

ShopInterface* ShopInterface::create() { return makeAutoreleased<ShopInterface>(); }

bool ShopInterface::init() {
    if (!Layer::init()) return false;
    initUI();
    return true;
}

// The order matters: addLayout finds the panels that the later steps search, the item list must be
// copied and the label vectors sized before the rows are set up, and the rows must exist before
// updateAdvanceDescription fills them. A null panel is checked for along the way, so a damaged
// layout ends in log lines and a shop with fewer parts.
void ShopInterface::initUI() {
    addLayout();
    addCoinLabel();
    setUpTab(upgradePanel, "Image_13", shop::TAG_SHOW_MAGIC);
    setUpTab(magicPanel, "Image_7_31", shop::TAG_SHOW_UPGRADES);
    if (magicPanel) magicScroll = magicPanel->getChildByName<ui::ScrollView>("ScrollView_1");
    if (magicScroll) magicScroll->setBounceEnabled(false);
    if (magicPanel) {
        moreBelowHint = magicPanel->getChildByName("gengduo_xia");
        moreAboveHint = magicPanel->getChildByName("gengduo_shang");
        // The hint bobs gently so the eye finds it.
        for (Node* hint : {moreBelowHint, moreAboveHint}) {
            // Six units down and six back up in one second; both moves are relative, so each cycle
            // ends where the layout put the hint.
            if (hint) hint->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(0, -6)), MoveBy::create(0.5f, Vec2(0, 6)))));
        }
    }
    schedule([this](float) { showScrollHints(); }, "scrollHints");

    // Anything under that name that is not a button counts as missing too, and the fallback takes
    // its place.
    backButton = root ? dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "Button_1")) : nullptr;
    if (!backButton) addFallbackBackButton();
    // One branch or the other has set backButton by now, so it needs no null check here.
    backButton->setPressedActionEnabled(true);
    backButton->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onBackBtnPress(sender, type); });

    // Copies the list but shares the records, so a price set on an item here is also seen through
    // the controller.
    items = GameController::getInstance()->itemList;
    // Filled with nulls up front so that a row that fails to set up keeps its slot and the other
    // indexes stay right.
    upgradeDescriptions.assign(shop::UPGRADE_COUNT, nullptr);
    upgradePrices.assign(shop::UPGRADE_COUNT, nullptr);
    for (int slot = 0; slot < shop::UPGRADE_COUNT; ++slot) {
        ItemBar* bar = ItemBar::create();
        const std::string rowName = numbered("advance", slot + 1);
        bar->setLayout(upgradePanel ? upgradePanel->getChildByName(rowName) : nullptr);
        if (bar->getLayout())
            bar->setBuyBtn(dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(bar->getLayout(), numbered("advancebtn", slot + 1))));
        setUpUpgradeRow(bar, slot);
    }
    // The rows' description and price labels are still empty. This also writes each upgrade's
    // current price into its item, which is the price buyUpgrade charges, so it has to run before
    // the first press.
    updateAdvanceDescription();
    for (int row = 0; row < shop::MAGIC_COUNT; ++row) {
        ItemBar* bar = ItemBar::create();
        bar->setType(shop::MAGIC_SYMBOLS[size_t(row)]);
        bar->setLayout(magicScroll ? magicScroll->getChildByName(numbered("magicsp", row + 1)) : nullptr);
        if (bar->getLayout())
            bar->setBuyBtn(dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(bar->getLayout(), numbered("magicBtn", row + 1))));
        setUpMagicRow(bar, row);
    }
    showPanel(true);
    showScrollHints();
}

void ShopInterface::addLayout() {
    root = ui::LayoutReader::createNodeWithFile(getFilePath(LAYOUT_NAME, SUFFIX_LAYOUT));
    if (!root) {
        log::error(TAG, "the layout \"%s\" could not be read; the shop shows its back button only", LAYOUT_NAME);
        return;
    }
    addChild(root, LAYOUT_Z);
    magicPanel = root->getChildByName("mofa");
    upgradePanel = root->getChildByName("jinjie");
    if (!magicPanel) log::error(TAG, "layout \"%s\" has no panel \"mofa\"", LAYOUT_NAME);
    if (!upgradePanel) log::error(TAG, "layout \"%s\" has no panel \"jinjie\"", LAYOUT_NAME);
}

void ShopInterface::addFallbackBackButton() {
    log::error(TAG, "showing a plain back button");
    backButton = ui::Button::create();
    backButton->setContentSize(FALLBACK_BACK_SIZE);
    text::showTitle(backButton, "shop.back");
    backButton->setPosition(FALLBACK_BACK_POSITION);
    // Carries the layout button's name, so a search by name finds either one.
    backButton->setName("Button_1");
    addChild(backButton, COIN_LABEL_Z);
}

void ShopInterface::addCoinLabel() {
    coinLabel = Label::createWithCharMap(getFilePath("shuzi", SUFFIX_PNG), 29, 36, '0');
    if (!coinLabel) return;
    // Anchored at its left edge, so the number grows to the right as it gains digits and its start
    // stays beside the marker.
    coinLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
    Vec2 at;
    if (rightOfMarker(root, "Image_2", 3.0f, at)) coinLabel->setPosition(at);
    addChild(coinLabel, COIN_LABEL_Z);
    refreshCoinLabel();
}

void ShopInterface::setUpTab(Node* panel, const char* name, int tag) {
    auto* tab = panel ? dynamic_cast<ui::ImageView*>(ui::Helper::seekWidgetByName(panel, name)) : nullptr;
    if (!tab) {
        log::error(TAG, "layout \"%s\" has no tab \"%s\"", LAYOUT_NAME, name);
        return;
    }
    // The tag names the panel the tab leads to, not the one it sits on; onSwitchBtnPress reads
    // nothing else of the tab.
    tab->setTag(tag);
    tab->setTouchEnabled(true);
    tab->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onSwitchBtnPress(sender, type); });
    tabButtons.push_back(tab);
}

bool ShopInterface::setUpBuyButton(ItemBar* bar, int tag, const char* goods, int number) {
    ui::Button* button = bar->getBuyBtn();
    if (!bar->getLayout() || !button) {
        log::error(TAG, "layout \"%s\" lacks %s row %d or its button; it is not sold", LAYOUT_NAME, goods, number);
        if (button) button->setTouchEnabled(false);
        return false;
    }
    // buyItemCallFunc works out the row from this tag alone: upgrade slot 2 gets 104 + 2 = 106,
    // magic row 4 gets 113 + 4 = 117.
    button->setTag(tag);
    button->setPressedActionEnabled(true);
    // Captures the shop and not the bar, which is gone by the end of the frame.
    button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { buyItemCallFunc(sender, type); });
    return true;
}

void ShopInterface::setUpUpgradeRow(ItemBar* bar, int slot) {
    if (!setUpBuyButton(bar, shop::FIRST_UPGRADE_TAG + slot, "upgrade", slot + 1)) return;
    Node* row = bar->getLayout();
    ui::Button* button = bar->getBuyBtn();
    const ItemData* upgrade = item(shop::upgradeItem(slot));
    // An item table too short for this slot leaves the row in place with a dim, disabled button
    // and no labels.
    button->setEnabled(upgrade != nullptr);
    button->setBright(upgrade != nullptr);
    if (!upgrade) return;

    if (Label* description = descriptionLabel("", UPGRADE_DESCRIPTION_WIDTH, UPGRADE_DESCRIPTION_LINES)) {
        description->setPosition(row->getContentSize().width / 2, row->getContentSize().height / 2);
        row->addChild(description);
        upgradeDescriptions[size_t(slot)] = description;
    }
    upgradePrices[size_t(slot)] = addPriceLabel(row, numbered("advanceprice", slot + 1), 6.0f);
}

void ShopInterface::setUpMagicRow(ItemBar* bar, int row) {
    if (!setUpBuyButton(bar, shop::FIRST_MAGIC_TAG + row, "magic", row + 1)) return;
    Node* layout = bar->getLayout();
    ui::Button* button = bar->getBuyBtn();
    const ItemData* magic = item(shop::magicItem(row));
    const bool forSale = magic && !shop::ownsGesture(GameController::getInstance()->gestureLibrary, bar->getType());
    button->setEnabled(forSale);
    button->setBright(forSale);
    button->setTouchEnabled(forSale);
    if (!magic) return;
    // With the item present, an owned gesture is the only reason left for not selling, so the
    // "learned" caption fits. A missing item has already returned above.
    if (!forSale) showLearned(button);

    if (Label* description = descriptionLabel("", MAGIC_DESCRIPTION_WIDTH, MAGIC_DESCRIPTION_LINES)) {
        // A magic's text and price do not depend on a level, so they are written once here;
        // updateAdvanceDescription covers only the upgrades.
        text::showText(description, text::itemTextKey(magic->getItemID(), "describtion"));
        description->setPosition(layout->getContentSize().width * 2 / 3, layout->getContentSize().height * 2 / 3);
        layout->addChild(description);
    }
    if (Label* price = addPriceLabel(layout, numbered("magicprice", row + 1), 5.0f)) price->setString(std::to_string(magic->getPrice()));
}

ItemData* ShopInterface::item(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // The last magic row asks for index 4 + 7 = 11, so a full shop needs 12 items.
    if (index >= 0 && size_t(index) < items.size()) return items.at(size_t(index));
    log::error(TAG, "the item table has no item %d", index);
    return nullptr;
}

void ShopInterface::updateAdvanceDescription() {
    const GameController* game = GameController::getInstance();
    for (int slot = 0; slot < shop::UPGRADE_COUNT; ++slot) {
        // Tested directly and not through item(), so a short table adds no log line each time a
        // purchase calls this.
        if (size_t(shop::upgradeItem(slot)) >= items.size()) continue;
        ItemData* upgrade = items.at(size_t(shop::upgradeItem(slot)));
        const int level = game->buff[slot];
        // A base of 100 at level 3 costs 100 * 2 * 2 * 2 = 800. Storing it in the item keeps the
        // charge equal to the label.
        const int price = shop::upgradePrice(game->buffBasePrice[slot], level);
        upgrade->setPrice(price);
        if (Label* description = upgradeDescriptions[size_t(slot)])
            text::showText(description, text::itemTextKey(upgrade->getItemID(), "describtion"), level + 1);
        if (Label* shown = upgradePrices[size_t(slot)]) shown->setString(std::to_string(price));
    }
}

void ShopInterface::showLearned(ui::Button* button) {
    // After a purchase the button is still live, so everything is switched off here, although
    // setUpMagicRow has already done the same for a gesture owned from the start.
    button->setBright(false);
    button->setEnabled(false);
    button->setTouchEnabled(false);
    text::showTitle(button, texts::MAGIC_LEARNED);
}

void ShopInterface::showScrollHints() {
    if (!magicScroll) return;
    const shop::ScrollHints hints = shop::scrollHints(magicScroll->getInnerContainerPosition().y,
                                                      magicScroll->getContentSize().height,
                                                      magicScroll->getInnerContainerSize().height);
    if (moreBelowHint) moreBelowHint->setVisible(hints.below);
    if (moreAboveHint) moreAboveHint->setVisible(hints.above);
}

void ShopInterface::refreshCoinLabel() {
    if (coinLabel) coinLabel->setString(std::to_string(GameController::getInstance()->getMoney()));
}
