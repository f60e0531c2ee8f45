// The edges of the field as the player sees them: a frog's balloons stay below the in-play bar, where
// a stroke can still reach them, the combo's count is drawn whole on the screen, and a flyer counts only
// once its symbol is on the screen.

#include <gtest/gtest.h>

#include <algorithm>

#include <engine/armature/Armature.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>

#include "HandFixture.h"

using namespace engine;

namespace {

class FieldEdges : public HandFixture {
protected:
    /// A node's box as drawn, in world coordinates.
    static Rect worldBox(const Node* node) {
        const Rect box = node->getBoundingBox();
        const Vec2 low = node->getParent()->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()));
        const Vec2 high = node->getParent()->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
        return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    /// The top of the highest ball of a carrier, as drawn.
    static float highestBallTop(const GameSprite* carrier) {
        float top = -1e9f;
        for (const Balloon* balloon : carrier->balloons) {
            if (const Sprite* ball = balloon->findBall()) top = std::max(top, worldBox(ball).getMaxY());
        }
        return top;
    }
};

}  // namespace

TEST_F(FieldEdges, AFrogsWholeBalloonStaysBelowTheInPlayBarAndAStrokeStillReachesIt) {
    ASSERT_NE(runOn(), nullptr);
    const Node* bar = uiNode("maingame/topbar");
    ASSERT_NE(bar, nullptr) << "the in-play bar of the layout";
    const float barBottom = worldBox(bar).getMinY();
    ASSERT_LT(barBottom, 1280.0f - 50.0f) << "the bar covers the top of the field";

    struct Case {
        const char* what;
        int balloons;  ///< 1: a thin orc; more: a fat orc, whose middle balloon hangs highest
    };
    for (const Case& c : {Case{"thin orc", 1}, Case{"fat orc of three", 3}, Case{"fat orc of five", 5}}) {
        SCOPED_TRACE(c.what);
        GameSprite* orc = c.balloons == 1 ? orcAt(Vec2(360, 500)) : fatOrcAt(Vec2(360, 500), c.balloons, "0,1,2,3,4,5");
        ASSERT_EQ(orc->balloons.size(), size_t(c.balloons));
        play->conjure(GestureRecognizer::Omega);
        ASSERT_EQ(orc->getSpriteType(), Frog);

        // It rises, then bobs under the bar for good: watch it long after it has topped out.
        float highest = -1e9f;
        float lowestAfterTopping = 1e9f;
        bool topped = false;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            step();
            const float top = highestBallTop(orc);
            highest = std::max(highest, top);
            topped = topped || !orc->rising;
            if (topped) lowestAfterTopping = std::min(lowestAfterTopping, top);
        }
        ASSERT_TRUE(topped) << "it reached the top of its rise";
        EXPECT_LE(highest, barBottom) << "no ball goes under the bar";
        EXPECT_GT(lowestAfterTopping, barBottom - 60.0f) << "it bobs just below the bar";

        // At the top of its bob every balloon can be burst: the stage can end.
        const std::vector<GestureRecognizer::GestureSymbolType> symbols = [&] {
            std::vector<GestureRecognizer::GestureSymbolType> shown;
            for (const Balloon* balloon : orc->balloons) shown.push_back(balloon->getSymbolType());
            return shown;
        }();
        for (GestureRecognizer::GestureSymbolType symbol : symbols) play->applySymbol(symbol);
        EXPECT_TRUE(orc->balloons.empty());
        EXPECT_TRUE(orc->dropping) << "it turns back and falls";
    }
}

TEST_F(FieldEdges, TheComboCountIsDrawnWholeOnTheScreenForAnyNumberOfDigits) {
    ASSERT_NE(runOn(), nullptr);
    for (int hits : {2, 12, 123456, 2147483647}) {
        SCOPED_TRACE(hits);
        GameSprite* orc = orcAt(Vec2(360, 500));
        play->touch.strokeHitCount = hits - 1;  // the hits of this stroke so far
        play->applySymbol(orc->balloons.at(0)->getSymbolType());
        Label* count = nullptr;
        for (Node* child : play->getChildren()) {
            if (auto* combo = dynamic_cast<Armature*>(child); combo && combo->getArmatureName() == "combo") {
                for (Node* inside : combo->getChildren()) count = count ? count : dynamic_cast<Label*>(inside);
            }
        }
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(hits));
        // Through its whole show, from full size until it shrinks away with the word.
        const RefPtr<Label> held(count);
        for (int frame = 0; frame < 90 && count->getParent(); ++frame) {
            const Rect box = worldBox(count);
            ASSERT_GE(box.getMinX(), 0.0f) << "frame " << frame;
            ASSERT_LE(box.getMaxX(), 720.0f) << "frame " << frame;
            ASSERT_GT(box.size.width, 0.0f);
            step();
        }
        step(60);
    }
}

TEST_F(FieldEdges, AFlyerComingInFromBeyondAnEdgeTakesNoStrokeUntilItsSymbolIsOnTheScreen) {
    ASSERT_NE(runOn(), nullptr);
    // The plain stage's helicopter shows its last symbol at once: any stroke that reaches it drops the bag.
    auto* helicopter = dynamic_cast<NoneBalloonSprite*>(spawnWithExtra(&StageState::helicopterSchedule));
    ASSERT_NE(helicopter, nullptr);
    ASSERT_EQ(helicopter->getSpriteType(), Helicopter);
    ASSERT_GT(helicopter->getPositionX(), 720.0f) << "it comes in from the right";
    float droppedAt = -1.0f;
    for (int frame = 0; frame < 600 && droppedAt < 0.0f; ++frame) {
        const float x = helicopter->getPositionX();
        play->applySymbol(GestureRecognizer::W);  // aimed at something else
        if (helicopter->getSymbolType() == GestureRecognizer::Unknown) droppedAt = x;
        step();
    }
    // Its bag, with the symbol on it, hangs under its middle.
    EXPECT_LT(droppedAt, 720.0f) << "no stroke drops the bag while the bag is beyond the edge";
    EXPECT_GT(droppedAt, 690.0f) << "one does as soon as it is in";

    auto* ball = dynamic_cast<NoneBalloonSprite*>(spawnWithExtra(&StageState::magicBallSchedule));
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->getSpriteType(), MagicBall);
    ASSERT_LT(ball->getPositionX(), 0.0f) << "it comes in from the left";
    float hitAt = -1000.0f;
    for (int frame = 0; frame < 600 && hitAt < -999.0f; ++frame) {
        const float x = ball->getPositionX();
        play->touch.strokeHitCount = 0;
        play->applySymbol(ball->getSymbolType());
        if (play->touch.strokeHitCount == 1) hitAt = x;
        step();
    }
    EXPECT_GT(hitAt, 0.0f) << "no stroke hits the ball while its symbol is beyond the edge";
    EXPECT_LT(hitAt, 40.0f) << "one does as soon as it is in";
}
