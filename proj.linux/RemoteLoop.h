#pragma once
// The `--remote` loop of the desktop host: command lines from standard input, one JSON answer per
// line on standard output, flushed at once so a script can wait for each (docs/remote.md).

#include "remote/ScreenshotCommand.h"

namespace engine {
class HeadlessSession;
}

/// Keeps the real standard output for the answers alone and points file descriptor 1 at standard
/// error, so that nothing else (a library's message, a stray printf) can end up among the answers.
/// Call before anything else of the game runs.
void moveStdoutAsideForAnswers();

/// Runs commands until `quit`, the end of input, or the game ending itself; the game has launched.
/// `screenshot` draws with `pictures`. Returns the process's exit status: 0, or 1 when the answers can no
/// longer be written.
int runRemoteLoop(engine::HeadlessSession& session, PictureTaker pictures);
