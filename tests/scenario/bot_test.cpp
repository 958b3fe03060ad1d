// The bot plays the arcade, every test level and the puzzle chain through brv-bot (the replay
// runner with a player), one level after another, and must never find the game stuck.
//
// A minute of game time by default. For longer runs set BRV_BOT_SECONDS (game seconds per
// screen size) and BRV_BOT_DESKTOPS (desktop sizes, comma-separated, each choosing the screen
// size as the game does: 1280x1024 gives 1024 x 768, 1920x1080 gives 1280 x 720, 800x600 the
// narrow screen); the figures of each run are printed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "level_data.h"
#include "replay_harness.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string Env(const char* name, const std::string& fallback) {
    const char* v = getenv(name);
    return v && *v ? v : fallback;
}

// The test levels, the arcade and the puzzles, in a game folder of their own.
fs::path BotGame(std::vector<std::string>& levels) {
    std::map<std::string, std::string> files;
    std::vector<fs::path> test_levels;
    for (const auto& e : fs::directory_iterator(fs::path(BRV_SOURCE_DIR) / "tests/levels"))
        test_levels.push_back(e.path());
    std::sort(test_levels.begin(), test_levels.end());
    // The arcades last: a good player stays in them for minutes.
    std::vector<std::string> arcades;
    for (const fs::path& p : test_levels) {
        const std::string name = p.filename().string();
        files["Data/TestLevels/" + name] = Slurp(p);
        if (p.extension() == ".bgm")
            (name.rfind("arcade", 0) == 0 ? arcades : levels).push_back("\\Data\\TestLevels\\" + name);
    }
    levels.insert(levels.end(), arcades.begin(), arcades.end());
    levels.push_back("\\Data\\GameModes\\Mode_Arcade.bgm");
    files["Data/GameModes/Mode_Arcade.bgm"] =
        Slurp(fs::path(BRV_SOURCE_DIR) / "content/Data/GameModes/Mode_Arcade.bgm");
    for (const auto& e : fs::directory_iterator(fs::path(BRV_SOURCE_DIR) / "content/Data/Puzzles"))
        if (e.path().extension() == ".brv") files["Data/Puzzles/" + e.path().filename().string()] = Slurp(e.path());
    return levels::Game("bot", files);
}

struct BotRun {
    int status = -1;
    harness::Json report;
    std::string out, err;
};

BotRun Play(const fs::path& game, const std::vector<std::string>& levels, const std::string& desktop, int seed,
            const std::string& seconds) {
    const fs::path dir = harness::TempDir("botrun");
    std::string script = std::string(levels::kLoaded) + "call Bot " + std::to_string(seed);
    for (const std::string& l : levels) script += " " + l;
    script += "\nwait " + seconds + "\ncall BotReport\n";
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string(BRV_BINARY_DIR "/brv-bot --data '") + game.string() + "' --home '" +
                            (dir / "home").string() + "' --desktop " + desktop + " --seed " + std::to_string(seed) +
                            " --script '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    BotRun run;
    const int rc = system(cmd.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.out = Slurp(dir / "out.txt");
    run.err = Slurp(dir / "err.txt");
    for (const std::string& line : harness::Lines(run.out))
        if (line.rfind("bot: {", 0) == 0) run.report = harness::ParseJson(line.substr(5));
    return run;
}

TEST(Bot, PlaysEveryLevelToItsEndWithoutTheGameSticking) {
    std::vector<std::string> levels;
    const fs::path game = BotGame(levels);
    ASSERT_GT(levels.size(), 10u);
    const std::string seconds = Env("BRV_BOT_SECONDS", "60");
    std::stringstream desktops(Env("BRV_BOT_DESKTOPS", "1280x1024"));
    std::string desktop;
    int seed = 1;
    while (std::getline(desktops, desktop, ',')) {
        SCOPED_TRACE(desktop);
        const BotRun run = Play(game, levels, desktop, seed++, seconds);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.report.kind, harness::Json::Object) << run.out << run.err;
        const harness::Json& r = run.report;
        std::cout << "bot on " << desktop << ": " << r["levels"].n << " levels, " << r["won"].n << " won, "
                  << r["lost"].n << " lost, " << r["left"].n << " left, " << r["arcade_levels"].n << " arcade levels, "
                  << r["puzzles"].n << " puzzles, " << r["swaps"].n << " swaps, " << r["seconds"].n
                  << " s of game time\n";
        EXPECT_TRUE(r["problems"].items.empty()) << run.err;
        EXPECT_GT(r["swaps"].n, 10) << "the bot played";
        EXPECT_GE(r["won"].n + r["lost"].n + r["left"].n + r["puzzles"].n + r["arcade_levels"].n, 1) << run.out;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    }
}

}  // namespace
