#pragma once
// SaveGate: how the browser keeps the player's progress. The save folder lives in the page's memory,
// and its whole content goes to IndexedDB in one transaction at the end of every frame that changed
// it. Until that transaction has committed the game does not go on: no further logic frame runs and
// no frame is painted. So what the player sees after a purchase or a banked result is what the browser
// keeps, and a tab closed at any moment keeps either the state before a frame's writes or the state
// after all of them, never a part.

namespace engine {

class SaveGate {
public:
    /// The save folder was written (the page's file hook calls this).
    void noteChanged() { m_changed = true; }
    /// True when the caller must write the folder now: it changed and no save is in flight. The gate
    /// holds from here until saveFinished.
    bool beginSave();
    /// The transaction committed, or failed (logged once; the game goes on and the next frame tries again).
    void saveFinished(bool committed);
    /// A save is in flight: the game waits.
    bool isHolding() const { return m_saving; }
    bool hasUnsavedChanges() const { return m_changed; }
    int failedSaves() const { return m_failures; }

private:
    bool m_changed = false;
    bool m_saving = false;
    int m_failures = 0;
};

}  // namespace engine
