#pragma once
// How the remote-control interface sees one object of a field: the play layer and the tutorial both
// list their orcs, flyers and bombs this way, so a client reads the same fields on either screen.

#include <nlohmann/json_fwd.hpp>

class GameSprite;

/// `id` (stable for the object's life), `kind` (a SpriteType), `x` and `y` in world space, `dropSpeed` and
/// `flySpeed` as it moves now (slower while the time spell runs), `balloons` (their symbols, in list
/// order), `symbol` (a flyer's, else null), `landed` and `dropping`.
nlohmann::json describeObject(const GameSprite* object);
