#pragma once
// Command line of the desktop host.

#include <optional>
#include <string>

struct HostOptions {
    bool headless = false;
    int frames = 600;             ///< headless: frames of 1/60 s to run
    std::string saveDir;          ///< where the save store and settings go; empty: the user's data directory
    std::string assetsDir;        ///< the packaged assets' root; empty: the build's asset folder
    std::string checkDataDir;     ///< --check-data: print the tables of this folder and exit
    bool showHelp = false;
};

/// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);
const char* hostUsage();
