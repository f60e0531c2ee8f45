// The touch fuzzer's driver in the ordinary suite: what it takes for a lock and what not, and its
// committed corpus played as the fuzzer plays it (each input's touches, the way back to live play, and
// the final stroke that must be taken whole). A finding aborts with a "TOUCH-FUZZ:" line that says what
// locked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <engine/action/Actions.h>
#include <engine/base/Director.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Widget.h>

#include "PlayDriver.h"
#include "TouchScript.h"

namespace {

const std::filesystem::path CORPUS = BRAKKMARCH_TOUCH_CORPUS;

std::vector<std::uint8_t> readInput(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A button over the whole field, as a panel's controls are shown over it; it goes after `seconds`
/// (never, for a negative number).
void coverTheField(float seconds) {
    engine::ui::Widget* cover = engine::ui::Widget::create();
    cover->setContentSize(engine::Size(720, 1280));
    cover->setTouchEnabled(true);
    cover->setName("cover");
    if (seconds >= 0.0f) cover->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
    engine::Director::getInstance()->getRunningScene()->addChild(cover, 100);
}

const touchfuzz::TouchScript NO_TOUCH = touchfuzz::decodeTouchScript(nullptr, 0);

}  // namespace

TEST(TouchDriver, AStrokeWaitsForAButtonStillShownOverTheFieldToGo) {
    // The fuzzer once reported a final stroke as refused when it began on the settings panel's return
    // button, which stayed whole on screen for the half second the panel took to shrink away after its
    // close: the finger pressed the button, as it should. The driver now waits as a player does.
    touchfuzz::PlayDriver driver;
    coverTheField(0.5f);
    driver.run(NO_TOUCH);  // a finding would abort here
}

TEST(TouchDriverDeathTest, AButtonThatStaysOverTheFieldInLivePlayIsALock) {
    EXPECT_DEATH(
        {
            touchfuzz::PlayDriver driver;
            coverTheField(-1.0f);
            driver.run(NO_TOUCH);
        },
        "TOUCH-FUZZ: the button cover stays over the field in live play");
}

TEST(TouchDriver, EveryCommittedInputPlaysWithoutAFinding) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CORPUS)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10u) << "the corpus is missing";
    touchfuzz::PlayDriver driver;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> input = readInput(file);
        // Twice, as the fuzzer plays an input again to look for leaks: the second time meets the field
        // the first left (the settings-panel input was found so).
        for (int pass = 0; pass < 2; ++pass) driver.run(touchfuzz::decodeTouchScript(input.data(), input.size()));
    }
}
