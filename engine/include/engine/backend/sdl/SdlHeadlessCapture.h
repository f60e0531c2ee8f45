#pragma once
// SdlHeadlessCapture: pictures of a headless run. Frames are drawn with the software renderer only
// when a picture is wanted, so a headless run without screenshots costs no drawing at all.
//
// Usage with runHeadless: call afterFrame(frame) from HeadlessOptions::afterFrame and finish() when the
// run is over. Every K-th frame goes to DIR/frame_NNNNN.png (NNNNN counts frames from 1); the last
// frame goes to the single screenshot file.

#include <memory>
#include <string>

namespace engine {

class SdlRenderer;

struct SdlCaptureOptions {
    std::string lastFramePath;  ///< empty: no picture of the last frame
    int every = 0;              ///< 0: no periodic pictures
    std::string everyDir;       ///< created when missing
};

class SdlHeadlessCapture {
public:
    explicit SdlHeadlessCapture(SdlCaptureOptions options);
    ~SdlHeadlessCapture();

    /// Writes the picture of frame `frame` (0-based, as the headless runner counts) when it is due.
    void afterFrame(int frame);
    /// Writes the last frame's picture. False when a wanted picture could not be written.
    bool finish();
    /// False once any wanted picture could not be written.
    bool ok() const { return m_ok; }

    /// Draws the running scene now and writes it to `pngPath`, sized to the view's frame.
    bool capture(const std::string& pngPath);

    /// Where the periodic picture of frame `count` (counted from 1) goes: `dir`/frame_NNNNN.png.
    static std::string periodicPicturePath(const std::string& dir, int count);

private:
    SdlRenderer* renderer();

    SdlCaptureOptions m_options;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_ok = true;
};

}  // namespace engine
