#pragma once
// What a falling or flying object is. The values are the game's own numbers: the remote-control state
// reports them and the frog remembers the orc kind it was in them.

enum SpriteType : int {
    ThinOrc = 0,
    Warlock = 1,      ///< repaints its balloon's symbol at intervals
    FatOrc = 2,
    MagicBottle = 3,  ///< hangs from a balloon; breaking it earns a spell
    MagicBall = 4,    ///< crosses the sky on curves showing a spell symbol
    Helicopter = 5,   ///< the gold helicopter, flying right to left
    Bomb = 6,         ///< dropped by the airship
    Airship = 7,
    Frog = 8,         ///< an orc turned into a frog by a spell, rising to the top
};

/// The three orc kinds: they hang from balloons, can be dropped and die on the ground.
inline bool isOrcKind(int type) { return type == ThinOrc || type == Warlock || type == FatOrc; }
