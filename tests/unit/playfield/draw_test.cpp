// The play field's drawing: what DrawGame draws, where, in which colour and in which order, on
// the wide and the narrow layout. The catalogue's sprites and fonts are stand-ins without
// textures; every draw call is recorded instead of rendered (draw_seams.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "draw_seams.h"
#include "fixture.h"
#include "game/board.h"
#include "game/draw.h"
#include "game/gamemode.h"
#include "game/setup.h"

namespace {

// Size handed to SetScreen. The play field picks its layout from it, so a test states one of these
// sizes together with the coordinates it expects there.
struct Screen {
    int w, h;
};
// kWidest uses the wide layout too, but off centre from kWide: coordinates move by (1280 - 1024) /
// 2 = 128 across and (720 - 768) / 2 = -24 down. A time bar at (202, 25) on kWide is thus expected
// at (330, 1).
constexpr Screen kWide{1024, 768}, kNarrow{800, 600}, kWidest{1280, 720};

// Texture handle 0 is enough because rendering is recorded, but the region still counts: the
// recorder reads its width back through GetTextureRect. The caller owns the sprite.
hgeSprite* MakeSprite(float x, float y, float w, float h) { return new hgeSprite(0, x, y, w, h); }

// Every sprite and font DrawGame borrows, as stand-ins; the bars with their sheet regions.
struct StandIns {
    // Addresses of the catalogue's globals, not their values, so that Make can fill them and Free
    // can clear them. Bar_Empty, Bar_Step and Bar_Time are left out because the bar tests rely on
    // their 480 pixel wide regions.
    std::vector<hgeSprite**> sprites = {
        &BckTile, &Tile,      &Cube,      &Orb,      &Triangle,   &Octa,    &Trapezoid,  &Diamond,
        &Seventh, &Bomb,      &Rock,      &Core,     &Key,        &Lock,    &StopWatch,  &Fuse,
        &TNT_Red, &TNT_Green, &TNT_Blue,  &TNT_Yellow, &SprFrame, &Btn_Idle, &Btn_Hover, &Btn_Pressed,
        &SprGenericWnd, &Bar_FlareGreen, &Bar_FlareBlue};
    std::vector<hgeFont**> fonts = {&fnt_Sm, &fnt_Med, &fnt_Big};
    // Not a catalogue global: a test that wants the pop-up points TrophyDisplay at it, and Free
    // deletes it.
    hgeSprite* trophy = nullptr;

