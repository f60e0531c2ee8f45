// The remote-control interface driving the real game in process: the state it answers with, how its
// input reaches the game frame by frame, the buttons it finds and taps, and the lines it refuses.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/event/Touch.h>
#include <engine/platform/Clock.h>
#include <engine/scene/Scene.h>

#include "app/GameController.h"
#include "app/StateSource.h"
#include "remote/RemoteSession.h"
#include "support/GameHarness.h"

namespace {

using nlohmann::json;

// Asks the director afresh on each call, so a test sees the scene that is running at that moment.
// The pointer is borrowed: a test must not delete it, nor keep it past the life of its
// GameHarness.
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

/// A layer in front of everything that writes down each event it gets, with the frame it came in.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create() { return engine::makeAutoreleased<RecordingLayer>(); }
    bool init() override {
        Layer::init();
        listenForTouches(true);
        return true;
    }
    // The true that note returns claims the touch. The tests count on the moves, lift or cancel of
    // the same finger reaching this layer afterwards.
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override { return note("began", touch); }
    void onTouchMoved(engine::Touch* touch, engine::Event*) override { note("moved", touch); }
    void onTouchEnded(engine::Touch* touch, engine::Event*) override { note("ended", touch); }
    void onTouchCancelled(engine::Touch* touch, engine::Event*) override { note("cancelled", touch); }

    /// "began 100,200 @0": the event, where, and how many frames had run before it arrived.
    std::vector<std::string> events;

private:
    // Gets all four handlers into one format, so a test can compare a whole sequence with one
    // vector of strings. int() cuts the fraction off, so a move to y 250.7 is written as 250. The
    // frame number is the director's count of frames so far: an event handed over in the very
    // first frame reads "@0", and the count goes up only after it.
    bool note(const char* what, const engine::Touch* touch) {
        const engine::Vec2 at = touch->getLocation();
        events.push_back(std::string(what) + " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " @" +
                         std::to_string(engine::Director::getInstance()->getTotalFrames()));
        return true;
    }
};

// Must be called after the launch, when a scene is running, and before the touches of interest are
// sent. The order 1000 puts the recorder in front of the other layers these tests use. The scene
// holds the layer, so the returned pointer is for reading events while that scene lives.
RecordingLayer* addRecorder() {
    RecordingLayer* recorder = RecordingLayer::create();
    runningScene()->addChild(recorder, 1000);
    return recorder;
}

/// A screen that tells the interface about itself: it appends its name to "sources" and tries to
/// overwrite a field that belongs to the interface.
class FakeSource : public engine::Node, public StateSource {
public:
    static FakeSource* create(const std::string& name) {
        // The name is set before init, and the result of init is passed back to makeAutoreleased
        // as the outcome of the set-up.
        return engine::makeAutoreleased<FakeSource>([&](FakeSource* node) {
            node->setName(name);
            return node->init();
        });
    }
    void describeState(json& state) const override {
        // Throws before anything is written, so a failing source leaves no half-made entry in the
        // state.
        if (fails) throw std::runtime_error("the lesson counter is gone");
        // The first source to get here finds no "sources" yet: operator[] makes a null value and
        // push_back turns that into an array. Later sources append to it, so the array keeps the
        // order in which they were asked.
        state["sources"].push_back(getName());
        state["frame"] = "not yours";
    }
    // A test sets this after create, and it takes effect at the next request for the state.
    bool fails = false;
};

// Matches whole entries only, so "confirm" is not found in "tipsLayer/confirm". An entry that is
// no string compares unequal instead of throwing, and a null or empty list gives false.
bool contains(const json& list, const std::string& item) {
    for (const json& entry : list) {
        if (entry == item) return true;
    }
    return false;
}

// Counts repeats, which contains cannot tell from a single entry. Two open dialogs give the same
// path twice, and the tests need to see 2 drop to 1.
int countOf(const json& list, const std::string& item) {
    int count = 0;
    for (const json& entry : list) count += entry == item ? 1 : 0;
    return count;
}

