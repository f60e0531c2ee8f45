#pragma once
// What a falling object asks of the layer it falls in: whether the time spell runs there. A warlock
// casts at half its pace while it does. The play layer answers; a layer that does not implement this
// (the tutorial) never slows time.

class PlayFieldTime {
public:
    virtual ~PlayFieldTime() = default;
    virtual bool isSlowTimeActive() const = 0;
};
