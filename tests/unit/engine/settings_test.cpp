// The settings file: values round-trip, other lines survive, and a writer killed at any moment
// leaves a whole file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/hge.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// A fixture that gives each test an engine whose ini file lies in a temporary directory named
// after the process id. Tests change settings through the engine and compare the raw bytes from
// Text(), so order, spacing and untouched lines are checked as well as values.
struct SettingsTest : ::testing::Test {
    HGE* hge = nullptr;
    fs::path dir, ini;
    void SetUp() override {
        hge = hgeCreate(HGE_VERSION);
        dir = fs::temp_directory_path() / ("brv-settings-" + std::to_string(getpid()));
        fs::create_directories(dir);
        ini = dir / "Config.ini";
        // The directory may already exist, and the first test needs the file to be absent;
        // removing a file that isn't there is no error.
        fs::remove(ini);
        hge->System_SetState(HGE_INIFILE, ini.c_str());
    }
    void TearDown() override {
        hge->System_SetState(HGE_INIFILE, "");
        hge->Release();
        fs::remove_all(dir);
    }
    std::string Text() {
        std::string s;
        platform::ReadFile(ini.string(), s);
        return s;
    }
};

TEST_F(SettingsTest, ValuesRoundTripAndKeepTheirOrder) {
    const char* S = "BRIMVELDER_CONFIG";
    EXPECT_EQ(hge->Ini_GetInt(S, "FullScreen", 7), 7) << "a missing file reads as defaults";
    hge->Ini_SetInt(S, "FullScreen", 1);
    hge->Ini_SetInt(S, "MusicOn", 1);
    hge->Ini_SetInt(S, "SoundOn", 0);
    hge->Ini_SetInt(S, "Lang", 1);
    hge->Ini_SetInt(S, "FullScreen", 0);  // rewritten in place
    EXPECT_EQ(Text(), "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=0\nLang=1\n");
    EXPECT_EQ(hge->Ini_GetInt("brimvelder_config", "fullscreen", 5), 0) << "names ignore case";
    EXPECT_EQ(hge->Ini_GetInt(S, "Lang", 5), 1);
    EXPECT_EQ(hge->Ini_GetInt(S, "Missing", -3), -3);
    EXPECT_EQ(hge->Ini_GetInt("Other", "Lang", 9), 9) << "keys belong to their section";
}

TEST_F(SettingsTest, EditsKeepForeignLinesAndSections) {
    {
        std::ofstream f(ini);
        f << "; kept\n[Other]\nLang=5\n\n[BRIMVELDER_CONFIG]\nMusicOn = 0\n\n[Tail]\nX=1\n";
    }
    // Lang exists under [Other] only, so this adds a line at the end of the section's entries,
    // before the blank line that precedes [Tail].
    hge->Ini_SetInt("BRIMVELDER_CONFIG", "Lang", 1);
    // The key is matched despite the blanks around its equals sign, and the rewritten line loses
    // them.
    hge->Ini_SetInt("BRIMVELDER_CONFIG", "MusicOn", 1);
    EXPECT_EQ(Text(), "; kept\n[Other]\nLang=5\n\n[BRIMVELDER_CONFIG]\nMusicOn=1\nLang=1\n\n[Tail]\nX=1\n");
    EXPECT_EQ(hge->Ini_GetInt("Other", "Lang", 0), 5);
    EXPECT_EQ(hge->Ini_GetInt("BRIMVELDER_CONFIG", "Lang", 0), 1);
}

TEST_F(SettingsTest, GarbageValuesReadAsTheDefault) {
    {
        std::ofstream f(ini);
        f << "[S]\nA=abc\nB=\nC=12x\n";
    }
    // Leading digits are enough for a number, so 12x gives 12, while abc and an empty value have
    // none and give the default 4.
    EXPECT_EQ(hge->Ini_GetInt("S", "A", 4), 4);
    EXPECT_EQ(hge->Ini_GetInt("S", "B", 4), 4);
    EXPECT_EQ(hge->Ini_GetInt("S", "C", 4), 12);
}

// A child writes the settings over and over; it is killed at random moments. Every time, the
// file must hold one whole version: the header and all four keys with a value of 0 or 1.
TEST_F(SettingsTest, AWriterKilledAtAnyMomentLeavesAWholeFile) {
    const char* S = "BRIMVELDER_CONFIG";
    // All four keys exist before the first fork, so the count of four holds even when a child dies
    // before its first write.
    hge->Ini_SetInt(S, "FullScreen", 1);
    hge->Ini_SetInt(S, "MusicOn", 1);
    hge->Ini_SetInt(S, "SoundOn", 1);
    hge->Ini_SetInt(S, "Lang", 0);
    std::mt19937 rng(1234);
    for (int round = 0; round < 25; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child never leaves this loop, so it can't run on into the parent's checks or
            // TearDown; only the signal ends it.
            for (int i = 0;; ++i) {
                hge->Ini_SetInt(S, (i % 2) ? "MusicOn" : "FullScreen", i % 2);
                // Lang changes every second pass: 0, 0, 1, 1 for i from 0 to 3.
                hge->Ini_SetInt(S, "Lang", (i / 2) % 2);
            }
        }
        usleep(std::uniform_int_distribution<int>(200, 30000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        // Once this returns the child is gone, so nothing writes to the file while it is read.
        waitpid(pid, &status, 0);
        std::string text = Text();
        std::istringstream in(text);
        std::string line;
        std::getline(in, line);
        ASSERT_EQ(line, "[BRIMVELDER_CONFIG]") << "round " << round << ":\n" << text;
        int keys = 0;
        while (std::getline(in, line)) {
            // The shortest whole line is a one-letter key, the equals sign and a digit; a line cut
            // to "Lang=" fails on its last character.
            ASSERT_TRUE(line.size() >= 3 && (line.back() == '0' || line.back() == '1')) << text;
            ++keys;
        }
        ASSERT_EQ(keys, 4) << "round " << round << ":\n" << text;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "Config.ini") fs::remove(e.path());  // a killed writer's temporary file
    }
}

}  // namespace
