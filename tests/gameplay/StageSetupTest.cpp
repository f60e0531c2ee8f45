// Stage set-up: which record a stage plays and what it reports, its refresh interval, the day, dusk and
// night backgrounds with their clouds, and the reset of the restart path.

#include <gtest/gtest.h>

#include <engine/scene/Sprite.h>

#include "PlayFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Some tests replace the stage list with useStages(). They do so before the layer opens, or clear
// the stage data afterwards, because opening the layer already sets up stage one.
class StageSetup : public PlayFixture {};

// The slash in front of the name makes the whole file name count: "wanxia" does not match
// "di_wanxia.png". A null sprite, or one without a texture, gives false, so the result of a failed
// cast can be passed straight in.
bool shows(const Sprite* sprite, const std::string& picture) {
    return sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with("/" + picture + ".png");
}

}  // namespace

TEST_F(StageSetup, StagesPlayTheirRecordsInOrderAndTheLastOneForEverOnceTheListRunsOut) {
    ASSERT_NE(openPlay(), nullptr);
    // Stage eleven plays the record at position 10, so the list needs at least eleven.
    ASSERT_GE(game->stageList.size(), 11u);
    EXPECT_EQ(play->stage.stageCounter, 1);
    EXPECT_EQ(play->stage.stageData, game->stageList.at(0));
    // The reported index counts from one while the list counts from zero: stage 1 plays record 0
    // and reports 1.
    EXPECT_EQ(game->getStageIndex(), 1);
    // Opening the layer has set up stage one, so nine more calls lead to stage ten.
    for (int stage = 2; stage <= 10; ++stage) play->initStageData();
    EXPECT_EQ(game->getStageIndex(), 10);
    play->initStageData();
    EXPECT_EQ(play->stage.stageData, game->stageList.at(10));
    EXPECT_EQ(game->getStageIndex(), 8) << "the eleventh and later stages report index 8";
    while (play->stage.stageCounter < int(game->stageList.size()) + 5) play->initStageData();
    // The loop above runs five stages past the end of the list; a list of 12 would take it to
    // stage 17. The last record is played again each time and no position beyond it is read.
    EXPECT_EQ(play->stage.stageData, game->stageList.at(game->stageList.size() - 1)) << "endless: the last record";
    EXPECT_EQ(game->getStageIndex(), 8);
}

TEST_F(StageSetup, EveryOrcIsHandedTheRecordItsWarlocksCastByThatOfTheStageIndexTheControllerIsTold) {
    ASSERT_NE(openPlay(), nullptr);
    ASSERT_GE(game->stageList.size(), 12u);
    // Creates an orc and returns the record it was handed. It relies on a new sprite being put at
    // the end of activeSprites.
    auto orcRecord = [&] {
        play->createGameSprite(false);
        return play->activeSprites.at(play->activeSprites.size() - 1)->getStageRecord();
    };
    EXPECT_EQ(orcRecord(), game->stageList.at(0));
    for (int stage = 2; stage <= 10; ++stage) play->initStageData();
    EXPECT_EQ(orcRecord(), game->stageList.at(9));
    play->initStageData();
    EXPECT_EQ(play->stage.stageData, game->stageList.at(10));
    // Here the two ways of choosing part. The stage itself plays record 10, but the index reported
    // for it is 8, and the orc gets the record at 8 - 1 = 7.
    EXPECT_EQ(orcRecord(), game->stageList.at(7)) << "from the eleventh stage on, the eighth's";

    useStages({plainStage(5)});
    // Clearing puts the stage count back, so the two calls below reach stages one and two of the
    // new list and do not go on from stage eleven.
    play->clearStageData();
    play->initStageData();
    play->initStageData();
    // Stage two looks for the record at position 1, which a list of one does not have. The orc
    // gets null here, not the last record again.
    EXPECT_EQ(orcRecord(), nullptr) << "a second stage without a second record: its warlocks do not cast";
}

