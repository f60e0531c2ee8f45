/*
 * Feeds hand-made SDL mouse events to a finger object and checks which touches come out at a scene
 * listener. Events pass through m_finger into m_queue, where they stay until deliver() dispatches
 * them; the listener then writes each one to m_log as text. Tests therefore look at the queue size
 * before delivery and at the log after it. The last test stands apart and checks how SDL key codes
 * map to the engine's keys.
 */
#include "engine/backend/sdl/SdlMouseFinger.h"

#include <SDL.h>

#include "SdlTestSupport.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/InputQueue.h"
#include "engine/event/Touch.h"

namespace engine {
namespace {

using namespace sdltest;

// SDL_Event is a union, so the type decides which member is valid; the braces zero the fields that
// are not set here.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

/// A 100 x 200 window showing the design area at half size with y flipped, and a scene whose listener
/// writes what it gets ("began 20,380").
class SdlMouseFingerTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto* listener = EventListenerTouchOneByOne::create();
        // Builds one callback per word. `what` is kept as a bare pointer, which is fine for string
        // literals because they live as long as the program. Coordinates are cut to whole numbers.
        auto note = [this](const char* what) {
            return [this, what](Touch* touch, Event*) {
                m_log.push_back(std::string(what) + " " + std::to_string(int(touch->getLocation().x)) + "," +
                                std::to_string(int(touch->getLocation().y)));
            };
        };
        // This callback has to return a bool, so it wraps note instead of being assigned it. It
        // copies note, a local that is gone once SetUp returns.
        listener->onTouchBegan = [this, note](Touch* touch, Event* event) {
            note("began")(touch, event);
            return true;
        };
        listener->onTouchMoved = note("moved");
        listener->onTouchEnded = note("ended");
        listener->onTouchCancelled = note("cancelled");
        dispatcher().addEventListenerWithSceneGraphPriority(listener, m_scene);
    }

    EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    /// What the finger queued reaches the listener, as at the start of a frame.
    void deliver() { m_queue.dispatchAll(dispatcher(), 0); }

    InputQueue m_queue;

    // The first function turns window points into design points: (10, 50) becomes (20, 1280 - 100)
    // = (20, 1180). The second tells which window points are on the screen; the far edges are
    // excluded, so x = 100 is already off it.
    SdlMouseFinger m_finger{[](Vec2 p) { return Vec2(p.x * 2, 1280 - p.y * 2); },
                            [](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < 100 && p.y < 200; }};
    std::vector<std::string> m_log;
};

TEST_F(SdlMouseFingerTest, PressDragReleaseIsOneTouchInDesignCoordinates) {
    EXPECT_TRUE(m_finger.handleEvent(motion(5, 5), m_queue));  // hovering: nothing
    m_finger.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 50), m_queue);
    m_finger.handleEvent(motion(20, 60), m_queue);
    m_finger.handleEvent(motion(30, 70), m_queue);
    m_finger.handleEvent(button(SDL_MOUSEBUTTONUP, 40, 80), m_queue);
    EXPECT_TRUE(m_log.empty()) << "the touch waits for the start of the next frame";
    deliver();
    EXPECT_EQ(m_log, (std::vector<std::string>{"began 20,1180", "moved 40,1160", "moved 60,1140", "ended 80,1120"}));
    EXPECT_FALSE(m_finger.isDown());
}

TEST_F(SdlMouseFingerTest, ReleaseOutsideTheWindowCancelsAtTheLastPointInside) {
    m_finger.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 50), m_queue);
    m_finger.handleEvent(motion(90, 50), m_queue);
    // x = 140 is past the 100-wide screen, so the cancel carries the last drag point instead: (90,
    // 50) gives 180,1180.
    m_finger.handleEvent(button(SDL_MOUSEBUTTONUP, 140, 50), m_queue);
    deliver();
    EXPECT_EQ(m_log.back(), "cancelled 180,1180");
}

TEST_F(SdlMouseFingerTest, APressOffTheGamesScreenIsNoTouchAndItsReleaseLiftsNothing) {
    m_finger.handleEvent(button(SDL_MOUSEBUTTONDOWN, 120, 50), m_queue);  // beside the screen: a margin
    // Moving onto the screen with the button held must not start a touch halfway.
    m_finger.handleEvent(motion(50, 50), m_queue);
    m_finger.handleEvent(button(SDL_MOUSEBUTTONUP, 50, 50), m_queue);
    EXPECT_EQ(m_queue.size(), 0u);
    EXPECT_FALSE(m_finger.isDown());
    m_finger.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 50), m_queue);  // the next press on it is a touch
    deliver();
    EXPECT_EQ(m_log, (std::vector<std::string>{"began 20,1180"}));
}

TEST_F(SdlMouseFingerTest, CancelMidDragEndsTheTouchAndIsHarmlessOtherwise) {
    m_finger.cancel(m_queue);  // nothing pressed
    EXPECT_EQ(m_queue.size(), 0u);
    m_finger.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 50), m_queue);
    m_finger.cancel(m_queue);
    m_finger.handleEvent(button(SDL_MOUSEBUTTONUP, 10, 50), m_queue);  // the late release is ignored
    deliver();
    // Exactly two entries: the release after the cancel must not add an "ended".
    EXPECT_EQ(m_log, (std::vector<std::string>{"began 20,1180", "cancelled 20,1180"}));
}

TEST_F(SdlMouseFingerTest, OtherButtonsAndEventsAreNotTouches) {
    m_finger.handleEvent(button(SDL_MOUSEBUTTONDOWN, 10, 50, SDL_BUTTON_RIGHT), m_queue);
    // With only the right button down, this counts as hovering and queues nothing.
    m_finger.handleEvent(motion(20, 60), m_queue);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // False reports an event the finger does not handle, unlike the hovering motion above, which
    // returns true though it queues nothing.
    EXPECT_FALSE(m_finger.handleEvent(key, m_queue));
    EXPECT_EQ(m_queue.size(), 0u);
}

TEST(SdlKeyCodeTest, EscapeAndAndroidBackAreTheBackKey) {
    EXPECT_EQ(keyCodeFromSdl(SDLK_ESCAPE), KeyCode::KEY_BACK);
    EXPECT_EQ(keyCodeFromSdl(SDLK_AC_BACK), KeyCode::KEY_BACK);
    EXPECT_EQ(keyCodeFromSdl(SDLK_MENU), KeyCode::KEY_MENU);
    EXPECT_EQ(keyCodeFromSdl(SDLK_RETURN), KeyCode::KEY_ENTER);
    EXPECT_EQ(keyCodeFromSdl(SDLK_LEFT), KeyCode::KEY_LEFT_ARROW);
    // A key without a mapping of its own comes out as KEY_OTHER.
    EXPECT_EQ(keyCodeFromSdl(SDLK_a), KeyCode::KEY_OTHER);
}

}  // namespace
}  // namespace engine
