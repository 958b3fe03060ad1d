// A writer saving profiles in a loop is killed with SIGKILL at random moments, again and
// again; after every kill each file of the save folder is whole and reads back with every key.
// The writer is a forked copy of this process running the store's own functions.
// BRV_KILL_COUNT sets the number of kills (300 unless told).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SimpleIni.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/startup.h"
#include "game/board.h"
#include "players/profilefiles.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"

namespace {

namespace fs = std::filesystem;

// Saves the list, the current player's progress and now and then a new player's file, without
// end; one byte to out after each round, so the test knows its kill landed among the writes.
bool slot_churn(int round) { return round % 2 == 1; }

[[noreturn]] void WriteForever(int out) {
    hge = hgeCreate(HGE_VERSION);  // for the log calls; no window, no log file
    LoadProfileList();
    const char* names[] = {"Anna", "Bert", "Cleo", "Dörte", "Emil"};
    for (int round = 0;; ++round) {
        // Players come and go, so progress files are made and removed too: the last slot's
        // player every other round.
        if (round % 7 == 0 || slot_churn(round)) {
            const int slot = round % 7 == 0 ? round / 7 % 5 : 4;
            if (!Profiles[slot].HasProfile) {
                AddProfile(slot, names[slot]);
            } else if (slot == 4) {
                SelectedAProfile = 4;
                DeleteProfile();
            }
        }
        if (Profiles[round % 5].HasProfile) CurrentProfileID = round % 5;
        PuzzleCurrentLvl = round % 50;
        StoryCurrentPuzzlePath = "\\Data\\GameModes\\Room_" + std::to_string(round) + ".bgm";
        for (int i = 0; i < 3; ++i) {
            UnlockedCombo[i] = (round >> i) & 1;
            UnlockedArcade[i] = (round >> (i + 1)) & 1;
        }
        for (int k = 0; k < 6; ++k) HotSpotProgress[k] = (round >> k) & 1;
        SaveToProfile();
        if (round % 3 == 0) SaveINI();
        if (write(out, "w", 1) < 0) _exit(1);
    }
}

// Every key of the format with a value of the right kind.
void ExpectWhole(const fs::path& file, std::string& problem) {
    CSimpleIniA doc(false, false, false);
    const bool list = file.filename() == "ProfileList.ini";
    const char* section = list ? "BRIMVELDER PROFILES" : "PROFILE";
    if (ReadIniFile(file.string(), doc, section) != IniFileState::Read) {
        problem = file.string() + " does not read";
        return;
    }
    std::vector<std::string> flags;
    if (list) {
        if (!doc.GetValue(section, "CurrentPr")) problem = file.string() + " lacks CurrentPr";
        for (int i = 0; i < 5; ++i) {
            if (!doc.GetValue(section, ("Pr_" + std::to_string(i)).c_str())) problem = file.string() + " lacks a name";
            flags.push_back("HasPr_" + std::to_string(i));
        }
    } else {
        if (!doc.GetValue(section, "PCL") || !doc.GetValue(section, "TP")) problem = file.string() + " lacks PCL or TP";
        for (const char* k : {"T_R", "T_A0", "T_A1", "T_A2", "T_P0", "T_P1", "T_P2", "T_C0", "T_C1", "T_C2", "T_S0",
                              "T_S1", "T_S2", "T_S3", "T_S4", "T_S5", "SH_0", "SH_1", "SH_2", "SH_3", "SH_4", "SH_5"})
            flags.push_back(k);
    }
    for (const std::string& k : flags) {
        const char* v = doc.GetValue(section, k.c_str());
        if (!v || (std::string(v) != "0" && std::string(v) != "1")) problem = file.string() + " has a bad " + k;
    }
}

TEST(KillTest, EveryFileLeftAfterASigkillIsWhole) {
    const int kills = getenv("BRV_KILL_COUNT") ? atoi(getenv("BRV_KILL_COUNT")) : 300;
    const fs::path home = fs::temp_directory_path() / ("brv-kill-" + std::to_string(getpid()));
    fs::remove_all(home);
    const fs::path saves = home / "Documents" / "Brv_Saves";
    fs::create_directories(saves);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

    std::mt19937 random(12345);
    int among_writes = 0;
    long rounds = 0;
    for (int k = 0; k < kills; ++k) {
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(out[0]);
            WriteForever(out[1]);
        }
        close(out[1]);
        // Every other kill waits for the first round, so it lands among the writes whatever the
        // machine's load; the others may also hit the start and the very first write.
        char first = 0;
        bool waited = false;
        if (k % 2 == 0) waited = read(out[0], &first, 1) == 1;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        char buf[4096];
        long n = 0, r;
        while ((r = read(out[0], buf, sizeof buf)) > 0) n += r;
        close(out[0]);
        n += waited;
        if (n > 0) ++among_writes;
        rounds += n;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        for (const auto& e : fs::directory_iterator(saves)) {
            const std::string name = e.path().filename().string();
            ASSERT_EQ(name.find(".bad"), std::string::npos) << "a file was found broken: " << name;
            if (name[0] == '.') continue;  // a temporary file the kill left; never read
            std::string problem;
            ExpectWhole(e.path(), problem);
            ASSERT_EQ(problem, "") << "after kill " << k + 1;
        }
        // Every player the list names has its progress file: a player is never listed before
        // its file is made, nor its file removed while the list still names it.
        CSimpleIniA list(false, false, false);
        if (ReadIniFile((saves / "ProfileList.ini").string(), list, "BRIMVELDER PROFILES") == IniFileState::Read)
            for (int i = 0; i < 5; ++i) {
                const std::string slot = std::to_string(i);
                if (std::string(list.GetValue("BRIMVELDER PROFILES", ("HasPr_" + slot).c_str(), "0")) != "1") continue;
                const std::string name = list.GetValue("BRIMVELDER PROFILES", ("Pr_" + slot).c_str(), "");
                ASSERT_TRUE(fs::exists(saves / ProgressFileName(name)))
                    << "after kill " << k + 1 << ": " << name << " is listed without a progress file";
            }
    }
    printf("%d kills, %d of them among the writes, %ld rounds of saves\n", kills, among_writes, rounds);
    EXPECT_GE(among_writes, kills / 2) << "at least the kills that waited land among the writes";
    fs::remove_all(home);
}

}  // namespace
