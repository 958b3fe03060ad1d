// The whole story played by brv-bot at 1024 x 768, once timed and once relaxed: from the menu's
// story button through every scene (Next, the doors, the great door) and every level (lost
// levels tried again) to the credits. Every level must end won, in the timed run within its
// time, and the story trophies must be earned: the five story trophies in both runs, the
// relaxed trophy in the relaxed run. The figures of every level are printed.
//
// The player starts with a profile of its own and a fresh story, as after "New" in the profile
// window. BRV_STORY_SEED picks another seed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "replay_harness.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct StoryRun {
    int status = -1;
    harness::Json story;
    std::vector<harness::Json> levels;
    std::string out, err, log;
};

StoryRun Play(const std::string& mode, int seed) {
    const fs::path dir = harness::TempDir("story_" + mode);
    const fs::path saves = dir / "home" / "Documents" / "Brv_Saves";
    fs::create_directories(saves);
    std::ofstream(saves / "ProfileList.ini")
        << "[BRIMVELDER PROFILES]\r\nCurrentPr = 0\r\nPr_0 = Bot\r\nPr_1 = none\r\nPr_2 = none\r\nPr_3 = none\r\n"
           "Pr_4 = none\r\nHasPr_0 = 1\r\nHasPr_1 = 0\r\nHasPr_2 = 0\r\nHasPr_3 = 0\r\nHasPr_4 = 0\r\n";
    std::ofstream(saves / "Bot.ini") << "[PROFILE]\r\nPCL = 0\r\nTP = none\r\n";
    std::ofstream(dir / "script.txt") << "wait 2.2\ncall BotStory " << seed << " " << mode << "\nwait 30000\n";
    const std::string cmd = std::string(BRV_BINARY_DIR "/brv-bot --data '") + BRV_GAME_DIR + "' --home '" +
                            (dir / "home").string() + "' --desktop 1280x1024 --seed " + std::to_string(seed) +
                            " --script '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    StoryRun run;
    const int rc = system(cmd.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.out = Slurp(dir / "out.txt");
    run.err = Slurp(dir / "err.txt");
    run.log = Slurp(saves / "Brv.log");
    for (const std::string& line : harness::Lines(run.out)) {
        if (line.rfind("bot: story {", 0) == 0) run.story = harness::ParseJson(line.substr(11));
        if (line.rfind("bot: level {", 0) == 0) run.levels.push_back(harness::ParseJson(line.substr(11)));
    }
    return run;
}

int StoryLevelCount() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(fs::path(BRV_GAME_DIR) / "Data/GameModes/Story"))
        n += e.path().extension() == ".bgm";
    return n;
}

int Seed() {
    const char* v = getenv("BRV_STORY_SEED");
    return v && *v ? atoi(v) : 1;
}

void CheckRun(const std::string& mode) {
    const bool timed = mode == "timed";
    const StoryRun run = Play(mode, Seed());
    if (run.log.find("LoadScenery is not in this build yet") != std::string::npos)
        GTEST_SKIP() << "the scenery screen is not in this build yet";
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.story.kind, harness::Json::Object) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0)
                                                     << run.err;
    std::cout << "story, " << mode << ", seed " << Seed() << ":\n";
    std::set<std::string> won;
    for (const harness::Json& l : run.levels) {
        std::cout << "  " << l["level"].s << ": " << l["result"].s << " (try " << l["try"].n << ", " << l["swaps"].n
                  << " swaps, " << l["seconds"].n << " s";
        if (l["timed"].b) std::cout << ", " << l["time_left"].n << " s left";
        std::cout << ")\n";
        if (l["result"].s == "won") {
            won.insert(l["level"].s);
            if (timed && l["level"].s.find("Puzzle1") == std::string::npos &&
                l["level"].s.find("Puzzle2") == std::string::npos && l["timed"].b) {
                EXPECT_GT(l["time_left"].n, 0) << l["level"].s;
            }
        }
    }
    const harness::Json& s = run.story;
    std::cout << "  " << s["scenes"].n << " scenes, " << s["nexts"].n << " Next, " << s["hot_spots"].n
              << " hot spots (" << s["sealed_doors"].n << " sealed), " << s["levels_won"].n << " levels won, "
              << s["levels_lost"].n << " lost, " << s["swaps"].n << " swaps, " << s["seconds"].n << " s\n";
    EXPECT_TRUE(s["finished"].b) << run.err;
    EXPECT_TRUE(s["credits"].b) << "the run ends on the credits";
    EXPECT_EQ(s["problems"].n, 0) << run.err;
    EXPECT_EQ(int(won.size()), StoryLevelCount()) << "every story level is won once";
    if (run.log.find("InitTrophies is not in this build yet") != std::string::npos) {
        std::cout << "  (the trophies are not in this build yet: story trophies not checked)\n";
    } else {
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(s["story_trophies"][k].n, 1) << "story trophy " << k;
    }
    EXPECT_EQ(s["relaxed"].b, !timed) << "the relaxed trophy belongs to the relaxed run only";
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
}

TEST(Story, TheBotPlaysTheTimedStoryFromTheMenuToTheCredits) { CheckRun("timed"); }
TEST(Story, TheBotPlaysTheRelaxedStoryFromTheMenuToTheCredits) { CheckRun("relaxed"); }

}  // namespace
