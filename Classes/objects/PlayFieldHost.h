#pragma once
// What a falling object asks of the layer it falls in: whether the time spell runs there (a warlock
// casts at half its pace while it does), and how high a frog may carry its balloons before they go under
// what covers the top of the field. The play layer answers; an object in a layer that does not implement
// this (the tutorial) never slows and rises to the top edge.

class PlayFieldHost {
public:
    virtual ~PlayFieldHost() = default;
    virtual bool isSlowTimeActive() const = 0;
    /// The highest a balloon may be drawn, in the layer's coordinates: the bottom edge of the in-play bar.
    virtual float ceiling() const = 0;
};