TEST(RemoteSessionTest, TheTitleScreenAnswersWithItsSceneTheFrameAndTheControllersData) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    json state = game.command("state");
    // Launching alone runs no frame, so the count a client sees starts at 0.
    EXPECT_EQ(state["frame"], 0);
    EXPECT_EQ(state["status"], STATUS_COVER);
    EXPECT_EQ(state["scene"], "Cover");
    EXPECT_TRUE(state["buttons"].is_array());
    EXPECT_EQ(state["buffs"], json::array({0, 0, 0, 0}));
    EXPECT_EQ(state["gestureLibrary"], json::array({10})) << "a fresh save holds only the built-in Spiral";
    EXPECT_FALSE(state.contains("phase")) << "no play layer, no play state";

    // The changes are made straight on the controller, not through a command. The next answer must
    // show them, so the state is gathered when asked for. The gold buff is the second of the four
    // numbers, hence 0, 20, 0, 0.
    game.controller().setBuff(BUFF_GOLD, 20);
    // Puts a second Spiral in front of the built-in one. The answer lists 10 twice, so the library
    // is reported as it stands, with duplicates kept.
    game.controller().gestureLibrary.insert(game.controller().gestureLibrary.begin(), GestureRecognizer::Spiral);
    state = game.command("step 5");
    EXPECT_EQ(state["frame"], 5);
    EXPECT_EQ(state["buffs"], json::array({0, 20, 0, 0}));
    EXPECT_EQ(state["gestureLibrary"], json::array({10, 10}));
    // Zero is a valid step count: it runs nothing and still answers with the state, so the frame
    // stays at 5.
    EXPECT_EQ(game.command("step 0")["frame"], 5);
    // Compares the two whole documents, so asking for the state must neither run a frame nor
    // change any field.
    EXPECT_EQ(game.command("state"), game.state());
}

TEST(RemoteSessionTest, StartInPlayEntersThePlayStatusAndThePlaySceneRunsFromTheFirstFrame) {
    GameHarness game(GameHarnessOptions().inPlay());
    ASSERT_TRUE(game.launched()) << game.launchError();
    // The status is in place before any frame has run. The scene's name is asked for only after
    // the first step.
    EXPECT_EQ(game.state()["status"], STATUS_PLAYING);
    json state = game.command("step 1");
    EXPECT_EQ(state["status"], STATUS_PLAYING);
    EXPECT_EQ(state["scene"], "MainInterface");
}

TEST(RemoteSessionTest, TheSceneIsTheFrontLayerAndALoadingLayerOverTheTitleShowsAsLoading) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    game.controller().showTips("金币不足!", nullptr, nullptr, nullptr);
    EXPECT_EQ(game.state()["scene"], "Cover") << "a tips dialog is not a screen of its own";
    // No step comes between the switch and the question, so the loading layer has to count as the
    // front screen as soon as it is added.
    game.controller().switchGameStatus(STATUS_LOADING);
    EXPECT_EQ(game.state()["scene"], "Loading");
}

TEST(RemoteSessionTest, ATipsDialogsButtonsAreListedByPathAndTappingConfirmClosesIt) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    game.controller().showTips("金币不足!", nullptr, nullptr, nullptr);
    // A copy taken while the dialog is open. It doesn't follow later changes, so each check after
    // a tap reads a new answer.
    json buttons = game.state()["buttons"];
    EXPECT_TRUE(contains(buttons, "tipsLayer/confirm")) << buttons;
    EXPECT_TRUE(contains(buttons, "tipsLayer/close")) << buttons;
    EXPECT_TRUE(contains(buttons, "tipsLayer")) << "the modal cover takes touches too: " << buttons;

    // The last part of a path is enough when just one button has it. The down goes out in the
    // frame numbered 0 and the lift in the frame numbered 1, so the answer comes at frame 2.
    json state = game.command("tap confirm");
    EXPECT_EQ(state["frame"], 2) << "a tap is a down and, a frame later, the lift";
    EXPECT_FALSE(contains(state["buttons"], "tipsLayer/confirm")) << state["buttons"];
    // Looks in the scene itself: the dialog must be removed, not merely hidden, since a hidden one
    // would be missing from the button list too.
    EXPECT_EQ(runningScene()->getChildByName("tipsLayer"), nullptr);

    game.controller().showTips("again", nullptr, nullptr, nullptr);
    // The full path is accepted as well as the short name, and here it picks the other button that
    // closes the dialog.
    game.command("tap tipsLayer/close");
    EXPECT_EQ(runningScene()->getChildByName("tipsLayer"), nullptr);
}

