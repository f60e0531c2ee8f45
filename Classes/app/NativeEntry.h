#pragma once
// The module's native initialisation entry. Every host calls it once the library is loaded and before
// the engine launches: the Android activity (through JNI), the desktop JVM host and the desktop
// program. Plain C++, so that each host can call it its own way.

#include <engine/base/Application.h>

/// Writes the start-up debug line under the tag "main", creates the application delegate and keeps it
/// in the module's static owner. A delegate made by an earlier call (the activity was created again)
/// is deleted first: the engine knows one delegate at a time.
void brakkmarchNativeInit();

/// The delegate made by the last brakkmarchNativeInit(), or null. The owner keeps it; hosts hand it to
/// the engine's runner.
engine::Application* brakkmarchDelegate();

/// Deletes the delegate (which shuts the audio engine down). For hosts that end before the process
/// does; otherwise the owner deletes it at exit.
void brakkmarchNativeShutdown();
