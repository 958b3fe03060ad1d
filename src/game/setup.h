// Setting up the play field once at start-up and each level when it starts, the two board
// renewals the level uses (copy the map back, empty the board), and the release at exit.
#pragma once

#include "engine/hgeparticle.h"
#include "engine/hgestrings.h"
#include "ui/button.h"

// [SECTION] Start-up and exit

// Once, during the load, after the asset catalogue and the language: the board geometry for
// the screen size, the play-field string table, the three buttons, the four particle managers
// and the ten particle systems.
void InitInGame();
// Destroys the particle systems and managers (the managers' live systems first) and the string
// table, and empties the undo stack. Harmless when InitInGame never ran. Called at exit.
void FreeGame();
// Sets the three button captions again from GameStrings; called after a language change.
void UpdateInGameCachedTexts();

// [SECTION] Levels

// Starts the level of game-mode file Filename, a game path ("\Data\GameModes\Mode_Arcade.bgm"):
// reads the file, fills the board at random or from its map, resets the level's counters and
// the undo stack, opens the mode's first tutorial page and enters gsInGame. The path is copied;
// CurrentMode points to the copy until the next level starts, so StartGameMode(CurrentMode)
// restarts the level.
void StartGameMode(const char* Filename);
// Copies Level onto the board (pieces in place at their slots, no marks) and empties the undo
// stack. Level set-up, Reset, the no-moves rule and the puzzle chain use it.
void AssignMapFromPredefined();
// Empties every cell (positions and marks stay); the level update refills the board from the top.
void ClearBoard();

// [SECTION] Random pieces (each draw is the engine's Random_Int; "redraw" means Random_Int(1, 6))

// A piece of a random starting board. Never a bomb or a core; rocks, sevenths, keys and locks,
// stop watches (about 4 in 21 when on), fuses and coloured explosives (half of those drawn are
// kept) only when the level has them.
int RandomFillElement();
// A piece dropping into an empty top cell. Never a core or a lock; no sevenths in objective 3;
// bombs, keys, stop watches and fuses when the level has them; rocks and coloured explosives
// when the level has them, each kept half the time.
int DropInElement();

// [SECTION] Play-field objects

enum { kBtnMenu = 0, kBtnReset = 1, kBtnUndo = 2 };

extern hgeStringTable* GameStrings;  // "Lng_PlayField.lng" of the current language
extern Btn GameBtns[3];              // the menu, Reset and Undo buttons below the board

extern hgeParticleManager* P_Manager;    // explosions where pieces are removed
extern hgeParticleManager* BombSparks;   // idle sparks of bombs and coloured explosives
extern hgeParticleManager* CoreManager;  // core sparkles
extern hgeParticleManager* FuseManager;  // fuse sparkles and bursts

extern hgeParticleSystem* HintParticles;          // circles the hint cell
extern hgeParticleSystem* SelParticles;           // circles the selected piece ...
extern hgeParticleSystem* Sel2Particles;          // ... opposite the first
extern hgeParticleSystem* XPloParticles;          // template: a piece is removed
extern hgeParticleSystem* SparkParticles;         // template: idle spark of bombs and explosives
extern hgeParticleSystem* CoreParticles;          // template: at each core
extern hgeParticleSystem* CoreSteadyParticles;    // template: on a circle around each core
extern hgeParticleSystem* FuseParticles;          // template: at each fuse
extern hgeParticleSystem* FuseHorzXPloParticles;  // template: a horizontal line of fuses bursts
extern hgeParticleSystem* FuseVertXPloParticles;  // template: a vertical line of fuses bursts
