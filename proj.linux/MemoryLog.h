#pragma once
// `--log-memory N`: every N frames one line on standard error with the frame and the memory the process
// holds, for the soak (tools/soak) to follow:
//     MEMORY frame=36000 rss_kb=41236 peak_kb=43012
// rss_kb is the resident size now, peak_kb the highest resident size since the line before (since the
// start for the first line, and wherever Linux does not let the peak be reset).

class MemoryLog {
public:
    explicit MemoryLog(int every) : m_every(every) {}
    /// After frame `frames` has run (frames counted from 1): writes the line when it is due.
    void afterFrames(int frames);

private:
    int m_every;  ///< 0: never
};
