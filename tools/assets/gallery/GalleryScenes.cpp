/*
 * Composes three 720 x 1280 screens of the play field as node trees and hands them over as one
 * contact sheet. Each scene starts from backdrop(), places figures and pictures at fixed
 * coordinates, and ends with playUi(), which lays the interface on top. Armatures are frozen at a
 * chosen movement and frame, so the result is a still picture. The search paths and the armature
 * data must be set up before sceneSheets() is called. Stacking is controlled by z: scenery is at
 * 0, most figures are at 1 to 4, and the layout is at 6 with its numbers at 7.
 */
#include "GalleryScenes.h"

#include <cmath>
#include <vector>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/armature/Bone.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/Helper.h>
#include <engine/ui/LayoutReader.h>

#include "ContactSheet.h"
#include "app/ResourcePaths.h"
#include "gesture/SymbolPictures.h"

namespace gallery {

namespace {

using engine::Armature;
using engine::Node;
using engine::Sprite;

// Most callers use the result without a check, so the name must belong to a picture that loads.
Sprite* picture(const char* name) { return Sprite::create(getFilePath(name, SUFFIX_PNG)); }

// The armature must already be registered under `name`. The movement is chosen first because the
// frame passed to gotoAndPause() counts within it.
Armature* pose(const char* name, int movement, int frame) {
    Armature* armature = Armature::create(name);
    armature->getAnimation()->playWithIndex(movement, 0, 0);
    armature->getAnimation()->gotoAndPause(frame);
    return armature;
}

// Puts the symbol's icon on the bone as display 1 and switches to it. A missing bone is ignored,
// but `symbol` must be a valid index into kSymbolIcons.
void paint(Armature* armature, const char* boneName, int symbol) {
    if (engine::Bone* bone = armature->getBone(boneName)) {
        bone->addDisplay(picture(GestureRecognizer::kSymbolIcons[size_t(symbol)]), 1);
        bone->changeDisplayWithIndex(1);
    }
}

/// An orc (or the bottle) hanging from balloons laid out as the game lays them out.
Node* carrier(const char* animation, float scale, float recordedScale, const std::vector<int>& symbols, int movement,
              int frame) {
    // `scale` sizes the body alone, while `recordedScale` only sets how high the balloons are
    // tied. They differ for the bottle in dayScene(), which is drawn at 1.0 and tied as if at 0.8.
    Node* sprite = Node::create();
    Armature* body = pose(animation, movement, frame);
    body->setScale(scale);
    // At z 1 the body covers the lower ends of the ropes, which are added at z 0.
    sprite->addChild(body, 1);
    const int b = int(symbols.size());
    // g is the distance between neighbouring balloons, h the number of balloons in the first row.
    const int g = b < 3 ? 70 : 75, h = std::min(b, 3);
    for (int i = 0; i < b; ++i) {
        const bool firstRow = i < 3 || b < 4;
        // Both rows are centred on 0. Two balloons sit at -35 and 35, three at -75, 0 and 75. A
        // fourth goes to 0 in the second row; with five, that row has -37 and 38, because the
        // integer division drops the half.
        const int x = firstRow ? i * g + ((1 - h) * g) / 2 : (i - 3) * g + ((4 - b) * g) / 2;
        Node* balloon = Node::create();
        // All balloons of a carrier share this tie point, and their ropes fan out from it.
        balloon->setPosition(0, body->getContentSize().height * recordedScale - 90);
        sprite->addChild(balloon);
        Sprite* rope = picture("rope");
        // Anchored at its lower end, so that the rotation turns the rope about the tie point.
        rope->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // Ropes of the second row count as 55 shorter, which puts their balloons below the first
        // row.
        const int m = int(rope->getContentSize().height) - (i > 2 ? 55 : 0);
        // The rope is the long side of a right triangle, so its length must be at least |x|. With
        // m = 125 and x = 75, y is 100 and the rotation about 36.9 degrees; x = 0 gives no
        // rotation.
        const float y = std::sqrt(float(m * m - x * x));
        rope->setRotation(float(90.0 - std::atan2(y, float(x)) * 180.0 / M_PI));
        balloon->addChild(rope);
        Sprite* ball = picture(GestureRecognizer::kBalloonPictures[size_t(symbols[size_t(i)])]);
        ball->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // The ball's lower edge sits 5 units below the rope's end, so the two overlap.
        ball->setPosition(float(x), y - 5);
        balloon->addChild(ball);
    }
    return sprite;
}

// The coordinates are in the parent's space, so they move and scale with it.
Node* place(Node* parent, Node* child, float x, float y, int z = 0) {
    child->setPosition(x, y);
    parent->addChild(child, z);
    return child;
}

// `period` is 0 for day, 1 for dusk and 2 for night and indexes both tables unchecked. The
// pictures share z 0 and therefore stack in the order they are added.
Node* backdrop(int period) {
    const char* bases[] = {"di_biantian", "di_wanxia", "di_yewan"};
    const char* scenes[] = {"baitian", "wanxia", "yewan"};
    Node* root = Node::create();
    Sprite* base = picture(bases[period]);
    base->setScale(2.0f);
    place(root, base, 360, 640);
    place(root, picture(scenes[period]), 360, 420);
    if (period < 2) {
        const char* clouds = period == 0 ? "yun_baitian" : "yun_wanxia";
        // The game keeps a second copy at x -360 for scrolling; it would spill into the next panel here.
        place(root, picture(clouds), 360, 1040);
    }
    return root;
}

void playUi(Node* root, const char* money, const char* score) {
    const std::string file = getFilePath("mainUI", SUFFIX_LAYOUT);
    Node* ui = engine::ui::LayoutReader::createNodeWithFile(file);
    // Without the layout the scene is still drawn, but with neither interface nor numbers.
    if (!ui) return;
    if (engine::ui::ActionTimeline* timeline = engine::ui::LayoutReader::createTimeline(file)) {
        timeline->retain();
        timeline->startWithTarget(ui);
        // Applying the frame directly poses the interface without running the timeline up to it.
        timeline->applyFrame(61);
        timeline->stop();
        timeline->release();
    }
    root->addChild(ui, 6);
    Node* bar = engine::ui::Helper::seekNodeByName(ui, "maingame");
    const struct { const char* icon; const char* text; } labels[] = {{"Image_1", money}, {"Image_2", score}};
    for (const auto& l : labels) {
        Node* icon = bar ? engine::ui::Helper::seekNodeByName(bar, l.icon) : nullptr;
        // The character map starts at '0', so the texts passed in should consist of digits.
        engine::Label* label = engine::Label::createWithCharMap(getFilePath("shuzi", SUFFIX_PNG), 29, 35, '0');
        if (!icon || !label) continue;
        label->setString(l.text);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // The icon's position is relative to its own parent, but the label is added to `root`. The
        // two line up only while the nodes between them add no offset or scale.
        label->setPosition(icon->getPosition() + engine::Vec2(50, 4));
        root->addChild(label, 7);
    }
}

Node* dayScene() {
    Node* root = backdrop(0);
    place(root, carrier("shouren1", 1.0f, 1.0f, {0}, 0, 20), 170, 760, 3);
    place(root, carrier("shouren2", 1.2f, 1.2f, {3}, 0, 50), 520, 930, 3);
    place(root, carrier("shouren3", 1.2f, 1.2f, {2, 5, 9, 10}, 0, 0), 380, 430, 3);
    place(root, carrier("mofayaoshui", 1.0f, 0.8f, {6}, 0, 10), 610, 560, 1);
    Armature* helicopter = pose("zhishengji", 0, 4);
    helicopter->setScale(0.8f);
    paint(helicopter, "fuhao", 1);
    place(root, helicopter, 600, 1080, 1);
    // The wrapper carries the scale and position, leaving the armature's own transform untouched.
    Node* ball = Node::create();
    Armature* orb = pose("mofaqiu", 0, 10);
    paint(orb, "Layer1", 14);
    ball->addChild(orb);
    ball->setScale(0.6f);
    place(root, ball, 110, 1080, 1);
    Armature* princess = pose("gongzhu", 0, 0);
    princess->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    princess->setScale(0.6f);
    place(root, princess, 360, 20, 2);
    playUi(root, "12580", "340");
    return root;
}

Node* duskScene() {
    Node* root = backdrop(1);
    // An empty symbol list gives the body alone, without ropes or balloons.
    place(root, carrier("shouren1", 1.0f, 1.0f, {}, 3, 4), 140, 520, 3);
    place(root, carrier("shouren3", 1.2f, 1.2f, {}, 5, 8), 560, 760, 3);
    place(root, carrier("qingwadong", 1.0f, 1.0f, {7}, 0, 10), 330, 980, 3);
    place(root, carrier("shouren2", 1.2f, 1.2f, {4, 8}, 2, 12), 400, 560, 3);
    place(root, pose("shouren1", 1, 20), 620, 20, 3);
    place(root, pose("fanghuzhao", 0, 20), 360, 320, 3);
    Armature* spirit = pose("huojingling", 0, 6);
    Armature* princess = pose("gongzhu", 1, 10);
    princess->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // The negative x scale mirrors the princess, and with her the spirit added as her child below.
    princess->setScale(-0.6f, 0.6f);
    spirit->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // Measured in the princess's unscaled space; her scale of 0.6 is applied on top.
    spirit->setPosition(princess->getContentSize().width / 2, princess->getContentSize().height / 2);
    princess->addChild(spirit, 3);
    place(root, princess, 250, 20, 2);
    place(root, pose("huoqiu", 0, 3), 300, 300, 4);
    place(root, pose("combo", 0, 30), 360, 640, 2);
    Armature* icon = pose("shandianmofashu", 3, 10);
    // z 7 keeps this icon above the layout, which playUi() adds at z 6.
    place(root, icon, 640, 100, 7);
    playUi(root, "9990", "1720");
    return root;
}

Node* nightScene() {
    Node* root = backdrop(2);
    Armature* ship = pose("feiting", 5, 10);
    for (int w = 1; w <= 4; ++w) {
        const int symbols[] = {0, 5, 9, 11};
        paint(ship, ("窗户底" + std::to_string(w)).c_str(), symbols[w - 1]);
        if (engine::Bone* bone = ship->getBone("窗户底" + std::to_string(w))) bone->setScale(0.8f);
    }
    place(root, ship, 360, 1280 - ship->getContentSize().height);
    if (engine::Bone* second = ship->getBone("窗户底2")) {
        Armature* ring = pose("hongquanzhuan", 0, 10);
        // The bone's position is in the ship's space, so the ring is added to the ship and not to
        // `root`.
        place(ship, ring, second->getPositionInArmature().x, second->getPositionInArmature().y, 2);
    }
    if (engine::Bone* first = ship->getBone("窗户底1")) {
        place(ship, picture("duihao"), first->getPositionInArmature().x, first->getPositionInArmature().y, 2);
    }
    // Read after place() has positioned the ship, so the bar follows it.
    const float barY = ship->getPositionY() + 62;
    place(root, picture("FT-jindutiao"), 360, barY, 2);
    Sprite* fill = picture("FT-jindutiao11");
    fill->setScaleX(0.6f);
    fill->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    place(root, fill, 360 - 95, barY, 2);
    place(root, picture("FT-jindutiao22"), 360 - 97, barY, 2);
    // The 0.6 must match the fill's x scale: the tip lands at 270 + 114 = 384, and would run from
    // 270 when empty to 460 when full.
    place(root, picture("FT-jindutiao33"), 360 - 90 + 0.6f * 190, barY, 2);
    const struct { float x, y; int movement, frame, symbol; } bombs[] = {
        {250, 700, 1, 4, 3}, {470, 520, 1, 10, 6}, {330, 330, 2, 12, 0},
    };
    for (const auto& b : bombs) {
        Armature* bomb = pose("zhdan", b.movement, b.frame);
        paint(bomb, "Layer24", b.symbol);
        place(root, bomb, b.x, b.y, 3);
    }
    place(root, pose("quanpinxiaochu", 0, 20), 600, 250, 2);
    Armature* princess = pose("gongzhu", 0, 30);
    princess->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    princess->setScale(0.6f);
    place(root, princess, 420, 20, 2);
    playUi(root, "30450", "5960");
    return root;
}

}  // namespace

Node* centred(Node* tree, const engine::Size& size) {
    Node* holder = Node::create();
    // For 720 x 1280 the tree moves to (-360, -640). This replaces any position it had, so a
    // caller has to position the holder instead.
    tree->setPosition(-size.width / 2, -size.height / 2);
    holder->addChild(tree);
    return holder;
}

void sceneSheets(const std::function<void(const ContactSheet&, const std::string&)>& save) {
    ContactSheet sheet("the play field from the pack: day, dusk, night", 3, 360, 640);
    const engine::Size screen(720, 1280);
    sheet.add(centred(dayScene(), screen), screen, "day: orcs on balloons, helicopter, magic ball", 1.0f);
    sheet.add(centred(duskScene(), screen), screen, "dusk: falls, lightning, frog, shield, fire spirit", 1.0f);
    sheet.add(centred(nightScene(), screen), screen, "night: airship battle, bombs, black hole", 1.0f);
    // The sheet is a local passed by reference, so the callback must finish with it before
    // returning.
    save(sheet, "scenes");
}

}  // namespace gallery
