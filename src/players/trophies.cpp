// The trophies: the rules that award them during play, and the trophy window over the main
// menu with a name and a hint for the trophy under the pointer. The profile store loads and
// saves the flags.
#include "players/trophies.h"

#include <string>
#include <vector>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"
#include "game/board.h"
#include "lang/language.h"
#include "players/profiles.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"

// [SECTION] State

bool UnlockedCombo[3] = {};
bool UnlockedArcade[3] = {};
bool UnlockedPuzzle[3] = {};
bool UnlockedStory[6] = {};
bool UnlockedRelaxed = false;

float WndTX = 0, WndTY = 0, WndTTargetY = 0;
bool IsTrophiesActive = false;
// Together with IsTrophiesActive this gives the window's state: both true is shown or sliding in,
// only this one true is sliding out, both false is parked and not drawn.
bool WasTrActive = false;
// Owned here: InitTrophies replaces the table and FreeTrophies deletes it. While it is null, Text
// falls back to the bare key.
hgeStringTable* TrophiesStrings = nullptr;

static const float kSlidePxPerS = 1350.0f;
static const int kTrophySound = 5;

// [SECTION] The rules

static int HotSpotsDone() {
    int n = 0;
    for (bool done : HotSpotProgress) n += done;
    return n;
}

// Matches part anywhere in the current puzzle's path, case included, and fails outside story mode
// whatever path is still stored.
static bool InStoryAt(const char* part) {
    return IsStory && StoryCurrentPuzzlePath.find(part) != std::string::npos;
}

struct TrophyRule {
    bool* flag;
    // The address of the global sprite pointer, not its value: it is read only when the trophy is
    // won, so the table can be built before the sprite is loaded.
    hgeSprite** sprite;
    bool (*holds)();
};

// In the order they are tested; the last one won in a check is the one the pop-up shows.
static const TrophyRule kRules[] = {
    {&UnlockedCombo[0], &T_Combo_3, [] { return MatchesMadeSinceUserInteraction > 4; }},
    {&UnlockedCombo[1], &T_Combo_5, [] { return MatchesMadeSinceUserInteraction > 9; }},
    {&UnlockedCombo[2], &T_Combo_10, [] { return MatchesMadeSinceUserInteraction > 19; }},
    {&UnlockedArcade[0], &T_Arcade_0, [] { return MultiLevelMap_CurrentLevel > 3; }},
    {&UnlockedArcade[1], &T_Arcade_1, [] { return MultiLevelMap_CurrentLevel > 7; }},
    {&UnlockedArcade[2], &T_Arcade_2, [] { return MultiLevelMap_CurrentLevel > 11; }},
    {&UnlockedPuzzle[0], &T_Puzzle_0, [] { return PuzzleCurrentLvl > 8; }},
    {&UnlockedPuzzle[1], &T_Puzzle_1, [] { return PuzzleCurrentLvl > 23; }},
    {&UnlockedPuzzle[2], &T_Puzzle_2, [] { return PuzzleCurrentLvl == 49; }},
    {&UnlockedStory[0], &T_Story_0, [] { return InStoryAt("Puzzle2.bgm"); }},
    {&UnlockedStory[1], &T_Story_1, [] { return InStoryAt("Room_"); }},
    {&UnlockedStory[2], &T_Story_2, [] { return IsStory && HotSpotsDone() == 3; }},
    {&UnlockedStory[3], &T_Story_3, [] { return IsStory && HotSpotsDone() == 6; }},
    {&UnlockedStory[4], &T_Story_4, [] { return InStoryAt("Final_13.bgm"); }},
};

// Tests each trophy not yet won, so one is announced a single time. Several can fall in one pass:
// with a count of 10 and no combo flag set, the first two combo rules both hold, the sound is
// requested twice and T_Combo_5 is left in TrophyDisplay.
void CheckTrophyConditions() {
    for (const TrophyRule& r : kRules) {
        if (*r.flag || !r.holds()) continue;
        *r.flag = true;
        PlayGameSound(kTrophySound);
        TrophyDisplay = *r.sprite;
        DisplayingTrophy = true;
    }
    // Comes after the loop so that one save takes in all the flags won in this pass; it runs even
    // when none was.
    SaveToProfile();
}

// [SECTION] Init / Display / Hide / Free

void InitTrophies() {
    WndTY = float(hge->System_GetState(HGE_SCREENHEIGHT));
    WasTrActive = IsTrophiesActive = false;
    delete TrophiesStrings;
    TrophiesStrings = new hgeStringTable(LanguageTablePath("Lng_Trophies.lng").c_str());
    // The arrays decay to pointers in this list and lose their length, hence the fixed 3; a group
    // of another size needs its own loop.
    for (bool* group : {UnlockedCombo, UnlockedArcade, UnlockedPuzzle})
        for (int i = 0; i < 3; ++i) group[i] = false;
    for (bool& f : UnlockedStory) f = false;
}