TEST_F(StageSetup, ARefreshIntervalWithOneNumberLeavesTheRandomShareAsItWas) {
    StageData* single = plainStage(3);
    single->setRefreshInterval("2.5");
    StageData* pair = plainStage(3);
    pair->setRefreshInterval("1,0.75");
    StageData* again = plainStage(3);
    again->setRefreshInterval("3");
    // The order of the three matters. The first shows that the random share starts at 0, the
    // second sets it to 0.75, and the third, again with one number, shows that 0.75 is kept and
    // not reset.
    useStages({single, pair, again});
    ASSERT_NE(openPlay(), nullptr);
    EXPECT_FLOAT_EQ(play->stage.refreshIntervalBase, 2.5f);
    EXPECT_FLOAT_EQ(play->stage.refreshIntervalRandom, 0.0f);
    play->initStageData();
    EXPECT_FLOAT_EQ(play->stage.refreshIntervalBase, 1.0f);
    EXPECT_FLOAT_EQ(play->stage.refreshIntervalRandom, 0.75f);
    play->initStageData();
    EXPECT_FLOAT_EQ(play->stage.refreshIntervalBase, 3.0f);
    EXPECT_FLOAT_EQ(play->stage.refreshIntervalRandom, 0.75f);
}

TEST_F(StageSetup, TheStagesCycleDayDuskAndNightWithTheirCloudsAndTheNextPeriodWaitingUnseen) {
    ASSERT_NE(openPlay(), nullptr);
    // A reference, so that the checks after every initStageData() see the pictures of the new
    // stage.
    Scenery& s = play->scenery;
    // Day: both kinds of clouds, the dusk ones unseen, the scroll running; dusk's pictures wait at 0.
    EXPECT_TRUE(shows(s.baseSprite, "di_biantian"));
    EXPECT_TRUE(shows(s.sceneSprite, "baitian"));
    EXPECT_TRUE(shows(s.nextBaseSprite, "di_wanxia"));
    EXPECT_TRUE(shows(s.nextSceneSprite, "wanxia"));
    EXPECT_EQ(s.nextBaseSprite->getOpacity(), 0);
    EXPECT_FLOAT_EQ(s.baseSprite->getScale(), 2.0f);
    EXPECT_EQ(s.sceneSprite->getPosition(), Vec2(360, 420));
    ASSERT_TRUE(s.dayClouds[0] && s.dayClouds[1] && s.duskClouds[0] && s.duskClouds[1]);
    // The second cloud starts one field width left of the first: 360 - 720 = -360. As one drifts
    // out on the right, the other follows it in.
    EXPECT_EQ(s.dayClouds[1]->getPosition(), Vec2(-360, 1040));
    EXPECT_EQ(s.duskClouds[0]->getOpacity(), 0);
    EXPECT_TRUE(play->isScheduled("bgScroll"));

    step(100);  // the clouds drift right a pixel a frame
    // 360 at the start plus 100 frames of one pixel each.
    EXPECT_EQ(s.dayClouds[0]->getPositionX(), 460.0f);
    // Noted before the change to dusk, to show that the unseen clouds have been drifting too and
    // are not set back when they appear.
    const float duskCloudsAt = s.duskClouds[0]->getPositionX();

    play->initStageData();  // dusk: only the dusk clouds, on from where they were
    // What waited unseen during the day is now the base, and the night picture takes its place as
    // the next one.
    EXPECT_TRUE(shows(s.baseSprite, "di_wanxia"));
    EXPECT_TRUE(shows(s.nextBaseSprite, "di_yewan"));
    // The condition is false only if both pointers are null, so this checks that neither day cloud
    // is left.
    EXPECT_FALSE(s.dayClouds[0] || s.dayClouds[1]);
    ASSERT_TRUE(s.duskClouds[0] && s.duskClouds[1]);
    EXPECT_EQ(s.duskClouds[0]->getPositionX(), duskCloudsAt);
    EXPECT_EQ(s.duskClouds[1]->getPositionX(), duskCloudsAt - 720);
    // The same clouds stood at opacity 0 during the day; dusk is what makes them visible.
    EXPECT_EQ(s.duskClouds[0]->getOpacity(), 225);
    EXPECT_TRUE(play->isScheduled("bgScroll"));

    play->initStageData();  // night: no clouds, nothing to fade in, no scroll
    EXPECT_TRUE(shows(s.baseSprite, "di_yewan"));
    EXPECT_EQ(s.nextBaseSprite, nullptr);
    EXPECT_EQ(s.nextSceneSprite, nullptr);
    EXPECT_FALSE(s.duskClouds[0] || s.duskClouds[1]);
    // The scroll has no clouds left to move at night. Its schedule must end with them and start
    // again with the next day.
    EXPECT_FALSE(play->isScheduled("bgScroll"));

    play->initStageData();  // day again, clouds made anew and scrolling
    EXPECT_TRUE(shows(s.baseSprite, "di_biantian"));
    EXPECT_TRUE(s.dayClouds[0] && s.duskClouds[0]);
    // No frame has run since the change, so new clouds stand exactly at their starting place, not
    // at 460 or beyond.
    EXPECT_EQ(s.dayClouds[0]->getPositionX(), 360.0f);
    EXPECT_TRUE(play->isScheduled("bgScroll"));
    // One base, one scenery: the old pictures were taken away, not left behind the new ones.
    int bases = 0;
    // Adds 1 for each child that shows the day base. Children that are not sprites become null in
    // the cast and add 0.
    for (Node* child : play->getChildren()) bases += shows(dynamic_cast<Sprite*>(child), "di_biantian");
    EXPECT_EQ(bases, 1);
}

