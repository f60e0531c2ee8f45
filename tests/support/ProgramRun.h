#pragma once
// Runs the built program as a tool or a script would: a shell command line, a script on its standard
// input, and what came back on standard output (line by line), standard error and the exit status.
// Header only, for the tests that drive `brakkmarch` from outside.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;               ///< -1: killed by a signal
    std::vector<std::string> lines;  ///< standard output, line by line
    std::string errors;              ///< standard error
};

inline std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs `commandLine` (a shell command line: quote paths that may hold spaces) with `input` on its
/// standard input; `scratch` takes the three files the run goes through.
inline ProgramRun runProgram(const std::string& commandLine, const std::string& input,
                             const std::filesystem::path& scratch) {
    std::ofstream(scratch / "in.txt", std::ios::binary) << input;
    const std::string command = commandLine + " < '" + (scratch / "in.txt").string() + "' > '" +
                                (scratch / "out.txt").string() + "' 2> '" + (scratch / "err.txt").string() + "'";
    ProgramRun result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream out(readWholeFile(scratch / "out.txt"));
    for (std::string line; std::getline(out, line);) result.lines.push_back(line);
    result.errors = readWholeFile(scratch / "err.txt");
    return result;
}

}  // namespace testsupport
