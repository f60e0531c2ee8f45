#pragma once
// RunRecord: what `--record FILE` writes and `--replay FILE` plays back. It is the engine's input
// record (engine/platform/InputRecord.h) with the game's own header, which says how the run started,
// because the same input replays the same run only from the same start:
//
//     brakkmarch-record 1
//     version 0.2.0                 the game's version (GAME_VERSION); a record of another is refused
//     seed 1767225600               where the wall clock started (the game seeds its random numbers
//                                   from it)
//     start play                    "play" for --start play, else "title"
//     tables 3f09a1c2b4d5e6f7       a fingerprint of the three tables the run read
//     data /home/me/tables          the --data folder, only for a run that had one
//     save "Money" "12000"          the saved game as the run found it at launch, one key a line
//     0 down 0 360 640              then the input, frame by frame
//     ...
//     end 600
//
// Texts in save lines are quoted: \" \\ \n \r \t and \xHH stand for what cannot be written plainly.

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/platform/InputRecord.h>
#include <engine/platform/InputRecorder.h>

#include "remote/GameLaunch.h"

/// How a run started: everything besides its input that decides how it plays.
struct RunStart {
    GameLaunchOptions launch;  ///< the seed, --start play, the --data folder
    int dataLine = 0;          ///< the record's line that names the --data folder; 0 when it names none
    std::string tables;        ///< tablesFingerprint() of the launched game
    std::vector<std::pair<std::string, std::string>> savedGame;  ///< the save store before launch
};

struct RunRecord {
    RunStart start;
    engine::InputRecord input;
};

/// "brakkmarch-record 1".
extern const engine::RecordFormat RUN_RECORD_FORMAT;

/// The header lines for a record of a run that started as `start` did.
engine::InputRecorder::Header runRecordHeader(const RunStart& start);

/// Reads a record and its header. A record that is damaged, cut short, of another format or another
/// version of the game, or whose header is incomplete or says something this game does not know is
/// refused: nothing, and `error` names the line ("line 3: ...").
std::optional<RunRecord> readRunRecord(std::istream& in, std::string& error);
/// The same for a file; `error` starts with the file's name.
std::optional<RunRecord> loadRunRecord(const std::string& path, std::string& error);

/// A fingerprint of the stage, enemy and item tables the launched game reads (its --data folder or
/// the packaged ones): 16 hexadecimal digits. Nothing, with the reason, when one cannot be read.
std::optional<std::string> tablesFingerprint(std::string& error);

/// A text as a save line writes it, in double quotes.
std::string quoteRecordText(std::string_view text);
