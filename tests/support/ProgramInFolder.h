#pragma once
// A test that runs the built program (BRAKKMARCH_PROGRAM, defined by the test's target) inside a
// scratch folder of its own, and names, reads and writes the files of that folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TempDirectory.h"
#include "support/ProgramRun.h"

#ifndef BRAKKMARCH_PROGRAM
#error "the test's target defines BRAKKMARCH_PROGRAM as the path of the built program"
#endif

namespace testsupport {

class ProgramInFolderTest : public ::testing::Test {
protected:
    /// Runs the program with `arguments` and `input`. Its default save folder is one of the test's
    /// own, so a run that forgets --save-dir cannot touch the real player's save.
    ProgramRun brakkmarch(const std::string& arguments, const std::string& input = "") {
        return runProgram("XDG_DATA_HOME='" + (dir / "data-home").string() + "' '" BRAKKMARCH_PROGRAM "' " + arguments,
                          input, dir);
    }
    /// `name` in the folder, quoted for the command line.
    std::string file(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    std::string read(const std::string& name) const { return readWholeFile(dir / name); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    engine::testing::TempDirectory folder;
    const std::filesystem::path dir = folder.path();
};

}  // namespace testsupport
