#pragma once
// The skeletal animations of the play field. The loading screen registers them on the way to the first
// play; a play layer that opens without it (a headless start straight into play, a restarted launch)
// registers whatever is missing itself, the same way, so no orc is ever an empty armature.

/// Registers every animation of the game that is not registered yet (none while the loading screen's
/// own asynchronous loads are still running: those finish on demand). Missing files are logged by the
/// animation registry and skipped.
void registerMissingAnimations();
