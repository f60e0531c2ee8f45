#include <gtest/gtest.h>

#include "gameplay/PlayRules.h"

TEST(PlayRulesTest, Placeholder) { EXPECT_EQ(playrules::pickByOdds({50, 30, 20}, 85), -1); }
