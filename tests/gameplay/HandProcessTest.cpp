// The built `brakkmarch --headless --remote --start play`, played by a client on the other end of its
// pipes: it reads each answer, decides, and sends the next command, as a tool or the autoplay player
// would. The client draws what it reads in the state with strokes from the templates.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "StrokePlayer.h"
#include "app/PlayPhase.h"
#include "gesture/GestureSymbolType.h"
#include "platform/TempDirectory.h"

using nlohmann::json;

namespace {

/// The program, started with its standard input and output on pipes to the test and its log in a file.
class RemoteProcess {
public:
    RemoteProcess(const std::vector<std::string>& arguments, const std::string& logFile) {
        int input[2];
        int output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(input[0], 0);
            ::dup2(output[1], 1);
            const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) ::dup2(log, 2);
            for (int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
            std::vector<char*> argv{const_cast<char*>(BRAKKMARCH_PROGRAM)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(BRAKKMARCH_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(output[1]);
        m_toGame = input[1];
        m_fromGame = ::fdopen(output[0], "r");
    }
    ~RemoteProcess() {
        if (m_toGame >= 0) ::close(m_toGame);  // the end of input ends the run
        if (m_fromGame) std::fclose(m_fromGame);
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
    }
    RemoteProcess(const RemoteProcess&) = delete;
    RemoteProcess& operator=(const RemoteProcess&) = delete;

    /// One command, its one-line answer parsed; an error object when the game did not answer.
    json command(const std::string& line) {
        const std::string sent = line + "\n";
        if (m_toGame < 0 || ::write(m_toGame, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
            return json{{"error", "the game took no input"}};
        std::string answer;
        for (int c; m_fromGame && (c = std::fgetc(m_fromGame)) != EOF && c != '\n';) answer += static_cast<char>(c);
        return answer.empty() ? json{{"error", "the game did not answer"}} : json::parse(answer, nullptr, false);
    }
    /// The system ends the game at once, as it may end an app at any moment.
    void kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_toGame = -1;
    FILE* m_fromGame = nullptr;
};

class HandProcess : public ::testing::Test {
protected:
    void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }  // a game that died answers an error, not a signal

    std::vector<std::string> arguments(long seed) const {
        return {"--headless", "--remote", "--start", "play", "--seed", std::to_string(seed), "--save-dir", (folder.path() / "save").string()};
    }
    std::string log() const { return (folder.path() / "game.log").string(); }

    /// Steps until the prop panel is up and has dropped in.
    static bool onThePropPanel(RemoteProcess& game) {
        for (int i = 0; i < 60; ++i) {
            if (game.command("step 1").value("phase", -1) == PHASE_OPENING) return !game.command("step 40").contains("error");
        }
        return false;
    }

    engine::testing::TempDirectory folder;
};

}  // namespace

TEST_F(HandProcess, AClientDrawingWhatItReadsClearsStageOneCastsTheBottlesSpellAndItsShieldTakesOneOrc) {
    RemoteProcess game(arguments(7), log());
    ASSERT_TRUE(onThePropPanel(game)) << log();
    json state = game.command("tap daojuxuanze/Panel_1/daoju2/Button_3_5");
    ASSERT_EQ(state["props"], json::array({0, 1, 0})) << state.dump();
    state = game.command("tap daojuxuanze/Panel_1/Button_1");
    ASSERT_EQ(state["phase"], PHASE_SPAWNING);

    // The client leaves the first orc to the shield and draws everything else it reads.
    StrokePlayer player;
    long spared = -1;
    bool sparedStruck = false;
    bool spellCast = false;
    for (int frames = 0; frames < 60 * 300 && state.value("stage", 0) < 2;) {
        ASSERT_FALSE(state.contains("error")) << state.dump();
        ASSERT_NE(state["phase"], PHASE_DEFEATED) << "after " << frames << " frames";
        for (const json& object : state["objects"]) {
            if (spared < 0 && object["kind"] == 0) player.spared.insert(spared = object["id"].get<long>());
            if (object["id"] == spared && object["dropping"].get<bool>()) sparedStruck = true;
        }
        const std::string command = player.nextCommand(state);
        state = game.command(command);
        if (player.lastSymbol() == GestureRecognizer::Spiral && state.contains("effects")) spellCast |= state["effects"]["slow"].get<bool>();
        frames += command.rfind("step", 0) == 0 ? StrokePlayer::WAIT : 1;
    }
    EXPECT_EQ(state["stage"], 2) << "stage 1 cleared";
    EXPECT_TRUE(sparedStruck) << "the shield struck the orc the client left alone";
    EXPECT_TRUE(spellCast) << "the magic bottle's spell was cast by its symbol";
    EXPECT_EQ(state["killsByKind"][0], 8);
    EXPECT_EQ(game.command("quit"), json({{"ok", true}}));
}

TEST_F(HandProcess, APurchaseIsKeptWhenTheSystemEndsTheGameRightAfterIt) {
    long money = 0;
    {
        RemoteProcess game(arguments(3), log());
        ASSERT_TRUE(onThePropPanel(game)) << log();
        const json state = game.command("tap daojuxuanze/Panel_1/daoju1/Button_3");
        ASSERT_EQ(state["props"], json::array({1, 0, 0})) << state.dump();
        money = state["money"];
        game.kill();
    }
    RemoteProcess again(arguments(3), log());
    const json state = again.command("step 2");
    EXPECT_EQ(state["props"], json::array({1, 0, 0}));
    EXPECT_EQ(state["money"], money);
}
