// The level tests' fixture: the play field's fixture, the level update run frame by frame at
// 60 frames a second, and presses on cells as the input would make them.
#pragma once

#include "game_fixture.h"

namespace lt {

constexpr float kFrame = 1.0f / 60.0f;

// 11 x 9 boards as pictures (see game_fixture.h).
// No line and no swap that makes one: cell (x, y) holds (x + 2y) mod 6 + 1.
extern const char* const kNoMoves[9];
// The same with a single move: swapping (2, 8) and (3, 8) lines up three octas in row 8.
extern const char* const kOneMove[9];

std::string Board(const char* const (&rows)[9]);

class LevelTest : public gt::PlayFieldTest {
protected:
    void SetUp() override;
    // Runs the level update for n frames of kFrame seconds.
    void Frames(int n);
    void Seconds(float s) { Frames(int(s / kFrame + 0.5f)); }
    // A press on a cell on a board at rest: the pointer over the cell's middle, the hover step
    // and the board's press handling, as the input step runs them.
    void Press(int x, int y);
    // Copies a picture into Level, the stored map.
    void SetLevelMap(const std::string& picture);

    float time_ = 0;
};

}  // namespace lt