TEST_F(StageSetup, TheRestartPathBeginsAgainWithStageOneInDaylight) {
    ASSERT_NE(startRun(), nullptr);
    play->initStageData();
    play->initStageData();
    spawnOrc();
    // Values other than zero, so that the checks below can tell a reset from a field that was
    // never touched.
    play->results.killsByKind[0] = 4;
    play->results.runCoins = 8;
    // The clearing has to come first. Without it the next initStageData() would go on to stage
    // four; after it the count starts again at one.
    play->clearStageData();
    play->initStageData();
    EXPECT_EQ(play->stage.stageCounter, 1);
    EXPECT_EQ(play->stage.stageData, game->stageList.at(0));
    EXPECT_EQ(game->getStageIndex(), 1);
    EXPECT_TRUE(play->activeSprites.empty());
    EXPECT_TRUE(play->targetableOrcs.empty());
    EXPECT_EQ(play->results.killsByKind[0], 0);
    EXPECT_EQ(play->results.runCoins, 0);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    EXPECT_FLOAT_EQ(play->stage.spawnTimer, 2.0f);
    EXPECT_FLOAT_EQ(play->scenery.princessMoveInterval, 3.0f);
    EXPECT_TRUE(shows(play->scenery.baseSprite, "di_biantian"));
    EXPECT_EQ(play->ui.reviveCountdownLabel->getString(), "10");
    for (Label* label : play->ui.statLabels) EXPECT_EQ(label->getString(), "0");
}

TEST_F(StageSetup, WithoutAnyStageRecordThePlayLayerOpensAndNothingSpawns) {
    // Must exist before the layer opens, or an error logged during the opening would be missed.
    engine::testing::LogCapture log;
    useStages({});
    ASSERT_NE(startRun(), nullptr);
    // Ten seconds at 60 frames each, well past the 2.0 that the spawn timer starts from in an
    // ordinary run.
    step(600);
    EXPECT_TRUE(play->activeSprites.empty());
    EXPECT_EQ(play->stage.stageData, nullptr);
    // At least one, because the message may be logged more than once.
    EXPECT_GE(log.errorsContaining("PLAY", "stage list is empty"), 1);
}
