// Fixtures of the play-field tests: a headless engine, board pictures, a temporary game folder,
// and the calls the play field made to sound, music and particles.
//
// Board pictures are 9 rows of 11 characters, row 0 (the top) first, column 0 on the left:
//   .  empty      1..7 the plain kinds and the seventh (codes 1..7)
//   B  bomb (8)   R rock (9)    C core (10)   K key (11)   L lock (12)   S stop watch (13)
//   F  fuse (17)  r g b y  the red, green, blue and yellow explosives (18..21)
// Mark pictures show 'x' for a cell marked for destruction and '.' for the others.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hgeparticle.h"

namespace gt {

// [SECTION] Calls seen through the linker's --wrap (seams.cpp)

struct MusicCall {
    std::string path;
    bool reset_volume;
};
struct SpawnCall {
    const hgeParticleManager* manager;
    const hgeParticleSystemInfo* info;
    float x, y;
};
struct FireCall {
    const hgeParticleSystem* system;
    float x, y;
};
struct Recorder {
    std::vector<int> sounds;
    std::vector<MusicCall> music;
    std::vector<SpawnCall> spawns;
    std::vector<FireCall> fires;
    void Clear() { *this = Recorder(); }
};
extern Recorder calls;

// [SECTION] Board pictures

// Rows joined by line ends: the form pictures are compared in, so a failure prints the board.
std::string Picture(std::initializer_list<const char*> rows);
// Puts a picture onto the board: codes, pieces at their slots, no marks.
void SetBoard(const std::string& picture);
std::string BoardPicture();
std::string MarkPicture();
// The background layer as a picture of '#' (a tile) and '.'.
std::string BckPicture();
int CodeOf(char c);

// [SECTION] Files

void WriteFile(const std::filesystem::path& path, const std::string& text);

// [SECTION] The fixture

// A headless engine (seed 1) at 1024 x 768, a fresh temporary working folder, the play field
// initialised, and every level variable and game-mode setting at its program-start value.
class PlayFieldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Re-initialises the play field for another screen size.
    void SetScreen(int w, int h);
    // What the engine logged since SetUp.
    std::string NewLog() const;

    HGE* engine_ = nullptr;
    std::filesystem::path game_;  // the working folder
    std::string previous_folder_;
    size_t log_start_ = 0;
};

}  // namespace gt
