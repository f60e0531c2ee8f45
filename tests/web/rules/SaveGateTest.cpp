/*
 * Drives a SaveGate by hand through noteChanged, beginSave and saveFinished, with no real storage
 * behind it, and checks when a save may start and when the game is held. Each beginSave that
 * returns true is paired with one saveFinished.
 */
#include <gtest/gtest.h>

#include <engine/backend/web/SaveGate.h>

#include "support/LogCapture.h"

using engine::SaveGate;

TEST(SaveGateTest, ASaveStartsOnlyAfterAChangeAndHoldsTheGameUntilItCommits) {
    SaveGate gate;
    EXPECT_FALSE(gate.beginSave()) << "nothing changed";
    gate.noteChanged();
    ASSERT_TRUE(gate.beginSave());
    EXPECT_TRUE(gate.isHolding());
    // The running save does not cover this change, so it must outlive saveFinished(true) and let
    // the next beginSave succeed.
    gate.noteChanged();  // the page wrote again while the save was in flight (it should not)
    EXPECT_FALSE(gate.beginSave()) << "one save at a time";
    gate.saveFinished(true);
    EXPECT_FALSE(gate.isHolding());
    EXPECT_TRUE(gate.beginSave()) << "the later change is saved next";
    gate.saveFinished(true);
    EXPECT_FALSE(gate.hasUnsavedChanges());
    EXPECT_FALSE(gate.beginSave());
}

TEST(SaveGateTest, AFailedSaveLetsTheGameGoOnAndIsTriedAgainLoggingOnce) {
    engine::testing::LogCapture log;
    SaveGate gate;
    for (int attempt = 0; attempt < 3; ++attempt) {
        gate.noteChanged();
        ASSERT_TRUE(gate.beginSave());
        gate.saveFinished(false);
        EXPECT_FALSE(gate.isHolding()) << "attempt " << attempt;
        EXPECT_TRUE(gate.hasUnsavedChanges()) << "the folder is written whole at the next try";
        ASSERT_TRUE(gate.beginSave());
        // Only the last of the six saves succeeds: two failures in each of the first two passes
        // and one in the third make 5, yet just one error is logged.
        gate.saveFinished(attempt == 2);
    }
    EXPECT_EQ(gate.failedSaves(), 5);
    EXPECT_EQ(log.errors("STORE").size(), 1u);
    EXPECT_FALSE(gate.hasUnsavedChanges());
}
