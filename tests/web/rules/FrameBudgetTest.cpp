/*
 * Feeds FrameBudget the times of successive paints and checks how many fixed game steps each paint
 * should play.
 */
#include <gtest/gtest.h>

#include <engine/backend/web/FrameBudget.h>

using engine::FrameBudget;

TEST(FrameBudgetTest, StepsFollowTheRealTimeOneStepAPaintAtSixtyHertzAndAStallIsNotABurst) {
    constexpr double dt = 1.0 / 60.0;
    struct Case {
        const char* what;
        std::vector<double> paints;  // seconds
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"the first paint only starts the count", {5.0}, {0}},
        {"a 60 Hz display", {0, dt, 2 * dt, 3 * dt}, {0, 1, 1, 1}},
        {"a paint a hair early still steps", {0, dt * 0.96, dt * 1.96}, {0, 1, 1}},
        {"a 120 Hz display steps every other paint", {0, dt / 2, dt, 1.5 * dt, 2 * dt}, {0, 0, 1, 0, 1}},
        {"a 30 Hz display", {0, 2 * dt, 4 * dt}, {0, 2, 2}},
        {"a second's stall plays four steps, then goes on as before", {0, 1.0, 1.0 + dt}, {0, 4, 1}},
        {"a clock that runs back owes nothing", {1.0, 0.5, 0.5 + dt}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        FrameBudget budget(dt);
        // One budget serves all paints of a case, because an answer depends on the time left over
        // from earlier ones: at 120 Hz two half steps must add up before one is played.
        for (size_t i = 0; i < c.paints.size(); ++i) EXPECT_EQ(budget.stepsFor(c.paints[i]), c.steps[i]) << c.what << ", paint " << i;
    }
}

TEST(FrameBudgetTest, RestartForgetsTheTimeTheGameStoodStill) {
    FrameBudget budget(1.0 / 60.0);
    budget.stepsFor(0.0);
    budget.stepsFor(1.0 / 60.0);
    budget.restart();  // hidden, or waiting for a save, for ten seconds
    // The paint after a restart counts as a first one and owes nothing. Without it, the long gap
    // would play a stall's four steps.
    EXPECT_EQ(budget.stepsFor(10.0), 0);
    EXPECT_EQ(budget.stepsFor(10.0 + 1.0 / 60.0), 1);
}
