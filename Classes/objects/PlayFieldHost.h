#pragma once
// What a falling object asks of the layer it falls in: how fast time runs there, and how high a frog
// may carry its balloons before they go under what covers the top of the field. The play layer answers;
// an object in a layer that does not implement this (the tutorial) moves at its full pace and rises to
// the top edge.

class PlayFieldHost {
public:
    virtual ~PlayFieldHost() = default;
    /// The pace of the field's time: 1, less while the time spell slows it. It is one factor on every
    /// speed where the speed is used (an object's own speeds are always those of unslowed time), so the
    /// spell slows whatever moves however it began to move, and nothing is left to restore when it ends.
    virtual float timeScale() const = 0;
    /// The highest a balloon may be drawn, in the layer's coordinates: the bottom edge of the in-play bar.
    virtual float ceiling() const = 0;
};
