/*
 * Runs eased moves frame by frame and checks that an easing changes only the pace of the action it
 * wraps. Each case sits in a table with its own factory and expected quarter-time progress, and
 * gets a fresh node.
 */
#include "engine/action/EaseActions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/ActionTestFixture.h"

namespace engine {
namespace {

class EaseActionTest : public testing::ActionTestFixture {};

TEST_F(EaseActionTest, EasingReshapesTheMiddleButKeepsBothEnds) {
    struct Case {
        const char* name;
        ActionInterval* (*make)(ActionInterval*);
        float atQuarter;  // fraction of the way at a quarter of the time
    };
    const Case cases[] = {
        {"EaseIn", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.0f); }, 0.0625f},
        {"EaseOut", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 0.5f},
        {"EaseInOut", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2.0f); }, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addToScene(Node::create());
        node->runAction(c.make(MoveTo::create(1.0f, Vec2(100.0f, 0.0f))));
        // The first frame only shows the start, so 16 frames make a quarter second. With rate 2
        // that gives 0.25² = 0.0625, √0.25 = 0.5 and (2 × 0.25)² / 2 = 0.125.
        stepFrames(1 + 15);
        EXPECT_NEAR(node->getPositionX(), 100.0f * c.atQuarter, 1e-2f);
        stepFrames(45);
        EXPECT_EQ(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    // A missing inner action or a zero rate yields null instead of an action.
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(EaseIn::create(DelayTime::create(1.0f), 0.0f), nullptr);
}

}  // namespace
}  // namespace engine