void DisplayTrophies() {
    const int W = hge->System_GetState(HGE_SCREENWIDTH), H = hge->System_GetState(HGE_SCREENHEIGHT);
    // Each showing starts from the bottom edge, even when the window was still sliding out.
    WndTY = float(H);
    WndTX = float(W / 2 - 350);
    WndTTargetY = float(H / 2 - 280);
    WasTrActive = IsTrophiesActive = true;
    // At 800x600 the target is 600 / 2 - 280 = 20, then -2 after this step, so the window's top
    // edge rests just above the screen.
    if (W <= 800) WndTTargetY -= 22;  // the narrow layout keeps the Back button clear
}

// WasTrActive stays true, which keeps DrawTrophies drawing while ProgressTrophies slides the
// window out.
void HideTrophies() { IsTrophiesActive = false; }

void FreeTrophies() {
    delete TrophiesStrings;
    TrophiesStrings = nullptr;
}

// [SECTION] Progress

void ProgressTrophies(float DeltaT) {
    const float H = float(hge->System_GetState(HGE_SCREENHEIGHT));
    // Slides out until the top edge reaches the screen's height. The second test sees the position
    // just moved, so the slide ends and drawing stops in the same frame.
    if (WasTrActive && !IsTrophiesActive) {
        if (WndTY < H) WndTY += kSlidePxPerS * DeltaT;
        if (WndTY >= H) {
            WasTrActive = false;
            WndTY = H;
        }
    }
    // On a 1080-high screen wider than 800 the window travels from 1080 to 260, 820 pixels in
    // about 0.6 s. The clamp keeps a long frame from carrying it past its target.
    if (IsTrophiesActive && WndTY > WndTTargetY) {
        WndTY -= kSlidePxPerS * DeltaT;
        if (WndTY < WndTTargetY) WndTY = WndTTargetY;
    }
}

// [SECTION] Draw

namespace {

// One trophy's place in the window: top-left offset and the side of its square.
struct Place {
    bool* flag;
    hgeSprite** sprite;
    float x, y, size;
};

// A group of three: its hover area, where its label goes, and its texts.
struct Group {
    // The first of three flags, in the same order as labels and hints: labels[i] names trophy i
    // and hints[i] tells of winning it. group_label stands in while the first is not won.
    bool* flags;
    float x1, y1, x2, y2, label_x, label_y;
    const char* group_label;
    const char* labels[3];
    const char* hints[3];
};

const Group kGroups[] = {
    {UnlockedCombo, 32, 260, 202, 400, 133, 420, "T_Combo", {"Combo_0", "Combo_1", "Combo_2"},
     {"Combo_0_Descript", "Combo_1_Descript", "Combo_2_Descript"}},
    {UnlockedArcade, 288, 58, 458, 198, 388, 215, "T_Arcade", {"Arcade_0", "Arcade_1", "Arcade_2"},
     {"Arcade_0_Descript", "Arcade_1_Descript", "Arcade_2_Descript"}},
    {UnlockedPuzzle, 288, 260, 458, 400, 388, 420, "T_Puzzle", {"Puzzle_0", "Puzzle_1", "Puzzle_2"},
     {"Puzzle_0_Descript", "Puzzle_1_Descript", "Puzzle_2_Descript"}},
};

// The story trophies' texts skip the number 2.
const char* const kStoryLabels[5] = {"Story_0", "Story_1", "Story_3", "Story_4", "Story_5"};
const char* const kStoryHints[5] = {"Story_0_Descript", "Story_1_Descript", "Story_3_Descript",
                                    "Story_4_Descript", "Story_5_Descript"};

const char* Text(const char* key) { return TrophiesStrings ? TrophiesStrings->GetString(key) : key; }

// The bounds are strict, so a point exactly on an edge is outside.
bool Inside(float px, float py, float x1, float y1, float x2, float y2) {
    return px > x1 && px < x2 && py > y1 && py < y2;
}

}  // namespace

