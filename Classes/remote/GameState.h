#pragma once
// The state the remote interface answers with. The interface itself fills in what every screen has
// (frame, status, scene, buttons, buffs, gestureLibrary); a screen with more to say implements
// StateSource and adds its own fields.

#include <string>

#include <nlohmann/json_fwd.hpp>

/// The class name of what the running scene shows in front: its front-most child that is a layer (the
/// title "Cover", the "Loading" layer over it, "MainInterface" under an open tips dialog), else its
/// front-most child, else the scene itself; "none" before the first scene.
std::string describeRunningScene();

/// The whole state after `frame` frames: first what every StateSource node of the running scene adds,
/// in drawing order, then the interface's own fields (a source cannot overwrite them).
nlohmann::json describeGameState(int frame);
