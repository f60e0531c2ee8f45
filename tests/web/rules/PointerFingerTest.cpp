/*
 * Sends pointer presses, moves and lifts through PointerFinger and checks the touch events that
 * reach the input queue. The first function given to a finger turns a canvas point into a design
 * point, the second says whether a point is on the canvas. Calls put events in the queue, and
 * drain() dispatches them as text, so a test can compare a whole stroke at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <engine/backend/web/PointerFinger.h>
#include <engine/event/InputQueue.h>

#include "support/EngineTestFixture.h"

using engine::InputEvent;
using engine::PointerFinger;
using engine::Vec2;

namespace {

/// The queue's events as text: "began 10,20", "moved ...", "ended ...", "cancelled ...".
std::vector<std::string> drain(engine::InputQueue& queue) {
    std::vector<std::string> out;
    queue.setObserver([&out](unsigned, const InputEvent& e) {
        const char* kind = e.kind == InputEvent::Kind::TOUCH_BEGAN   ? "began"
                           : e.kind == InputEvent::Kind::TOUCH_MOVED ? "moved"
                           : e.kind == InputEvent::Kind::TOUCH_ENDED ? "ended"
                                                                     : "cancelled";
        // Coordinates are cut to whole numbers, and an event with another touch id is marked so
        // that the comparison fails.
        out.push_back(std::string(kind) + " " + std::to_string(int(e.location.x)) + "," + std::to_string(int(e.location.y)) +
                      (e.touchId == PointerFinger::TOUCH_ID ? "" : " wrong id"));
    });
    queue.dispatchAll(engine::Director::getInstance()->getEventDispatcher(), 0);
    // The observer refers to the local list, so it must be removed before returning.
    queue.setObserver(nullptr);
    return out;
}

class PointerFingerTest : public engine::testing::EngineTestFixture {
protected:
    // A 100 x 100 canvas whose design point is the canvas point with y up, doubled.
    PointerFinger finger{[](Vec2 p) { return Vec2(p.x * 2, (100 - p.y) * 2); },
                         [](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < 100 && p.y < 100; }};
    // The fixture's director owns the queue, and drain() leaves it empty for the next comparison.
    engine::InputQueue& queue = director().getInputQueue();
};

}  // namespace

TEST_F(PointerFingerTest, TheFirstPointerDownOwnsTheStrokeAndOthersAreIgnoredUntilItLifts) {
    EXPECT_TRUE(finger.down(7, Vec2(10, 90), queue));
    EXPECT_FALSE(finger.down(8, Vec2(50, 50), queue)) << "a second finger";
    EXPECT_FALSE(finger.move(8, Vec2(55, 50), queue));
    EXPECT_TRUE(finger.move(7, Vec2(20, 80), queue));
    EXPECT_FALSE(finger.up(8, Vec2(55, 50), queue)) << "the second finger lifting changes nothing";
    EXPECT_TRUE(finger.up(7, Vec2(30, 70), queue));
    EXPECT_FALSE(finger.move(7, Vec2(31, 70), queue)) << "a mouse moving without its button";
    EXPECT_FALSE(finger.down(8, Vec2(140, 60), queue)) << "a press off the game's screen is no touch";
    EXPECT_TRUE(finger.down(8, Vec2(40, 60), queue)) << "once the first lifted, the next finger owns the next stroke";
    // Refused calls leave no event. The first press, 10,90, becomes 10 * 2 and (100 - 90) * 2, so
    // 20,20. The press at 140 owned nothing, which lets pointer 8 begin at 80,80.
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"began 20,20", "moved 40,40", "ended 60,60", "began 80,80"}));
}

TEST_F(PointerFingerTest, ATouchTheBrowserTakesAwayOrThatEndsOffTheCanvasIsCancelled) {
    struct Case {
        const char* what;
        std::function<void(PointerFinger&, engine::InputQueue&)> end;
    };
    const Case cases[] = {
        {"lifted off the canvas", [](PointerFinger& f, engine::InputQueue& q) { f.up(1, Vec2(150, 50), q); }},
        {"touch-cancel or a lost capture", [](PointerFinger& f, engine::InputQueue& q) { f.cancel(1, q); }},
        {"the page hidden", [](PointerFinger& f, engine::InputQueue& q) { f.cancelAll(q); }},
    };
    for (const Case& c : cases) {
        // Points pass unchanged here, and only the right edge bounds the canvas, so a lift at 150
        // is off it.
        PointerFinger fresh{[](Vec2 p) { return p; }, [](Vec2 p) { return p.x < 100; }};
        fresh.down(1, Vec2(10, 10), queue);
        fresh.move(1, Vec2(20, 10), queue);
        c.end(fresh, queue);
        EXPECT_FALSE(fresh.isDown()) << c.what;
        // The cancel is reported at the last place the touch was seen, 20,10, even when the lift
        // came at 150,50.
        EXPECT_EQ(drain(queue), (std::vector<std::string>{"began 10,10", "moved 20,10", "cancelled 20,10"})) << c.what;
        // The stroke is already over, so cancelling again must add no second event.
        fresh.cancelAll(queue);
        EXPECT_TRUE(drain(queue).empty()) << c.what << ": nothing left to cancel";
    }
    finger.down(1, Vec2(10, 10), queue);
    EXPECT_FALSE(finger.cancel(2, queue)) << "another pointer's cancel";
    EXPECT_TRUE(finger.isDown());
}
