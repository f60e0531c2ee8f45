#pragma once
// The shade that sets whatever stands over the game apart from what lies behind it: the paused field's
// under the settings panel (and the settings' own over the prop panel), and the one every dialog of
// the controller brings over the whole screen. One colour and strength for all of them, so that a
// panel and a dialog read alike as lying over the screen.

#include <engine/math/Color.h>

namespace screenshade {

/// A dark grey at about half strength: what lies behind stays readable, and stays behind.
inline constexpr engine::Color4B COLOR{25, 25, 25, 125};

}  // namespace screenshade