    // Overwrites the globals without deleting what they held, so each call needs a Free before the
    // next one. The fonts need no glyphs, since the recorder answers GetStringWidth itself.
    void Make() {
        for (hgeSprite** s : sprites) *s = MakeSprite(0, 0, 64, 64);
        Bar_Empty = MakeSprite(1, 66, 480, 60);
        Bar_Step = MakeSprite(1, 127, 480, 60);
        Bar_Time = MakeSprite(1, 188, 480, 60);
        for (hgeFont** f : fonts) *f = new hgeFont("Fonts\\Missing.fnt");
        trophy = MakeSprite(0, 0, 128, 128);
    }
    void Free() {
        for (hgeSprite** s : sprites) {
            delete *s;
            *s = nullptr;
        }
        for (hgeSprite** s : {&Bar_Empty, &Bar_Step, &Bar_Time}) {
            delete *s;
            *s = nullptr;
        }
        for (hgeFont** f : fonts) {
            delete *f;
            *f = nullptr;
        }
        delete trophy;
        trophy = nullptr;
    }
};

// Built on the first call and shared by the tests of this program, so the engine starts once; each
// SetUp sets the screen size and level state again.
fixture::Engine& SharedEngine() {
    static fixture::Engine engine(1024, 768);
    return engine;
}

class DrawGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::hge = SharedEngine().hge;
        art_.Make();
        SetScreen(kWide);
        ResetLevel();
    }
    void TearDown() override {
        FreeGame();
        art_.Free();
    }

    // The size is set before InitInGame so that the initialisation sees it. Pieces keep the
    // positions they had, so a test that checks them calls ResetLevel afterwards, which reads
    // SlotX and SlotY anew.
    void SetScreen(Screen s) {
        ::hge->System_SetState(HGE_SCREENWIDTH, s.w);
        ::hge->System_SetState(HGE_SCREENHEIGHT, s.h);
        InitInGame();
    }

    // A full board of cubes at rest, nothing else shown, everything opaque.
    static void ResetLevel() {
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                // A fresh E_Tile clears whatever an earlier case left in the cell before the code
                // and the place are filled in.
                Elements[x][y] = E_Tile{};
                Elements[x][y].Element = elCube;
                Elements[x][y].PosX = float(SlotX(x));
                Elements[x][y].PosY = float(SlotY(y));
                Bck_TileElements[x][y] = 0;
            }
        // With this objective and no timer, neither bar and no level number is expected; tests
        // switch on just what they look at.
        GM_HasBck = false;
        GM_Objective = objClearRocks;
        GM_RemainingTime = GM_TimeMultiplier = 0;
        GM_TargetAmount = 0;
        Timed = MultiLevelMap = false;
        // This level counts from 1 while PuzzleCurrentLvl counts from 0, so both stand for a first
        // level here.
        MultiLevelMap_CurrentLevel = 1;
        PuzzleCurrentLvl = 0;
        RemainingTime = 0;
        MatchesMade = TargetMatches = 0;
        SeventhMatches = 0;
        AlarmColoring = 0;
        ElementAlphas = 1;
        // Flag and pointer are cleared together: TrophyDisplay may still hold the trophy of an
        // earlier test, which Free has deleted.
        DisplayingTrophy = false;
        TrophyDisplay = nullptr;
        CentralTxt = "";
        CentralTxtAlpha = 0;
    }

    // Clears the record first, so the result holds exactly one frame. It is a copy, so a later
    // Draw leaves an earlier result alone.
    static std::vector<DrawCall> Draw() {
        g_draws.clear();
        DrawGame();
        return g_draws;
    }
    // Matches by address and keeps the drawing order. An object with two uses yields both:
    // StopWatch is a piece and the time bar's icon, fnt_Sm draws captions and, on the narrow
    // layout, the level number.
    static std::vector<DrawCall> Of(const std::vector<DrawCall>& calls, const void* object) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.object == object) out.push_back(c);
        return out;
    }

    StandIns art_;
};

// Takes the parts in reading order and passes them on with alpha first, as ARGB wants them.
DWORD Rgba(int r, int g, int b, int a) { return ARGB(a, r, g, b); }

// A macro, so that a failure names the line of the test that used it. The do-while makes it one
// statement. Plain Sprite calls are recorded with x2 and y2 as 0, so they compare against 0 there.
#define EXPECT_RECT(call, X1, Y1, X2, Y2)        \
    do {                                         \
        EXPECT_FLOAT_EQ((call).x1, float(X1));   \
        EXPECT_FLOAT_EQ((call).y1, float(Y1));   \
        EXPECT_FLOAT_EQ((call).x2, float(X2));   \
        EXPECT_FLOAT_EQ((call).y2, float(Y2));   \
    } while (0)

// [SECTION] The board

struct Expected {
    // The part of a DrawCall the board test compares; x2 and y2 stay 0 for a Sprite call.
    DrawCall::Kind kind;
    const void* object;
    float x1, y1, x2, y2;
};