TEST(RemoteSessionTest, OnlyVisibleWidgetsOnScreenAreListedAndAnUnknownOrAmbiguousPathListsTheCandidates) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    // Two dialogs with the same node name make equal paths, the one case where even a full path
    // doesn't settle which button is meant.
    game.controller().showTips("one", nullptr, nullptr, nullptr);
    game.controller().showTips("two", nullptr, nullptr, nullptr);
    EXPECT_EQ(countOf(game.state()["buttons"], "tipsLayer/confirm"), 2);

    json answer = game.command("tap confirm");
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_NE(answer["error"].get<std::string>().find("names several buttons"), std::string::npos) << answer;
    // Both entries stay in the candidates although they read the same, so the client can see why
    // its name was not enough.
    EXPECT_EQ(answer["candidates"], json::array({"tipsLayer/confirm", "tipsLayer/confirm"}));

    answer = game.command("tap Button_9");
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_NE(answer["error"].get<std::string>().find("tipsLayer/close"), std::string::npos) << answer;
    // For an unknown name the candidates are all the buttons there are now, the same list in the
    // same order as in the state. The error text names them too.
    EXPECT_EQ(answer["candidates"], game.state()["buttons"]);
    // "irm" is the end of "confirm", so a plain comparison of text endings would have let it
    // through.
    EXPECT_EQ(game.command("tap irm").count("error"), 1u) << "a path matches whole names only";
    EXPECT_EQ(game.state()["frame"], 0) << "a refused tap runs no frames";

    std::vector<engine::Node*> dialogs;
    // Walks the children because getChildByName gives back a single node, and both dialogs are
    // needed here.
    for (engine::Node* child : runningScene()->getChildren()) {
        if (child->getName() == "tipsLayer") dialogs.push_back(child);
    }
    ASSERT_EQ(dialogs.size(), 2u);
    // Only the dialog is hidden and its buttons are left alone, so the list has to take the
    // visibility of parents into account.
    dialogs[1]->setVisible(false);
    EXPECT_EQ(countOf(game.state()["buttons"], "tipsLayer/confirm"), 1) << "hidden with its parent";
    dialogs[1]->setVisible(true);
    // At x 720 the dialog's left edge lies exactly on the screen's right edge. The shared edge has
    // no area, so neither the cover nor its buttons may be listed.
    dialogs[1]->setPosition(720, 0);  // parked just right of the screen, touching its edge
    EXPECT_EQ(countOf(game.state()["buttons"], "tipsLayer/confirm"), 1) << "off screen";
    EXPECT_EQ(countOf(game.state()["buttons"], "tipsLayer"), 1) << "touching the edge is not on screen";
    // With the second dialog off screen, "confirm" names one button again, and the tap that was
    // refused above now runs its two frames.
    EXPECT_EQ(game.command("tap confirm")["frame"], 2);
}

TEST(RemoteSessionTest, TouchEventsWaitForTheNextFrameAndArriveInOrder) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    RecordingLayer* recorder = addRecorder();
    // These commands only queue an event, so each answers a bare ok instead of a state, and no
    // frame runs.
    for (const char* line : {"down 100 200", "move 150 250.7", "up 200 300"}) EXPECT_EQ(game.command(line), json({{"ok", true}}));
    EXPECT_TRUE(recorder->events.empty()) << "nothing is delivered between frames";
    EXPECT_EQ(game.command("step 1")["frame"], 1);
    // Three events sent between frames share one frame. They keep the order they were sent in and
    // are not merged, and all of them come before the frame is counted.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"began 100,200 @0", "moved 150,250 @0", "ended 200,300 @0"}));

    recorder->events.clear();
    game.command("down 10 10");
    game.command("step 1");
    game.command("cancel 20 20");
    // The cancel goes out in the first of these two frames. The second finds the queue empty, so
    // nothing is delivered twice.
    game.command("step 2");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"began 10,10 @1", "cancelled 20,20 @2"}));
}

TEST(RemoteSessionTest, AStrokeTakesOneFramePerPointAndLiftsAtItsLastPoint) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    RecordingLayer* recorder = addRecorder();
    // Three points take three frames. The lift shares the frame of the last point instead of
    // taking one of its own, so the answer is 3, where a tap at a single place takes 2.
    json state = game.command("stroke 100,100 200,150 300,200");
    EXPECT_EQ(state["frame"], 3);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"began 100,100 @0", "moved 200,150 @1", "moved 300,200 @2",
                                                          "ended 300,200 @2"}));

    recorder->events.clear();
    game.command("down 1 1");  // waiting events go first
    // A stroke of one point is allowed: it begins and ends in the same frame, so the count goes
    // from 3 to 4. The down sent before it has had no lift, so its touch is still open when the
    // stroke begins.
    EXPECT_EQ(game.command("stroke 50,60")["frame"], 4);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"began 1,1 @3", "cancelled 1,1 @3", "began 50,60 @3", "ended 50,60 @3"}))
        << "one finger: the engine cancels the old touch when its id begins again";
}