// Works from the flags and the given point alone and draws nothing. The hover areas do not
// overlap, so the pointer is in one at most.
void TrophyTextsAt(float px, float py, std::vector<TrophyLabel>& labels, const char*& hint) {
    labels.clear();
    hint = nullptr;
    if (Inside(px, py, 58, 58, 186, 186)) {
        labels.push_back({UnlockedRelaxed ? "Relaxed" : "T_Relaxed", 122, 198, HGETEXT_CENTER});
        if (!UnlockedRelaxed) hint = "Relaxed_Descript";
    }
    for (const Group& g : kGroups) {
        if (!Inside(px, py, g.x1, g.y1, g.x2, g.y2)) continue;
        // With flags {true, true, false} only the third test holds, giving labels[1] and hints[2]:
        // the best trophy won and the way to the next. With all three won the hint stays null.
        const bool* f = g.flags;
        // Each test that holds adds its label; the last hint stays.
        if (!f[0]) {
            labels.push_back({g.group_label, g.label_x, g.label_y, HGETEXT_CENTER});
            hint = g.hints[0];
        }
        if (f[0] && !f[1]) {
            labels.push_back({g.labels[0], g.label_x, g.label_y, HGETEXT_CENTER});
            hint = g.hints[1];
        }
        if (f[1] && !f[2]) {
            labels.push_back({g.labels[1], g.label_x, g.label_y, HGETEXT_CENTER});
            hint = g.hints[2];
        }
        if (f[2]) labels.push_back({g.labels[2], g.label_x, g.label_y, HGETEXT_CENTER});
    }
    for (int k = 0; k < 5; ++k) {
        // Squares of 64 at a step of 72 leave gaps of 8 where nothing shows; k = 2 covers 202 to
        // 266. These numbers must agree with the story rows of places in DrawTrophies.
        const float y = 58 + 72.0f * k;
        if (!Inside(px, py, 560, y, 624, y + 64)) continue;
        labels.push_back({kStoryLabels[k], 656, 432, HGETEXT_RIGHT});
        if (!UnlockedStory[k]) hint = kStoryHints[k];
    }
}

void DrawTrophies() {
    if (!IsTrophiesActive && !WasTrActive) return;  // parked below the screen
    float px = 0, py = 0;
    hge->Input_GetMousePos(&px, &py);
    px -= 10;
    py -= 3;

    if (SprFrameFilled) {
        SprFrameFilled->SetColor(0xFFFFFFFF);
        SprFrameFilled->RenderStretch(WndTX, WndTY, WndTX + 700, WndTY + 560);
    }

    // Offsets from the window's corner. The hover areas in kGroups and TrophyTextsAt are separate
    // numbers, so moving a trophy means changing both.
    const Place places[] = {
        {&UnlockedRelaxed, &T_Relaxed, 58, 58, 128},
        {&UnlockedCombo[0], &T_Combo_3, 32, 335, 64},
        {&UnlockedCombo[1], &T_Combo_5, 147, 320, 96},
        {&UnlockedCombo[2], &T_Combo_10, 58, 260, 128},
        {&UnlockedArcade[0], &T_Arcade_0, 288, 133, 64},
        {&UnlockedArcade[1], &T_Arcade_1, 403, 118, 96},
        {&UnlockedArcade[2], &T_Arcade_2, 314, 58, 128},
        {&UnlockedPuzzle[0], &T_Puzzle_0, 288, 335, 64},
        {&UnlockedPuzzle[1], &T_Puzzle_1, 403, 320, 96},
        {&UnlockedPuzzle[2], &T_Puzzle_2, 314, 260, 128},
        {&UnlockedStory[0], &T_Story_0, 560, 58, 64},
        {&UnlockedStory[1], &T_Story_1, 560, 130, 64},
        {&UnlockedStory[2], &T_Story_2, 560, 202, 64},
        {&UnlockedStory[3], &T_Story_3, 560, 274, 64},
        {&UnlockedStory[4], &T_Story_4, 560, 346, 64},
    };
    for (const Place& p : places) {
        // A trophy not yet won shows the shared empty sprite, stretched to the place's size like
        // the others.
        hgeSprite* s = *p.flag ? *p.sprite : EmptyTrophy;
        if (!s) continue;
        s->SetColor(0xFFFFFFFF);
        // A 128 place draws the sprite at its own size; smaller places scale it to their square.
        if (p.size == 128) s->Render(WndTX + p.x, WndTY + p.y);
        else s->RenderStretch(WndTX + p.x, WndTY + p.y, WndTX + p.x + p.size, WndTY + p.y + p.size);
    }

    std::vector<TrophyLabel> labels;
    const char* hint = nullptr;
    // Taking off the window's corner makes the hover areas follow the window while it slides.
    TrophyTextsAt(px - WndTX, py - WndTY, labels, hint);
    if (fnt_Med) {
        fnt_Med->SetColor(0xFFFFFFFF);
        for (const TrophyLabel& l : labels) fnt_Med->Render(WndTX + l.x, WndTY + l.y, l.align, Text(l.key));
    }

    if (SprLine) {
        SprLine->SetColor(0xFFFFFFFF);
        SprLine->Render(WndTX + 94, WndTY + 487);
    }
    if (fnt_Med) fnt_Med->Render(WndTX + 350, WndTY + 505, HGETEXT_CENTER, hint ? Text(hint) : " ");
}