// Builds the whole expected list of board draws first, then compares it with the start of the
// recorded frame, so order, kind, object and place are checked in one pass.
TEST_F(DrawGameTest, AllTilesComeBeforeAllPiecesAndEachPieceIsDrawnWhereItIs) {
    struct Case {
        Screen screen;
        bool narrow;
        bool has_bck;  // the level's background layer is on
    };
    for (const Case& c : {Case{kWide, false, true}, Case{kNarrow, true, true}, Case{kWidest, false, false}}) {
        SCOPED_TRACE(c.screen.w);
        SetScreen(c.screen);
        ResetLevel();
        GM_HasBck = c.has_bck;
        // Every code, those without a sprite too (14 to 16, and values a map may hold).
        const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 99, -3};
        // Runs parallel to codes: the entry at an index is the sprite for the code at that index,
        // and null means that nothing is drawn. Index 17 is code 17, the Fuse; the last two nulls
        // belong to 99 and -3. Both arrays must change together.
        hgeSprite* const sprites[] = {nullptr, Cube, Orb, Triangle, Octa, Trapezoid, Diamond, Seventh,
                                      Bomb, Rock, Core, Key, Lock, StopWatch, nullptr, nullptr, nullptr, Fuse,
                                      TNT_Red, TNT_Green, TNT_Blue, TNT_Yellow, nullptr, nullptr};
        const int n = int(std::size(codes));
        // The codes are dealt out in a cycle: 99 cells and 24 codes make four full rounds and
        // three cells more, so each code occurs at least four times.
        int k = 0;
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) Elements[x][y].Element = codes[k++ % n];
        Elements[3][4].PosX += 30;  // gliding sideways
        Elements[3][4].PosY -= 12;
        // Two different counts, because any value above 0 has to give the same background tile.
        // With has_bck off the same two cells must show the ordinary tile.
        Bck_TileElements[2][5] = 1;
        Bck_TileElements[7][0] = 4;

        // Every tile first, then every piece, each pass cell by cell: the piece gliding out of
        // (3, 4) lies above the tiles of both cells it covers.
        std::vector<Expected> want;
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                const float sx = float(SlotX(x)), sy = float(SlotY(y));
                const bool bck = c.has_bck && Bck_TileElements[x][y] > 0;
                // The narrow layout stretches both tile kinds to 51 x 51, reaching 20 left of and
                // above the slot and 31 right and below. The wide one stretches just the
                // background tile, to 68 x 68, and renders the ordinary tile at its own size on
                // the slot.
                if (c.narrow)
                    want.push_back({DrawCall::Stretch, bck ? BckTile : Tile, sx - 20, sy - 20, sx + 31, sy + 31});
                else if (bck)
                    want.push_back({DrawCall::Stretch, BckTile, sx - 34, sy - 34, sx + 34, sy + 34});
                else
                    want.push_back({DrawCall::Sprite, Tile, sx, sy, 0, 0});
            }
        // Restarts the cycle. This loop must visit the cells in the same order as the one that
        // dealt the codes, or sprites and cells no longer match.
        k = 0;
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                // Pieces are expected at PosX and PosY, not at the slot: the one in (3, 4) must
                // appear 30 right of and 12 above the tile under it.
                const E_Tile& cell = Elements[x][y];
                hgeSprite* piece = sprites[k++ % n];
                if (!piece) continue;
                if (c.narrow)
                    want.push_back({DrawCall::Stretch, piece, cell.PosX - 20, cell.PosY - 20, cell.PosX + 31,
                                    cell.PosY + 31});
                else
                    want.push_back({DrawCall::Sprite, piece, cell.PosX, cell.PosY, 0, 0});
            }

        std::vector<DrawCall> calls = Draw();
        // The frame, buttons and captions follow the board, so the record may be longer than the
        // list. Stopping when it is shorter keeps the loop below within bounds.
        ASSERT_GE(calls.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            // One missing or extra draw shifts all that follow, so the test stops at the first
            // wrong object instead of reporting each later one.
            ASSERT_EQ(calls[i].object, want[i].object);
            EXPECT_EQ(calls[i].kind, want[i].kind);
            EXPECT_RECT(calls[i], want[i].x1, want[i].y1, want[i].x2, want[i].y2);
        }
        // Nothing else of the board follows.
        for (size_t i = want.size(); i < calls.size(); ++i)
            EXPECT_TRUE(calls[i].object != Tile && calls[i].object != BckTile && calls[i].object != Cube);
    }
}

TEST_F(DrawGameTest, FrameSurroundsTheBoardOnBothLayouts) {
    struct Case {
        Screen screen;
        float x1, y1, x2, y2;
    };
    // 1024 x 768: origin (128, 55); 800 x 600: origin (82, 35), the frame 8 in.
    for (const Case& c : {Case{kWide, 128, 55, 903, 695}, Case{kNarrow, 90, 43, 706, 551}}) {
        SetScreen(c.screen);
        // The narrow frame starts at 82 + 8 = 90 and 35 + 8 = 43. ResetLevel isn't called after
        // the switch of screen, as the pieces' places don't matter here.
        std::vector<DrawCall> frame = Of(Draw(), SprFrame);
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_RECT(frame[0], c.x1, c.y1, c.x2, c.y2);
    }
}

// [SECTION] Fading

