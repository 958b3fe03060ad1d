// Play-field start-up and exit, level set-up, and the random pieces of fills and drop-ins.
#include "game/setup.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "lang/language.h"
#include "players/profiles.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

// [SECTION] State

hgeStringTable* GameStrings = nullptr;
Btn GameBtns[3];

hgeParticleManager* P_Manager = nullptr;
hgeParticleManager* BombSparks = nullptr;
hgeParticleManager* CoreManager = nullptr;
hgeParticleManager* FuseManager = nullptr;

hgeParticleSystem* HintParticles = nullptr;
hgeParticleSystem* SelParticles = nullptr;
hgeParticleSystem* Sel2Particles = nullptr;
hgeParticleSystem* XPloParticles = nullptr;
hgeParticleSystem* SparkParticles = nullptr;
hgeParticleSystem* CoreParticles = nullptr;
hgeParticleSystem* CoreSteadyParticles = nullptr;
hgeParticleSystem* FuseParticles = nullptr;
hgeParticleSystem* FuseHorzXPloParticles = nullptr;
hgeParticleSystem* FuseVertXPloParticles = nullptr;

// The game-mode path of the level in play; CurrentMode points here.
static std::string CurrentModePath;

// [SECTION] Helpers

namespace {

constexpr float kBtnWidth = 200, kBtnHeight = 55;

struct ButtonRow {
    const char* caption;  // key in GameStrings
    int offset;           // left edge, pixels left of the board's right reference
};
constexpr ButtonRow kButtons[3] = {{"To_Menu", 200}, {"Reset", 405}, {"Undo", 610}};

// The ten systems in the order they are made, with their preset and sprite.
struct SystemRow {
    hgeParticleSystem** system;
    const char* preset;
    hgeSprite** sprite;
};
const SystemRow kSystems[10] = {
    {&HintParticles, "Particles\\Sel_Particle.psi", &P_Hint},
    {&SelParticles, "Particles\\Sel_Particle.psi", &P_Sel},
    {&Sel2Particles, "Particles\\Sel_Particle.psi", &P_Sel2},
    {&XPloParticles, "Particles\\Explo.psi", &P_Explo},
    {&SparkParticles, "Particles\\Bomb_Spark.psi", &P_Spark},
    {&CoreParticles, "Particles\\Core.psi", &P_Core},
    {&CoreSteadyParticles, "Particles\\Sel_Particle.psi", &P_Core},
    {&FuseParticles, "Particles\\Core.psi", &P_Fuse},
    {&FuseHorzXPloParticles, "Particles\\FuseHorzXPlode.psi", &P_Fuse},
    {&FuseVertXPloParticles, "Particles\\FuseVertXPlode.psi", &P_Fuse},
};

hgeParticleManager** const kManagers[4] = {&P_Manager, &BombSparks, &CoreManager, &FuseManager};

int PlainKind() { return hge->Random_Int(1, 6); }

// A rock or explosive that may appear is kept when Random_Int(0, 100) is 50 or more: 51 times in 101.
bool KeepHalf() { return hge->Random_Int(0, 100) >= 50; }

void FillAtRandom() {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            E_Tile& cell = Elements[x][y];
            cell.Element = RandomFillElement();
            cell.PosX = float(SlotX(x));
            cell.PosY = float(SlotY(y));
            cell.MarkedForDestruction = false;
        }
}

}  // namespace

// [SECTION] Init / Free

void InitInGame() {
    FreeGame();  // a second call replaces what the first one made

    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    const bool narrow = W <= 800;
    TileSpacing = narrow ? 54 : 67;
    TileSize = narrow ? 51 : 64;
    OriginX = W / 2 - (TileSpacing * 11) / 2 - TileSpacing / 4;
    OriginY = H / 2 - (TileSpacing * 9) / 2 - TileSpacing / 2 + 5;
    if (narrow)
        OriginX -= 8;
    FallingSpeed = narrow ? 460 : 520;

    GameStrings = new hgeStringTable(LanguageTablePath("Lng_PlayField.lng").c_str());

    const int right = W / 2 + (TileSpacing * 11) / 2 + TileSpacing / 4;
    const int top = narrow ? H / 2 + (TileSpacing * 9) / 2 + TileSpacing / 8
                           : H / 2 + (TileSpacing * 9) / 2 + TileSpacing / 4 - 8;
    for (int i = 0; i < 3; ++i) {
        Btn& b = GameBtns[i];
        b = Btn{};
        b.x = float(right - kButtons[i].offset);
        // A row that would reach past the bottom edge is lifted until it fits.
        b.y = float(std::min(top, H - int(kBtnHeight)));
        b.Width = kBtnWidth;
        b.Height = kBtnHeight;
    }
    UpdateInGameCachedTexts();

    for (hgeParticleManager** m : kManagers) *m = new hgeParticleManager();
    // Four systems share one preset and two another. Each preset is read from the pack once,
    // all of them side by side: every read costs its key derivation.
    std::map<std::string, hgeParticleSystemInfo> presets;
    for (const SystemRow& s : kSystems) presets.try_emplace(s.preset);
    std::vector<const char*> files;
    for (const auto& [file, info] : presets) files.push_back(file.c_str());
    hge->Resource_ReadAhead(files.data(), int(files.size()));
    for (auto& [file, info] : presets) hgeLoadParticlePreset(file.c_str(), info);
    for (const SystemRow& s : kSystems) {
        hgeParticleSystemInfo info = presets.at(s.preset);
        info.sprite = *s.sprite;
        *s.system = new hgeParticleSystem(&info);
    }
}

