// A headless 1024 x 768 engine as the game's `hge`, a fresh home folder whose save folder the
// profile store uses, and the players' state reset before every test. Frames run the profile
// window, the decision window and the trophy window as the main menu would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace players_test {

namespace fs = std::filesystem;

struct PlayersTest : ::testing::Test {
    fs::path home, saves, log;
    int screen_w = 1024, screen_h = 768;  // a fixture may choose another size in its constructor

    void SetUp() override;
    void TearDown() override;

    // Runs n frames of 0.01 s.
    void Frames(int n);
    // The mouse at the pointer (x, y): the pointer is the mouse minus (10, 3).
    void Point(float x, float y);
    // Pointer at (x, y), left button down for a frame and up for a frame.
    void Click(float x, float y);
    void Key(int key);        // down for a frame, then up
    void Type(const std::string& utf8);  // one character a frame
    // The window's buttons and rows, at rest: New 0, Delete 1, Select 2, Cancel 3.
    void ClickButton(int i);
    void PressRow(int i);

    // The save folder's files, read whole.
    std::string ReadSave(const std::string& name) const;
    void WriteSave(const std::string& name, const std::string& text) const;
    bool SaveExists(const std::string& name) const;
    std::vector<std::string> SaveFiles() const;
    std::string Log() const;

    // A list file with the given names in slots 0.. (the rest empty) and current slot.
    void WriteList(const std::vector<std::string>& names, int current);
    // A progress file with PCL, TP and the given flags ("T_C0" ...) set to 1.
    void WriteProgress(const std::string& file, int pcl, const std::string& tp,
                       const std::vector<std::string>& flags_on = {});
};

// key = value pairs of an INI text (section lines left out), in file order.
std::vector<std::pair<std::string, std::string>> IniPairs(const std::string& text);
std::map<std::string, std::string> IniMap(const std::string& text);

}  // namespace players_test
