#pragma once
// PlayDriver: the real game, launched once in process and headless as the test harness launches it
// (the packaged assets, a scratch save folder, a fixed seed), kept in live play across the fuzzer's
// inputs. Each input's touch script goes into the engine's input queue, the path a finger takes, with
// frames stepped between its events; then the fingers still down leave the glass as the script says,
// the driver brings the run back to live play the way a player would (closing the settings panel or a
// dialog, skipping the defeat, closing the results, pressing start), and one well-formed stroke drawn
// from a recognizer template must be taken.
//
// A finding aborts the process with a "TOUCH-FUZZ:" line that says what locked: the gate staying shut
// in live play once every finger is up, a run that cannot be brought back to play, a button that stays
// over the field in live play, or a final stroke that is not taken whole (its touch refused, points of
// an earlier half stroke mixed in, the finger's sparkles or another trail left behind). The final
// stroke waits, as a player does, while a button still on screen covers the place it starts (the
// settings panel's return button while the panel shrinks away): a finger there presses the button.
//
// The field goes on between inputs (orcs keep falling, stages follow one another); the final stroke
// aims at the lowest balloon, so a run lasts, and a lost run is restarted through its own buttons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/math/Vec2.h>

#include "TouchScript.h"
#include "gesture/GestureSymbolType.h"

class GameHarness;
class MainInterface;

namespace touchfuzz {

/// A stroke a player draws for one symbol, and what the play layer makes of it when nothing is in the
/// way: the points its touch handlers keep.
struct FinalStroke {
    GestureRecognizer::GestureSymbolType symbol = GestureRecognizer::Unknown;
    std::string command;        ///< the remote-control "stroke" line that draws it
    engine::Vec2 start;         ///< where its finger comes down
    size_t keptPoints = 0;      ///< the points the play layer keeps of it
};

class PlayDriver {
public:
    PlayDriver();
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    /// One fuzzer input: the script, the lifts, the way back to live play, the final stroke and its
    /// checks. Aborts on a finding.
    void run(const TouchScript& script);

    /// The game launched anew, exactly as at the start of the process: what follows plays as it would
    /// in a new process.
    void launch();

    /// Called with nothing left to lose just before a finding aborts (the fuzzer saves its history).
    void setBeforeAbort(std::function<void()> call) { m_beforeAbort = std::move(call); }

private:
    MainInterface* play() const;
    void stepFrames(int frames);
    void push(const engine::InputEvent& event);
    /// Plays the script's steps and then its lifts; returns whether finger 0 stays down.
    bool playScript(const TouchScript& script);
    /// Steps until strokes are taken again, doing what a player does on each screen on the way;
    /// a finding when the gate stays shut in live play or the run cannot be brought back.
    void bringBackLivePlay(bool firstFingerDown);
    /// One step of the way back on a screen that is not live play, as its own button would take it.
    void takeWayBack(MainInterface* layer);
    void drawFinalStroke();
    const FinalStroke& strokeToDraw(const MainInterface& layer);

    [[noreturn]] void finding(const std::string& what) const;
    std::string describe() const;

    std::unique_ptr<GameHarness> m_game;
    std::vector<FinalStroke> m_strokes;  ///< the strokes the recognizer takes, by symbol order
    size_t m_nextStroke = 0;  ///< which stroke to draw when no balloon asks for one
    std::function<void()> m_beforeAbort;
};

}  // namespace touchfuzz
