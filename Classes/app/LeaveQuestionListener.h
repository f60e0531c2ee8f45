#pragma once
// A screen that must hold still while the game asks the player whether to leave. The controller tells
// the screen it shows (its current layer) when the question opens and when it goes again without
// leaving; the play layer holds its field in between, so that nothing is lost while the player reads.

class LeaveQuestionListener {
public:
    virtual ~LeaveQuestionListener() = default;
    /// The question is shown over this screen. Runs on the main thread, inside the key or call that asked.
    virtual void onLeaveQuestionOpened() = 0;
    /// The question has gone (its close button, the back key again, or its confirm just before the
    /// game leaves); whatever the screen held goes on where it stood.
    virtual void onLeaveQuestionClosed() = 0;
};