TEST_F(DrawGameTest, TheBoardFadesWithElementAlphasAndTheEffectsDoNot) {
    // At 0 the board must still be drawn, only with alpha 0, since the same number of draws is
    // expected for both values.
    for (float alpha : {0.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        ResetLevel();
        ElementAlphas = alpha;
        GM_Objective = objArcade;
        MultiLevelMap = Timed = true;
        GM_RemainingTime = RemainingTime = 60;
        // 7 of 20 fills 300 * 7 / 20 = 105 pixels of the target bar, short of its end, so the glow
        // is drawn and counted. The time bar is full at 60 of 60 and has none.
        GM_TargetAmount = 20;
        TargetMatches = 20;
        MatchesMade = 7;
        DisplayingTrophy = true;
        TrophyDisplay = art_.trophy;
        TrophyPosX = 896;
        CentralTxt = "Next level!";
        CentralTxtAlpha = 0.8f;

        // Rounded to the nearest step: 0.5 * 255 + 0.5 = 128, and 0 stays 0. GETA keeps the alpha
        // alone, so tints don't disturb the comparison.
        const DWORD faded = GETA(Rgba(0, 0, 0, int(alpha * 255 + 0.5f)));
        int board = 0;
        for (const DrawCall& c : Draw()) {
            // The recorder stores colour 0 for particle systems and managers, which says nothing
            // about their fading.
            if (c.kind == DrawCall::System || c.kind == DrawCall::Manager) continue;
            // The pop-up stays opaque, and the message follows its own CentralTxtAlpha: 0.8 * 255
            // = 204. What remains belongs to the board and is counted, 209 draws in all; the
            // arcade contributes one button with its caption.
            if (c.object == SprGenericWnd || c.object == art_.trophy)
                EXPECT_EQ(GETA(c.colour), 255u);
            else if (c.object == fnt_Big)
                EXPECT_EQ(GETA(c.colour), 204u);
            else {
                EXPECT_EQ(GETA(c.colour), faded) << "draw " << board;
                ++board;
            }
        }
        // Tiles and pieces, frame, button and caption, the full time bar (empty, fill, icon), the
        // target bar (empty, fill, glow), level and number.
        EXPECT_EQ(board, 99 * 2 + 1 + 2 + 3 + 3 + 2);
    }
}

// [SECTION] Buttons

TEST_F(DrawGameTest, ResetAndUndoShowOnlyWhereTheLevelCanBeReplayed) {
    for (int objective = 0; objective <= 11; ++objective) {
        SCOPED_TRACE(objective);
        GM_Objective = objective;
        // The six objectives that leave only the menu button, written as numbers so that the test
        // doesn't lean on the rule it checks. For 2 to 6 and 9 all three buttons are expected.
        const bool all = objective != 0 && objective != 1 && objective != 7 && objective != 8 && objective != 10 &&
                         objective != 11;
        // Set on each pass, also where the second button is hidden: a hidden button must draw no
        // hover sprite even though it is pointed at.
        GameBtns[1].PointedAt = true;
        std::vector<DrawCall> calls = Draw();
        std::vector<DrawCall> idle = Of(calls, Btn_Idle), hover = Of(calls, Btn_Hover);
        // On the wide screen the level number is in fnt_Med, so the small font yields captions
        // alone, in button order.
        std::vector<DrawCall> captions = Of(calls, fnt_Sm);
        ASSERT_EQ(idle.size(), all ? 2u : 1u);
        ASSERT_EQ(hover.size(), all ? 1u : 0u);
        ASSERT_EQ(captions.size(), all ? 3u : 1u);
        const Btn& menu = GameBtns[0];
        EXPECT_RECT(idle[0], menu.x, menu.y, menu.x + 200, menu.y + 55);
        // The caption is centred on the 200 wide button, and its top lies 14 above the middle of
        // the 55 high one: 27.5 - 14 = 13.5 below the button's top.
        EXPECT_FLOAT_EQ(captions[0].x1, menu.x + 100);
        EXPECT_FLOAT_EQ(captions[0].y1, menu.y + 27.5f - 14);
        EXPECT_EQ(captions[0].align & HGETEXT_HORZMASK, HGETEXT_CENTER);
        EXPECT_EQ(captions[0].colour, Rgba(214, 163, 56, 255));  // gold
        if (all) {
            const Btn& reset = GameBtns[1];
            EXPECT_RECT(hover[0], reset.x, reset.y, reset.x + 200, reset.y + 55);
            EXPECT_EQ(captions[1].colour, Rgba(255, 252, 120, 255));  // light yellow: pointed at
        }
    }
}

// [SECTION] Bars

TEST_F(DrawGameTest, TimeBarShowsTheShareOfTheLevelsTimeLeft) {
    struct Case {
        Screen screen;
        // The full time is start + per_level * (level - 1), and the length is 300 * left / full.
        // In the arcade case 60 + 10 * 2 = 80 seconds, 40 are left, and the bar is 150 long.
        float start, per_level;  // GM_RemainingTime, GM_TimeMultiplier
        int level;               // MultiLevelMap_CurrentLevel
        // The alarm takes green and blue out of the tint: 0 leaves white, 0.5 gives 128 for both,
        // 1 gives pure red. A time left just below 0 must give length 0, not a negative one.
        float left, alarm;       // RemainingTime, AlarmColoring
        float bx, by, length;
        DWORD tint;
    };
    const Case cases[] = {
        {kWide, 12, 0, 1, 6, 0, 202, 25, 150, Rgba(255, 255, 255, 255)},
        {kWide, 60, 10, 3, 40, 0, 202, 25, 150, Rgba(255, 255, 255, 255)},  // arcade level 3 started with 80 s
        {kWide, 12, 0, 1, 12, 1, 202, 25, 300, Rgba(255, 0, 0, 255)},       // full, and the alarm struck
        {kNarrow, 30, 0, 1, 3, 0.5f, 90, 12, 30, Rgba(255, 128, 128, 255)},
        {kWidest, 30, 0, 1, -0.01f, 0, 330, 1, 0, Rgba(255, 255, 255, 255)},  // run out: empty, no glow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        SetScreen(c.screen);
        ResetLevel();
        Timed = true;
        GM_RemainingTime = c.start;
        GM_TimeMultiplier = c.per_level;
        MultiLevelMap_CurrentLevel = c.level;
        RemainingTime = c.left;
        AlarmColoring = c.alarm;

        std::vector<DrawCall> calls = Draw();
        std::vector<DrawCall> empty = Of(calls, Bar_Empty), fill = Of(calls, Bar_Time);
        // The board holds cubes only, so a StopWatch draw can only be the bar's icon.
        std::vector<DrawCall> flare = Of(calls, Bar_FlareGreen), watch = Of(calls, StopWatch);
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_RECT(empty[0], c.bx, c.by, c.bx + 300, c.by + 32);
        EXPECT_EQ(empty[0].colour, c.tint);
        if (c.length > 0) {
            ASSERT_EQ(fill.size(), 1u);
            EXPECT_RECT(fill[0], c.bx, c.by, c.bx + c.length, c.by + 32);
            // The fill is cut, not squeezed: the region shrinks with the bar. For length 150 it is
            // 480 * 150 / 300 = 240 wide, which keeps the picture's scale.
            EXPECT_FLOAT_EQ(fill[0].tex_w, 480 * c.length / 300);
            EXPECT_EQ(fill[0].colour, c.tint);
        } else {
            EXPECT_TRUE(fill.empty());
        }
        // The glow is left out for an empty bar and within 5 pixels of a full one. It is a 96 x 96
        // square centred on the end of the fill: at (202, 25) with length 150 it spans 304 to 400
        // and -7 to 89.
        if (c.length > 0 && c.length < 295) {
            ASSERT_EQ(flare.size(), 1u);
            EXPECT_RECT(flare[0], c.bx + c.length - 48, c.by - 32, c.bx + c.length + 48, c.by + 64);
            EXPECT_EQ(flare[0].blend, 0);  // additive
        } else {
            EXPECT_TRUE(flare.empty());
        }
        ASSERT_EQ(watch.size(), 1u);
        // The icon is 32 x 32 and ends 2 pixels left of the bar.
        EXPECT_RECT(watch[0], c.bx - 34, c.by - 2, c.bx - 2, c.by + 30);
        EXPECT_EQ(watch[0].colour, c.tint);
        // The shared sprites are left as the catalogue made them.
        float x, y, w, h;
        // The fill is drawn with a cut region and the glow with another blend mode, both on shared
        // sprites. A width still at 240 or a blend still at 0 after the frame would show here.
        Bar_Time->GetTextureRect(&x, &y, &w, &h);
        EXPECT_FLOAT_EQ(w, 480);
        EXPECT_EQ(Bar_FlareGreen->GetBlendMode(), BLEND_DEFAULT);
    }
}

// The length is 300 * reached / target, held at 300. The bar sits 320 right of the time bar: 522
// against 202 on the wide layout, 410 against 90 on the narrow one.
TEST_F(DrawGameTest, TargetBarShowsTheShareOfTheTargetReached) {
    struct Case {
        Screen screen;
        int objective;
        float made;
        // In the sevenths case MatchesMade is 20 against a target of 10, which would fill the bar;
        // only SeventhMatches, 5 of 10, gives the expected 150.
        int sevenths;
        float target;
        float bx, by, length;
    };
    const Case cases[] = {
        {kWide, objMatchTarget, 10, 0, 20, 522, 25, 150},
        {kWide, objMatchTarget, 25, 0, 20, 522, 25, 300},     // beyond the target: full, no glow
        {kWide, objCollectSeventh, 20, 5, 10, 522, 25, 150},  // counts the sevenths
        {kNarrow, objArcade, 0, 0, 12, 410, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        SetScreen(c.screen);
        ResetLevel();
        GM_Objective = c.objective;
        GM_TargetAmount = int(c.target);
        TargetMatches = c.target;
        MatchesMade = c.made;
        SeventhMatches = c.sevenths;

        std::vector<DrawCall> calls = Draw();
        std::vector<DrawCall> empty = Of(calls, Bar_Empty), fill = Of(calls, Bar_Step);
        std::vector<DrawCall> flare = Of(calls, Bar_FlareBlue);
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_RECT(empty[0], c.bx, c.by, c.bx + 300, c.by + 32);
        // With nothing reached the empty bar is still drawn, but without fill or glow.
        ASSERT_EQ(fill.size(), c.length > 0 ? 1u : 0u);
        if (c.length > 0) {
            EXPECT_RECT(fill[0], c.bx, c.by, c.bx + c.length, c.by + 32);
            EXPECT_FLOAT_EQ(fill[0].tex_w, 480 * c.length / 300);
        }
        ASSERT_EQ(flare.size(), c.length > 0 && c.length < 295 ? 1u : 0u);
        if (!flare.empty()) {
            EXPECT_FLOAT_EQ(flare[0].x1, c.bx + c.length - 48);
        }
    }
}

TEST_F(DrawGameTest, NoTimerAndNoTargetShowNoBars) {
    for (const void* bar : std::initializer_list<const void*>{Bar_Empty, Bar_Time, Bar_Step, Bar_FlareGreen,
                                                              Bar_FlareBlue})
        EXPECT_TRUE(Of(Draw(), bar).empty());
    // The stop watch appears only as a piece then.
    ResetLevel();
    Elements[0][0].Element = elStopWatch;
    std::vector<DrawCall> watch = Of(Draw(), StopWatch);
    ASSERT_EQ(watch.size(), 1u);
    // The kind tells the two uses apart: on the wide layout a piece is a plain Sprite call, while
    // the bar's icon is stretched.
    EXPECT_EQ(watch[0].kind, DrawCall::Sprite);
}

// [SECTION] Level number, effects, pop-up, message

TEST_F(DrawGameTest, LevelNumberOfTheArcadeAndThePuzzles) {
    struct Case {
        Screen screen;
        int objective;
        int level;  // MultiLevelMap_CurrentLevel, or PuzzleCurrentLvl for the puzzles
        // Address of the font global, because the layout decides the font: fnt_Med on the wide
        // one, fnt_Sm on the narrow one.
        const hgeFont* const* font;
        float lx, ly;
        const char* number;
    };
    const Case cases[] = {
        {kWide, objArcade, 4, &fnt_Med, 166, 707, "4"},
        {kNarrow, objArcade, 2, &fnt_Sm, 121, 561, "2"},
        {kWidest, objPuzzle, 9, &fnt_Med, 294, 683, "10"},
        {kNarrow, objPuzzle, 0, &fnt_Sm, 400, 12, "1"},  // clear of the three buttons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SetScreen(c.screen);
        ResetLevel();
        GM_Objective = c.objective;
        // Only the arcade runs as a multi-level map; the puzzles keep their own counter, which
        // starts at 0, so 9 is shown as "10".
        MultiLevelMap = c.objective == objArcade;
        (c.objective == objArcade ? MultiLevelMap_CurrentLevel : PuzzleCurrentLvl) = c.level;
        std::vector<DrawCall> text = Of(Draw(), *c.font);
        // Button captions are in the small font too; the level's two texts come after them.
        ASSERT_GE(text.size(), 2u);
        const DrawCall& label = text[text.size() - 2];
        const DrawCall& number = text.back();
        // Compared with the string table rather than a literal, so the test holds whatever text
        // the table has for the label.
        EXPECT_EQ(label.text, GameStrings->GetString("Level"));
        EXPECT_FLOAT_EQ(label.x1, c.lx);
        EXPECT_FLOAT_EQ(label.y1, c.ly);
        EXPECT_EQ(number.text, c.number);
        // The number is centred 10 pixels before the label's end. The recorder reports 10 pixels
        // per byte, so a label of five bytes at 166 would put it at 166 + 50 - 10 = 206.
        EXPECT_FLOAT_EQ(number.x1, c.lx + kTestGlyphWidth * float(label.text.size()) - 10);
        EXPECT_FLOAT_EQ(number.y1, c.ly);
        EXPECT_EQ(number.align & HGETEXT_HORZMASK, HGETEXT_CENTER);
    }
    ResetLevel();
    GM_Objective = objMatchTarget;
    EXPECT_TRUE(Of(Draw(), fnt_Med).empty());
}

TEST_F(DrawGameTest, EffectsPopUpAndMessageLieOverTheBoardInTheirOrder) {
    Timed = true;
    GM_RemainingTime = RemainingTime = 30;
    DisplayingTrophy = true;
    TrophyDisplay = art_.trophy;
    TrophyPosX = 1024 - 128;  // fully in
    CentralTxt = "No more moves!";
    CentralTxtAlpha = 1;

    std::vector<DrawCall> calls = Draw();
    // The expected order of the effects from bottom to top. Comparing whole lists also catches one
    // drawn twice or left out.
    const std::vector<const void*> effects = {HintParticles, SelParticles, Sel2Particles, P_Manager,
                                              CoreSteadyParticles, BombSparks, CoreManager, FuseManager};
    std::vector<const void*> drawn;
    // Starts past the end so that the first effect found becomes the minimum.
    size_t first_effect = calls.size(), last_effect = 0;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == DrawCall::System || calls[i].kind == DrawCall::Manager) {
            drawn.push_back(calls[i].object);
            first_effect = std::min(first_effect, i);
            last_effect = i;
        }
    EXPECT_EQ(drawn, effects);
    // Three draws after index last_effect make the size last_effect + 4. This also keeps the three
    // indices below within bounds.
    ASSERT_EQ(calls.size(), last_effect + 4);  // the pop-up's window and trophy, then the message
    EXPECT_EQ(calls[first_effect - 1].object, StopWatch);  // after the bars

    const DrawCall& window = calls[last_effect + 1];
    const DrawCall& trophy = calls[last_effect + 2];
    const DrawCall& message = calls[last_effect + 3];
    EXPECT_EQ(window.object, SprGenericWnd);
    // The window is 256 x 256 with its upper and right halves off the screen, leaving 128 x 128 in
    // the top right corner. The trophy is shrunk to 96 x 96 inside that, from TrophyPosX + 24 =
    // 920 and 8 from the top.
    EXPECT_RECT(window, 896, -128, 1152, 128);
    EXPECT_EQ(trophy.object, art_.trophy);
    EXPECT_RECT(trophy, 920, 8, 1016, 104);
    EXPECT_EQ(message.object, fnt_Big);
    EXPECT_EQ(message.text, "No more moves!");
    // Half of 1024, and 24 above half of 768.
    EXPECT_FLOAT_EQ(message.x1, 512);
    EXPECT_FLOAT_EQ(message.y1, 360);
    EXPECT_EQ(message.align & HGETEXT_HORZMASK, HGETEXT_CENTER);

    // Trophy pointer and text stay set, so this shows that the flag alone hides the pop-up and
    // alpha 0 alone drops the message.
    DisplayingTrophy = false;
    CentralTxtAlpha = 0;
    calls = Draw();
    EXPECT_TRUE(Of(calls, SprGenericWnd).empty());
    EXPECT_TRUE(Of(calls, fnt_Big).empty());
}

}  // namespace
