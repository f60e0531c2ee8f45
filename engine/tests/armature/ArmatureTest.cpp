#include "engine/armature/Armature.h"

#include <gtest/gtest.h>

#include "armature/ArmatureTestData.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Scene.h"
#include "support/EngineTestFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/TestAssets.h"

namespace engine {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class ArmatureTest : public testing::EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        testing::registerTestSkeleton();
        armature = Armature::create("testman");
        ASSERT_NE(armature, nullptr);
    }
    void TearDown() override {
        ArmatureDataManager::getInstance().clear();
        EngineTestFixture::TearDown();
    }
    Armature* armature = nullptr;
};

TEST_F(ArmatureTest, ContentSizeIsTheBoundsAndTheAnchorIsTakenWithinThem) {
    EXPECT_EQ(armature->getContentSize(), Size(100, 200));
    EXPECT_EQ(armature->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Bone space (0, 0) lies 50 right of and 20 above the bounds' lower left corner.
    expectNear(armature->getBone("root")->getPositionInArmature(), Vec2(50, 20));

    Node* holder = Node::create();
    holder->setPosition(100, 0);
    holder->addChild(armature);
    armature->setPosition(300, 400);
    // The anchor (the bounds' centre, bone point (0, 80)) sits on the position.
    expectNear(armature->getBone("root")->getWorldPosition(), Vec2(400, 320));
    armature->setAnchorPoint(Vec2(0.5f, 0.0f));  // feet on the position, as the princess stands
    expectNear(armature->getBone("root")->getWorldPosition(), Vec2(400, 420));
}

TEST_F(ArmatureTest, ChildBonesFollowTheirParentsRotationAndTheScaleSetInCode) {
    armature->getAnimation()->play("spin");
    armature->getAnimation()->gotoAndPause(20);  // root turned 90 degrees clockwise
    Bone* hand = armature->getBone("hand");
    // arm at x 10 and hand 5 further along, turned clockwise: straight down from the root.
    expectNear(hand->getPositionInArmature(), Vec2(50, 20 - 15));
    armature->getBone("root")->setScale(2.0f);  // multiplies the animated scale
    expectNear(hand->getPositionInArmature(), Vec2(50, 20 - 30));
    armature->setScale(0.5f);
    armature->setPosition(0, 0);
    expectNear(hand->getWorldPosition(), armature->convertToWorldSpace(Vec2(50, -10)));
}

TEST_F(ArmatureTest, RemovingABoneTakesItsChildBonesAlongUnlessToldOtherwise) {
    armature->removeBone(armature->getBone("arm"), true);
    EXPECT_EQ(armature->getBone("arm"), nullptr);
    EXPECT_EQ(armature->getBone("hand"), nullptr);
    ASSERT_EQ(armature->getBones().size(), 1u);
    armature->getAnimation()->play("spin");  // its track now has no bone: nothing breaks
    armature->update(1.0f / 60.0f);

    Armature* other = Armature::create("testman");
    other->removeBone(other->getBone("arm"), false);
    Bone* hand = other->getBone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParentBone(), other->getBone("root"));
    expectNear(hand->getPositionInArmature(), Vec2(55, 20));
}

TEST_F(ArmatureTest, CodeAddsDisplaysToABoneAndSwitchesToThem) {
    Bone* hand = armature->getBone("hand");
    Node* symbol = Node::create();
    hand->addDisplay(symbol, 1);  // replaces the empty slot 1
    EXPECT_EQ(hand->getDisplayCount(), 2u);
    hand->changeDisplayWithIndex(1, true);
    EXPECT_EQ(hand->getDisplayRenderNode(), symbol);
    Node* extra = Node::create();
    hand->addDisplay(extra, 9);  // beyond the end: appended
    EXPECT_EQ(hand->getDisplay(2), extra);
    hand->changeDisplayWithIndex(-1);
    EXPECT_EQ(hand->getDisplayRenderNode(), nullptr);
}

TEST_F(ArmatureTest, WithoutBoundsTheSetupDisplaysGiveTheContentSizeAndMissingPicturesAreLoggedOnce) {
    testing::TempAssetDir assets;
    assets.writePng("box_body.png", 40, 20);
    std::string error;
    auto data = ArmatureDataReader::parse(R"({
      "format": "brakkmarch.skeleton", "version": 1, "name": "box",
      "bones": [ { "name": "body", "x": 10, "displays": [ { "image": "box_body.png" } ] },
                 { "name": "lid", "displays": [ { "image": "box_missing.png" } ] } ],
      "movements": [ { "name": "idle", "duration": 0 } ] })", error);
    ASSERT_TRUE(data) << error;
    ArmatureDataManager::getInstance().addArmatureData(data);

    testing::LogCapture log;
    Armature* box = Armature::create("box");
    Armature::create("box");
    EXPECT_EQ(box->getContentSize(), Size(40, 20));
    expectNear(box->getBone("body")->getPositionInArmature(), Vec2(20, 10));
    EXPECT_NE(box->getBone("body")->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(box->getBone("lid")->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(log.errorsContaining("ARMATURE", "box_missing.png"), 1);
}

TEST_F(ArmatureTest, DisplaysAreDrawnInBoneZOrderWithOpacityMultipliedDownTheBonesAndTheNode) {
    testing::TempAssetDir assets;
    assets.writePng("pair_a.png", 10, 10);
    assets.writePng("pair_b.png", 20, 20);
    std::string error;
    auto data = ArmatureDataReader::parse(R"({
      "format": "brakkmarch.skeleton", "version": 1, "name": "pair", "bounds": [0, 0, 10, 10],
      "bones": [ { "name": "a", "z": 5, "opacity": 128, "displays": [ { "image": "pair_a.png" } ] },
                 { "name": "b", "parent": "a", "x": 30, "z": 1, "displays": [ { "image": "pair_b.png" } ] } ],
      "movements": [ { "name": "idle", "duration": 0 } ] })", error);
    ASSERT_TRUE(data) << error;
    ArmatureDataManager::getInstance().addArmatureData(data);
    Armature* pair = Armature::create("pair");
    pair->setOpacity(128);

    testing::RecordingRenderer renderer;
    pair->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.quads.size(), 2u);
    // "b" has the lower z, so it comes first although it is the child.
    EXPECT_EQ(renderer.quads[0].textureRect.size, Size(20, 20));
    EXPECT_EQ(renderer.quads[1].textureRect.size, Size(10, 10));
    EXPECT_EQ(renderer.quads[0].color.a, 64);  // 128 of the bone chain times 128 of the node
    EXPECT_EQ(renderer.quads[1].color.a, 64);
    // The armature's anchor (its box's centre, bone point (5, 5)) sits at the node's position (0, 0);
    // "b" is centred 30 to the right of bone "a".
    Vec2 centreOfB = renderer.quads[0].transform.apply(Vec2(10, 10));
    EXPECT_NEAR(centreOfB.x, 25.0f, 1e-3f);
    EXPECT_NEAR(centreOfB.y, -5.0f, 1e-3f);

    pair->getBone("a")->setVisible(false);  // hides that bone's display only
    renderer.quads.clear();
    pair->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.quads.size(), 1u);
}

}  // namespace
}  // namespace engine
