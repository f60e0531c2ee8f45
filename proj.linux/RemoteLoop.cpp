#include "RemoteLoop.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

#include <engine/platform/Log.h>

#include "remote/RemoteSession.h"

namespace {

const char* const TAG = "REMOTE";

/// Where the answers go: the process's standard output as it was at start-up.
FILE* answerStream = stdout;

}  // namespace

void moveStdoutAsideForAnswers() {
    std::fflush(stdout);
    const int answers = ::dup(STDOUT_FILENO);
    if (answers < 0) return;  // the answers share stdout with whatever else writes there
    FILE* stream = ::fdopen(answers, "w");
    if (!stream) {
        ::close(answers);
        return;
    }
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fclose(stream);
        return;
    }
    answerStream = stream;
}

int runRemoteLoop(engine::HeadlessSession& session, PictureTaker pictures) {
    // A reader that goes away shows as a failed write below instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    RemoteSession remote(session);
    remote.setPictureTaker(std::move(pictures));
    std::string line;
    while (!remote.quitRequested() && std::getline(std::cin, line)) {
        const std::string answer = remote.execute(line) + "\n";
        if (std::fwrite(answer.data(), 1, answer.size(), answerStream) != answer.size() ||
            std::fflush(answerStream) != 0) {
            engine::log::error(TAG, "the answers cannot be written any more; the run ends");
            return 1;
        }
    }
    return 0;
}
