#pragma once
// The play layer in process, with play running on scripted stages and the wave's own spawning held back,
// for the tests of the player's hand: strokes through the engine's event dispatcher as a finger gives
// them, objects placed where a test wants them.

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayFixture.h"
#include "gesture/GestureTemplate.h"

class HandFixture : public PlayFixture {
protected:
    /// Where strokes are drawn: a hand-sized box in the middle of the field.
    static const engine::Rect HAND_BOX;

    /// Play running on these stages (the plain one of 50 orcs by default), nothing spawning by itself.
    MainInterface* runOn(std::initializer_list<StageData*> stages = {});
    /// An orc of the stage at `at`, hardly falling, its balloons in reach.
    GameSprite* orcAt(engine::Vec2 at);
    /// A fat orc of a stage whose fat orcs carry `count` balloons, each showing one of `symbols` in turn.
    GameSprite* fatOrcAt(engine::Vec2 at, int count, const char* symbols);
    /// A bomb hardly falling, showing `symbol`.
    NoneBalloonSprite* bombAt(engine::Vec2 at, GestureRecognizer::GestureSymbolType symbol) { return PlayFixture::bombAt(at, -0.01f, symbol); }
    using PlayFixture::bombAt;
    /// The next extra of the kind the schedule names ("magic ball", "helicopter", "bottle"), spawned with
    /// the next orc; returns the extra.
    GameSprite* spawnWithExtra(std::vector<std::string> StageState::*schedule);

    /// A finger stroke through the dispatcher: down at the first point, a move to each later one, the
    /// lift at the last; then one frame.
    void drawStroke(const GestureRecognizer::Path& points);
    /// The stroke a player would draw for `symbol`, from its template, in the hand box.
    static GestureRecognizer::Path strokeOf(GestureRecognizer::GestureSymbolType symbol);
    /// What the play layer tells the remote control.
    nlohmann::json state() const;
};