TEST(RemoteSessionTest, TheBackKeyReachesTheGameAtTheNextFrameAndTheHostIsAskedToLeave) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    EXPECT_EQ(game.command("key back"), json({{"ok", true}}));
    // The key waits in the queue like a touch, so the host hears nothing until a frame runs.
    EXPECT_TRUE(game.hostCalls().empty());
    game.command("step 1");
    EXPECT_EQ(game.hostCalls(), (std::vector<std::string>{"AppActivity.exitGame1"}));
    EXPECT_FALSE(game.session().quitRequested()) << "the harness's host only records the question";
}

TEST(RemoteSessionTest, ScreensAddTheirStateInDrawingOrderButCannotOverwriteTheInterfacesFields) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    engine::Node* back = FakeSource::create("back");
    engine::Node* front = FakeSource::create("front");
    engine::Node* inner = FakeSource::create("inner");
    // The front node is added first on purpose: the order of adding is then the opposite of the
    // drawing order, and the result can't be right by luck.
    runningScene()->addChild(front, 5);
    runningScene()->addChild(back, -1);
    // A child is asked after its parent and before the parent's next sibling, which puts "inner"
    // between "back" and "front".
    back->addChild(inner);
    json state = game.command("step 1");
    EXPECT_EQ(state["sources"], json::array({"back", "inner", "front"}));
    // All three sources wrote "not yours" here, yet the number of the frame is what comes out.
    EXPECT_EQ(state["frame"], 1);
}

TEST(RemoteSessionTest, AScreenWhoseStateFailsAnswersAnErrorAndTheGameCarriesOn) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    FakeSource* broken = FakeSource::create("broken");
    broken->fails = true;
    runningScene()->addChild(broken);
    json answer = game.command("step 2");
    ASSERT_TRUE(answer.contains("error")) << answer;
    // The exception's own text reaches the client, which is how it learns which screen failed.
    EXPECT_NE(answer["error"].get<std::string>().find("the lesson counter is gone"), std::string::npos);
    // Takes the failing source out of the scene, so the next request can be answered in full.
    broken->removeFromParent();
    EXPECT_EQ(game.command("state")["frame"], 2) << "the frames ran; only the answer failed";
}

TEST(RemoteSessionTest, ProtocolErrorsAnswerOneLineEachAndChangeNothing) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    // Covers an empty line, an unknown word, numbers that don't parse or aren't finite, a point
    // without its y, an unknown key, a missing argument, a surplus one, and bytes that are no
    // valid UTF-8. "quit now" matters most: a surplus word must keep the program from leaving.
    for (const char* junk : {"", "fly", "step x", "down 1 nan", "stroke 1", "key menu", "tap", "quit now", "\xff\xfe"}) {
        const std::string answer = game.commandLine(junk);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << "one line for '" << junk << "'";
        // Throws if the answer is not JSON. Invalid UTF-8 counts as such, so an answer that quotes
        // the last line must not copy its raw bytes.
        json parsed = json::parse(answer);
        EXPECT_TRUE(parsed["error"].is_string()) << junk << " -> " << answer;
    }
    EXPECT_EQ(game.command("state")["frame"], 0);
    EXPECT_FALSE(game.session().quitRequested());
    EXPECT_EQ(game.command("quit"), json({{"ok", true}}));
    EXPECT_TRUE(game.session().quitRequested());
}

TEST(RemoteSessionTest, TheSeedStartsTheClockAndTheSameSeedAndInputReplayTheSameStates) {
    // Runs 7 + 3 + 30 + 1 = 41 frames: the stroke takes one for each point, while the down, the up
    // and the key wait for the step after them.
    const std::vector<std::string> script = {"step 7", "stroke 100,600 300,620 500,640", "down 5 5", "up 5 5",
                                             "step 30", "key back", "step 1", "state"};
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // Built inside the loop, so the first game is torn down before the second starts and each
        // run begins from a new harness.
        GameHarness game(GameHarnessOptions().withSeed(1000000).inPlay());
        ASSERT_TRUE(game.launched()) << game.launchError();
        EXPECT_EQ(engine::clock::now().seconds, 1000000);
        std::vector<std::string> answers;
        for (const std::string& line : script) answers.push_back(game.commandLine(line));
        EXPECT_EQ(engine::clock::now().seconds, 1000000 + 0);
        // 41 / 60 s is 0.683333 s, less than a second, so the seconds still equal the seed. The
        // clock adds a small jitter to what it reads, so the microseconds are checked against a
        // range.
        EXPECT_GE(engine::clock::now().microseconds, 683333) << "41 frames of 1/60 s";
        EXPECT_LT(engine::clock::now().microseconds, 683333 + engine::clock::ManualClock::DEVICE_JITTER_MICROSECONDS);
        runs.push_back(answers);
    }
    // Compares the answers as raw text, which also covers the order of keys and the way numbers
    // are written.
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
