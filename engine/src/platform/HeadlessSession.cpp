#include "engine/platform/HeadlessSession.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"

namespace engine {

HeadlessSession::HeadlessSession(Application& app, clock::WallTime clockStart, double frameTime)
    : m_app(app), m_clock(clockStart, clock::ManualClock::DEVICE_JITTER_MICROSECONDS), m_frameTime(frameTime) {}

HeadlessSession::~HeadlessSession() { m_clock.uninstall(); }

bool HeadlessSession::launch() {
    if (m_launchTried) return m_launched;
    m_launchTried = true;
    // Installed before launch: start-up code that seeds its random generator from the clock must see
    // the same time on every run.
    m_clock.install();
    m_app.initGLContextAttrs();
    m_launched = m_app.applicationDidFinishLaunching();
    return m_launched;
}

bool HeadlessSession::stepFrame() {
    if (!m_launched) return false;
    Director* director = Director::getInstance();
    m_clock.advance(m_frameTime);
    // A stopped director (app in the background) skips the frame's work, but time still passes.
    if (director->isAnimating()) director->mainLoop(static_cast<float>(m_frameTime));
    ++m_frames;
    return true;
}

bool HeadlessSession::isEnded() const { return Director::getInstance()->isEnded(); }

}  // namespace engine
