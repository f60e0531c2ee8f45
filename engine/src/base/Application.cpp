/*
 * Tracks the most recently constructed application and holds the GL context attributes, which can
 * be set before an application exists.
 */
#include "engine/base/Application.h"

namespace engine {

namespace {

GLContextAttrs s_glContextAttrs;

}  // namespace

Application* Application::s_instance = nullptr;

Application::Application() { s_instance = this; }

Application::~Application() {
    // A newer instance may have taken the slot, and must keep it.
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { s_glContextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return s_glContextAttrs; }

}  // namespace engine