void FreeGame() {
    for (const SystemRow& s : kSystems) {
        delete *s.system;
        *s.system = nullptr;
    }
    for (hgeParticleManager** m : kManagers) {
        if (!*m) continue;
        (*m)->KillAll();
        delete *m;
        *m = nullptr;
    }
    delete GameStrings;
    GameStrings = nullptr;
    for (Btn& b : GameBtns) b.BtnTxt = nullptr;
    vMove.clear();
}

void UpdateInGameCachedTexts() {
    if (!GameStrings) return;
    for (int i = 0; i < 3; ++i) GameBtns[i].BtnTxt = GameStrings->GetString(kButtons[i].caption);
}

// [SECTION] Levels

void StartGameMode(const char* Filename) {
    // A copy first: Filename may point at CurrentMode or at a setting that LoadGameMode replaces.
    std::string file = Filename ? Filename : "";
    if (IsStory) StoryCurrentPuzzlePath = file;
    CheckIfValid = false;
    Selected = false;
    // The core and fuse sparkles are left to run out.
    if (P_Manager) P_Manager->KillAll();
    if (BombSparks) BombSparks->KillAll();
    CurrentModePath = std::move(file);
    CurrentMode = CurrentModePath.c_str();
    StopVoiceFile();

    std::string path;
    LoadGameMode(GameDataPath(CurrentModePath, path) ? path.c_str() : "");

    ElementAlphas = 0;  // the board fades in
    currentState = gsInGame;

    if (!GM_HasPredefined && GM_Objective != objPuzzle) FillAtRandom();
    if (GM_Objective == objSeventhToBottom) Elements[5][0].Element = elSeventh;  // a map replaces it

    DisplayOver = false;
    DisplayingTrophy = false;
    TrophyPosX = float(hge->System_GetState(HGE_SCREENWIDTH));  // waits off the right edge

    if (GM_Objective == objPuzzle) LoadPreDefined(PuzzleMapPath(PuzzleCurrentLvl).c_str());
    if (GM_HasPredefined || GM_Objective == objPuzzle) AssignMapFromPredefined();

    if (GM_Objective == objArcade) DisplayTutWnd("M_Arcade", "M_Arcade");
    if (GM_Objective == objPuzzle && PuzzleCurrentLvl == 0) DisplayTutWnd("M_Puzzle", "M_Puzzle");

    Defeat = false;
    igs = 0;
    igs_FiveSecDelay = 0;
    MatchesMade = 0;
    SeventhMatches = 0;
    AlarmColoring = 0;
    AlarmDelay = 0;
    CentralTxtAlpha = 0;
    Timed = GM_RemainingTime > 0;
    if (Timed) RemainingTime = GM_RemainingTime;
    MultiLevelMap = GM_Objective == objArcade;
    MultiLevelMap_CurrentLevel = 1;
    TargetMatches = float(GM_TargetAmount);
    HasSelected = false;

    vMove.clear();

    // The story position, the room the file marked done and the puzzle number reach the
    // player's profile.
    SaveToProfile();
}

void AssignMapFromPredefined() {
    int k = 0;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            E_Tile& cell = Elements[x][y];
            cell.Element = Level[k++];
            cell.PosX = float(SlotX(x));
            cell.PosY = float(SlotY(y));
            cell.MarkedForDestruction = false;
        }
    vMove.clear();
}

void ClearBoard() {
    for (auto& column : Elements)
        for (E_Tile& cell : column) cell.Element = elEmpty;
}

// [SECTION] Random pieces

int RandomFillElement() {
    int c = hge->Random_Int(1, 18);
    if (c > 13) c += 3;  // 1..13 or 17..21
    if (GM_HasStopWatch) {
        c = hge->Random_Int(1, 21);  // the first draw is discarded
        if (c >= 14 && c <= 16) c = elStopWatch;
    }
    if (c == elSeventh && !GM_HasSeventh) c = PlainKind();
    if (c == elBomb) c = PlainKind();  // a random starting board never holds bombs
    if (c == elRock && !GM_HasRock) c = PlainKind();
    if (c == elCore) c = PlainKind();  // cores come only from maps
    if (!GM_HasKeysAndLock && (c == elKey || c == elLock)) c = PlainKind();
    if (c == elStopWatch && !GM_HasStopWatch) c = PlainKind();
    if (c == elFuse && !GM_HasFuse) c = PlainKind();
    if (c > elFuse && !GM_HasColorTNT) c = PlainKind();
    if (c > elFuse && GM_HasColorTNT && !KeepHalf()) c = PlainKind();
    return c;
}

int DropInElement() {
    int c = hge->Random_Int(1, 18);
    if (c > 13) c += 3;
    if (c == elSeventh && (!GM_HasSeventh || GM_Objective == objClearSeventh)) c = PlainKind();
    if (c == elBomb && !GM_HasBomb) c = PlainKind();
    if (c == elRock && (!GM_FallInRock || !KeepHalf())) c = PlainKind();
    if (c == elCore) c = PlainKind();
    if (c == elKey && !GM_HasKeysAndLock) c = PlainKind();
    if (c == elLock) c = PlainKind();
    if (c == elStopWatch && !GM_HasStopWatch) c = PlainKind();
    if (c == elFuse && !GM_HasFuse) c = PlainKind();
    if (c > elFuse && (!GM_HasColorTNT || !KeepHalf())) c = PlainKind();
    return c;
}
