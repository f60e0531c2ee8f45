#pragma once
// Command line of the desktop host.

#include <optional>
#include <string>

#include "autoplay/AutoplaySkill.h"
#include "remote/GameLaunch.h"

struct HostOptions {
    bool headless = false;
    int frames = 600;             ///< headless: frames of 1/60 s to run
    std::string saveDir;          ///< where the save store and settings go; empty: the user's data directory
    std::string assetsDir;        ///< the packaged assets' root; empty: the build's asset folder
    std::string checkDataDir;     ///< --check-data: print the tables of this folder and exit
    std::string galleryDir;       ///< --gallery: write contact sheets of the asset pack here and exit
    std::string demoDir;          ///< --demo: the headless demo's pictures go here (HeadlessDemo.h)
    bool framesGiven = false;     ///< --frames was on the command line (a window run then stops too)
    std::string screenshotPath;   ///< --screenshot: the last frame as a PNG
    int screenshotEvery = 0;      ///< --screenshot-every K DIR: every K-th frame into screenshotDir
    std::string screenshotDir;
    int windowWidth = 0;          ///< --window-size WxH; 0: fit the display
    int windowHeight = 0;
    bool remote = false;          ///< --remote: commands on stdin, one JSON answer per line on stdout
    bool seedGiven = false;       ///< --seed was on the command line
    bool startGiven = false;      ///< --start was on the command line
    GameLaunchOptions launch;     ///< --seed, --start play, --data
    std::string recordPath;       ///< --record: write the run's start and input here
    std::string replayPath;       ///< --replay: play this record's start and input
    std::string finalStatePath;   ///< --final-state: the remote-interface state at exit, as JSON
    std::string summaryPath;      ///< --summary: the run's statistics at exit, as JSON
    bool autoplay = false;        ///< --autoplay: the built-in player plays (headless, or the window's attract mode)
    AutoplaySkill skill = AutoplaySkill::GOOD;  ///< --skill
    bool skillGiven = false;
    int memoryLogEvery = 0;       ///< --log-memory N: the frame and the memory on stderr every N frames; 0: never
    bool showHelp = false;
    bool showVersion = false;
};

/// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);
const char* hostUsage();
