// Loading and freeing the catalogue. Each picture, sprite and font is one row of a table; the
// tables are walked in the order the pictures are loaded.
#include "assets/catalogue.h"

#include <vector>

#include "app/startup.h"
#include "assets/packs.h"
#include "game/setup.h"
#include "ui/mainmenu.h"

// [SECTION] State

HTEXTURE Tex_LoadScrn = 0;
// Filled by LoadPreLoadingData, ahead of the tables, and listed in none of them, so the loops in
// LoadGameAssets and FreeGameAssets pass it by.
hgeSprite* S_LoadScrn = nullptr;

// Textures and sprites rest at 0 and null until LoadGameAssets fills them through the addresses
// stored in the tables, and FreeGameAssets puts them back to that state. Code that runs outside
// that span finds nothing to draw here.
HTEXTURE ZebLogo = 0, MyLogo = 0, GameLogo = 0;
hgeSprite *SZebLogo = nullptr, *SMyLogo = nullptr, *SGameLogo = nullptr;

// TexIlsane is a sheet of four 256 x 256 faces, two by two, and TexRavo holds two such faces in
// its top row. Ravo_Full has a texture to itself, cut at 512 x 1024.
HTEXTURE TexIlsane = 0, TexRavo = 0, TexRavoFull = 0;
hgeSprite *Ilsane_Neutral = nullptr, *Ilsane_Angry = nullptr, *Ilsane_Smiling = nullptr, *Ilsane_Surprised = nullptr;
hgeSprite *Ravo_Neutral = nullptr, *Ravo_Smiling = nullptr, *Ravo_Full = nullptr;

// One texture may serve several sprites: CursorTex also carries the StopWatch image, and ButtonTex
// the three button states. A texture can therefore go only after every sprite cut from it.
HTEXTURE CursorTex = 0, ButtonTex = 0, RightFade = 0, Bars = 0, Line = 0, Frame = 0, FrameFilled = 0,
         DecisionWnd = 0, GenericWnd = 0, StoryGUI = 0, ProfileBck = 0;
hgeSprite *CurSpr = nullptr, *CurDiamond = nullptr, *StopWatch = nullptr, *BorderFade = nullptr;
hgeSprite *Btn_Idle = nullptr, *Btn_Pressed = nullptr, *Btn_Hover = nullptr;
// SprSelectionSquare is the one sprite here without a texture: its row in kSprites has a null tex
// and a size of zero.
hgeSprite *SprLine = nullptr, *SprFrame = nullptr, *SprFrameFilled = nullptr, *SprDecisionWnd = nullptr,
          *SprGenericWnd = nullptr, *SProfileBck = nullptr, *SprSelectionSquare = nullptr, *SprStoryWnd = nullptr;
// All five come from the Bars sheet: the flares sit side by side in a 64-pixel band at the top,
// and the three 480 x 60 bars follow at y = 66, 127 and 188, a step of 61 that leaves a 1-pixel
// gap.
hgeSprite *Bar_Empty = nullptr, *Bar_Step = nullptr, *Bar_Time = nullptr, *Bar_FlareGreen = nullptr,
          *Bar_FlareBlue = nullptr;

// Created from kFonts between the two texture tables. Their pages have no texture variable here
// because each font loads its own.
hgeFont *fnt_Tny = nullptr, *fnt_Sm = nullptr, *fnt_Med = nullptr, *fnt_Big = nullptr;

// Both sheets are grids of TCell positions, three columns wide. The third column starts at
// TCell(2) = 1 + 129 * 2 = 259 and ends before 387.
HTEXTURE Trophies_0 = 0, Trophies_1 = 0;
hgeSprite *T_Arcade_0 = nullptr, *T_Arcade_1 = nullptr, *T_Arcade_2 = nullptr, *T_Combo_5 = nullptr,
          *T_Combo_10 = nullptr, *T_Combo_3 = nullptr, *EmptyTrophy = nullptr, *T_Relaxed = nullptr,
          *T_Puzzle_0 = nullptr, *T_Puzzle_1 = nullptr, *T_Puzzle_2 = nullptr, *T_Story_0 = nullptr,
          *T_Story_1 = nullptr, *T_Story_2 = nullptr, *T_Story_3 = nullptr, *T_Story_4 = nullptr;

// The still part of the picture comes in two halves that are decoded when wanted, while the water
// and the streaks are loaded at once. The water has a smaller file for narrow screens, yet its
// sprite is cut at 512 x 512 in both cases.
HTEXTURE NatureBck = 0, NatureBckNoWater_1 = 0, NatureBckNoWater_2 = 0, NatureStreaks1 = 0, NatureStreaks2 = 0,
         NatureStreaks3 = 0, NatureStreaks4 = 0;
hgeSprite *SNatureBck = nullptr, *SNatureBckNoWater_1 = nullptr, *SNatureBckNoWater_2 = nullptr,
          *SNatureStreaks1 = nullptr, *SNatureStreaks2 = nullptr, *SNatureStreaks3 = nullptr,
          *SNatureStreaks4 = nullptr;
// SSR_Screen has no row in kSprites, since its size depends on the screen width, so LoadGameAssets
// and FreeGameAssets each handle it on a line of its own.
HTEXTURE StartingRoom_1 = 0, StartingRoom_2 = 0, SR_Screen = 0, SRStreaks1 = 0;
hgeSprite *SStartingRoom_1 = nullptr, *SStartingRoom_2 = nullptr, *SSR_Screen = nullptr, *SSR_Streaks = nullptr;
// The six door textures are ordinary rows of kTexturesAfterFonts, but their sprites are made and
// deleted in separate loops. Changing the number of doors means changing both arrays, the texture
// rows and the loop that creates the sprites.
HTEXTURE Corridor_1 = 0, Corridor_2 = 0, Door[6] = {}, C_Streaks1 = 0, C_Streaks2 = 0, CorridorLock = 0;
hgeSprite *SCorridor_1 = nullptr, *SCorridor_2 = nullptr, *Doors[6] = {}, *SC_Streaks1 = nullptr,
          *SC_Streaks2 = nullptr, *SC_Lock = nullptr;
// Each room is a pair of pictures, both decoded when wanted, so twelve large images need not be
// held decoded together.
HTEXTURE Room_0_1 = 0, Room_0_2 = 0, Room_1_1 = 0, Room_1_2 = 0, Room_2_1 = 0, Room_2_2 = 0, Room_3_1 = 0,
         Room_3_2 = 0, Room_4_1 = 0, Room_4_2 = 0, Room_5_1 = 0, Room_5_2 = 0;
hgeSprite *SRoom_0_1 = nullptr, *SRoom_0_2 = nullptr, *SRoom_1_1 = nullptr, *SRoom_1_2 = nullptr,
          *SRoom_2_1 = nullptr, *SRoom_2_2 = nullptr, *SRoom_3_1 = nullptr, *SRoom_3_2 = nullptr,
          *SRoom_4_1 = nullptr, *SRoom_4_2 = nullptr, *SRoom_5_1 = nullptr, *SRoom_5_2 = nullptr;
HTEXTURE MainDoor1 = 0, MainDoor2 = 0, FinalRoom1 = 0, FinalRoom2 = 0, FRStreak1 = 0, FRStreak2 = 0;
hgeSprite *SMainDoor_1 = nullptr, *SMainDoor_2 = nullptr, *SFinalRoom_1 = nullptr, *SFinalRoom_2 = nullptr,
          *SFRStreaks1 = nullptr, *SFRStreaks2 = nullptr;

// One sheet for all the pieces, addressed by column and row through Cell. BckTile, at column 4 and
// row 1, starts at (1 + 65 * 4, 1 + 65) = (261, 66).
HTEXTURE ElementTex = 0;
hgeSprite *Orb = nullptr, *Bomb = nullptr, *Core = nullptr, *Rock = nullptr, *Trapezoid = nullptr,
          *TNT_Red = nullptr, *TNT_Yellow = nullptr, *Cube = nullptr, *Diamond = nullptr, *Key = nullptr,
          *Tile = nullptr, *BckTile = nullptr, *TNT_Green = nullptr, *Lock = nullptr, *Octa = nullptr,
          *Seventh = nullptr, *Triangle = nullptr, *Fuse = nullptr, *TNT_Blue = nullptr;

// Particle systems of the play field and the menu emit these sprites, so they must outlive those
// systems; FreeGameAssets keeps to that order.
HTEXTURE Particles = 0;
hgeSprite *P_Title = nullptr, *P_Nature = nullptr, *P_Hint = nullptr, *P_Sel = nullptr, *P_Sel2 = nullptr,
          *P_Explo = nullptr, *P_Spark = nullptr, *P_Core = nullptr, *P_Fuse = nullptr;

// One texture for each tutorial picture, not a shared sheet, so that showing one decodes only that
// one.
HTEXTURE TexT_00 = 0, TexT_01 = 0, TexT_02 = 0, TexT_03 = 0, TexT_04 = 0, TexT_05 = 0, TexT_06 = 0, TexT_07 = 0,
         TexT_08 = 0, TexT_09 = 0, TexT_10 = 0, TexT_11 = 0, TexT_12 = 0;
hgeSprite *Tut_00 = nullptr, *Tut_01 = nullptr, *Tut_02 = nullptr, *Tut_03 = nullptr, *Tut_04 = nullptr,
          *Tut_05 = nullptr, *Tut_06 = nullptr, *Tut_07 = nullptr, *Tut_08 = nullptr, *Tut_09 = nullptr,
          *Tut_10 = nullptr, *Tut_11 = nullptr, *Tut_12 = nullptr;

// [SECTION] Tables

// The packs of the second loading step, in the order they are attached.
static const char* const kGamePacks[] = {
    "Logos.pak", "Interface.pak", "Fonts.pak", "Tutorials.pak", "Trophies.pak",
    "Particles.pak", "Elements.pak", "Backdrops.pak", "Characters.pak",
};

// A row holds the address of the global handle, not its value, so the same table can serve both to
// store the handle after loading and to clear it when freeing.
struct TextureRow {
    HTEXTURE* tex;
    const char* file;
    // Null means that file is used at every width. A variant with other pixel dimensions also
    // needs its sprite cut to match, as is done for SSR_Screen.
    const char* file_800;    // the picture for screens 800 pixels wide or less, if it has one
    // Decoded only when wanted or first drawn: the backdrops' halves (wanted by the backdrops
    // while they are among the last chosen) and pictures seldom on the screen (the characters
    // of the story, the tutorial pictures, the trophy window's frame).
    bool when_wanted = false;
};

// Logos, characters, and the two interface sheets loaded before the fonts.
static const TextureRow kTexturesBeforeFonts[] = {
    {&ZebLogo, "splash_1024x768.png", nullptr},
    {&MyLogo, "OviLogo.png", nullptr},
    {&GameLogo, "GameLogo.png", nullptr},
    {&TexIlsane, "Characters\\Ilsane.jpg", nullptr, true},
    {&TexRavo, "Characters\\Ravo.jpg", nullptr, true},
    {&TexRavoFull, "Characters\\Ravo_Full.png", nullptr, true},
    {&CursorTex, "GUI\\cur.png", nullptr},
    {&ButtonTex, "GUI\\btn.png", nullptr},
};

// Everything after the fonts, in loading order.
static const TextureRow kTexturesAfterFonts[] = {
    {&RightFade, "GUI\\FadeBck.png", nullptr},
    {&Bars, "GUI\\bars.png", nullptr},
    {&Line, "GUI\\line.png", nullptr},
    {&Frame, "GUI\\Frame.png", nullptr},
    {&FrameFilled, "GUI\\FrameFilled.png", nullptr, true},
    {&DecisionWnd, "GUI\\DecisionWnd.png", nullptr},
    {&GenericWnd, "GUI\\Generic_Wnd.png", nullptr},
    {&StoryGUI, "GUI\\Story_GUI.png", nullptr},
    {&ProfileBck, "GUI\\ProfileBck.png", nullptr},
    {&Trophies_0, "Trophies\\trophies_0.png", nullptr},
    {&Trophies_1, "Trophies\\trophies_1.png", nullptr},
    {&NatureBck, "Backdrops\\Nature\\Water.png", "Backdrops\\Nature\\Water_800.png"},
    {&NatureBckNoWater_1, "Backdrops\\Nature\\Bck_NoWater_1.png", nullptr, true},
    {&NatureBckNoWater_2, "Backdrops\\Nature\\Bck_NoWater_2.png", nullptr, true},
    {&NatureStreaks1, "Backdrops\\Nature\\Streak1.png", nullptr},
    {&NatureStreaks2, "Backdrops\\Nature\\Streak2.png", nullptr},
    {&NatureStreaks3, "Backdrops\\Nature\\Streak3.png", nullptr},
    {&NatureStreaks4, "Backdrops\\Nature\\Streak4.png", nullptr},
    {&StartingRoom_1, "Backdrops\\Starting_Room\\Bck_Room_1.jpg", nullptr, true},
    {&StartingRoom_2, "Backdrops\\Starting_Room\\Bck_Room_2.jpg", nullptr, true},
    {&SR_Screen, "Backdrops\\Starting_Room\\Screen.png", "Backdrops\\Starting_Room\\Screen800.png"},
    {&SRStreaks1, "Backdrops\\Starting_Room\\Streak.png", nullptr},
    {&Corridor_1, "Backdrops\\Corridor\\Bck_Corr_1.jpg", nullptr, true},
    {&Corridor_2, "Backdrops\\Corridor\\Bck_Corr_2.jpg", nullptr, true},
    {&Door[0], "Backdrops\\Corridor\\Door0.png", nullptr},
    {&Door[1], "Backdrops\\Corridor\\Door1.png", nullptr},
    {&Door[2], "Backdrops\\Corridor\\Door2.png", nullptr},
    {&Door[3], "Backdrops\\Corridor\\Door3.png", nullptr},
    {&Door[4], "Backdrops\\Corridor\\Door4.png", nullptr},
    {&Door[5], "Backdrops\\Corridor\\Door5.png", nullptr},
    {&C_Streaks1, "Backdrops\\Corridor\\Streak1.png", nullptr},
    {&C_Streaks2, "Backdrops\\Corridor\\Streak2.png", nullptr},
    {&CorridorLock, "Backdrops\\Corridor\\Lock.png", nullptr},
    {&Room_0_1, "Backdrops\\Room_0\\Room_0_1.jpg", nullptr, true},
    {&Room_0_2, "Backdrops\\Room_0\\Room_0_2.jpg", nullptr, true},
    {&Room_1_1, "Backdrops\\Room_1\\Room_1_1.jpg", nullptr, true},
    {&Room_1_2, "Backdrops\\Room_1\\Room_1_2.jpg", nullptr, true},
    {&Room_2_1, "Backdrops\\Room_2\\Room_2_1.jpg", nullptr, true},
    {&Room_2_2, "Backdrops\\Room_2\\Room_2_2.jpg", nullptr, true},
    {&Room_3_1, "Backdrops\\Room_3\\Room_3_1.jpg", nullptr, true},
    {&Room_3_2, "Backdrops\\Room_3\\Room_3_2.jpg", nullptr, true},
    {&Room_4_1, "Backdrops\\Room_4\\Room_4_1.jpg", nullptr, true},
    {&Room_4_2, "Backdrops\\Room_4\\Room_4_2.jpg", nullptr, true},
    {&Room_5_1, "Backdrops\\Room_5\\Room_5_1.jpg", nullptr, true},
    {&Room_5_2, "Backdrops\\Room_5\\Room_5_2.jpg", nullptr, true},
    {&MainDoor1, "Backdrops\\MainDoor\\MainDoor_1.jpg", nullptr, true},
    {&MainDoor2, "Backdrops\\MainDoor\\MainDoor_2.jpg", nullptr, true},
    {&FinalRoom1, "Backdrops\\FinalRoom\\FinalRoom_1.jpg", nullptr, true},
    {&FinalRoom2, "Backdrops\\FinalRoom\\FinalRoom_2.jpg", nullptr, true},
    {&FRStreak1, "Backdrops\\FinalRoom\\Streak1.png", nullptr},
    {&FRStreak2, "Backdrops\\FinalRoom\\Streak2.png", nullptr},
    {&ElementTex, "elements.png", nullptr},
    {&Particles, "Particles\\particles.png", nullptr},
    {&TexT_00, "Tutorials\\Tut_00.png", nullptr, true},
    {&TexT_01, "Tutorials\\Tut_01.png", nullptr, true},
    {&TexT_02, "Tutorials\\Tut_02.png", nullptr, true},
    {&TexT_03, "Tutorials\\Tut_03.png", nullptr, true},
    {&TexT_04, "Tutorials\\Tut_04.png", nullptr, true},
    {&TexT_05, "Tutorials\\Tut_05.png", nullptr, true},
    {&TexT_06, "Tutorials\\Tut_06.png", nullptr, true},
    {&TexT_07, "Tutorials\\Tut_07.png", nullptr, true},
    {&TexT_08, "Tutorials\\Tut_08.png", nullptr, true},
    {&TexT_09, "Tutorials\\Tut_09.png", nullptr, true},
    {&TexT_10, "Tutorials\\Tut_10.png", nullptr, true},
    {&TexT_11, "Tutorials\\Tut_11.png", nullptr, true},
    {&TexT_12, "Tutorials\\Tut_12.png", nullptr, true},
};

// The font and its page are two separate reads, and both names are needed before the font is
// built, because the page is otherwise known only from inside the font file.
struct FontRow {
    hgeFont** font;
    const char* file;
    const char* page;  // the picture the file names, read ahead with it
};

// Adding a font takes one row here: the read-ahead, the creation and the deletion all walk this
// table.
static const FontRow kFonts[] = {
    {&fnt_Tny, "Fonts\\Brv_Font_Tny.fnt", "Fonts\\Brv_Font_Tny_0.png"},
    {&fnt_Sm, "Fonts\\Brv_Font.fnt", "Fonts\\Brv_Font_0.png"},
    {&fnt_Med, "Fonts\\Brv_Font_Med.fnt", "Fonts\\Brv_Font_Med_0.png"},
    {&fnt_Big, "Fonts\\Brv_Font_Big.fnt", "Fonts\\Brv_Font_Big_0.png"},
};

// A sprite cut from a texture; a hot spot and a blend value only where they differ from the
// defaults (top-left corner, alpha blending).
struct SpriteRow {
    // Address of the global that owns the sprite: LoadGameAssets stores a new object there and
    // FreeGameAssets deletes it.
    hgeSprite** sprite;
    // The address is followed only when the sprite is built, since the handle behind it is still 0
    // when this table is initialised.
    HTEXTURE* tex;  // null: the untextured quad
    // The rectangle inside the texture, in pixels from its top-left corner.
    float x, y, w, h;
    // The point of the sprite that lands on the drawing position, in pixels from the sprite's own
    // corner. With 32, 32 a 64 x 64 piece drawn at (100, 100) covers 68 to 132 both ways.
    float hot_x = 0, hot_y = 0;
    // A row that passes 0 does not get the default: 0 differs from BLEND_DEFAULT and is applied.
    // In HGE's flags it stands for additive blending, which several particle images use.
    int blend = BLEND_DEFAULT;
};

// Pieces: 64 x 64 cells with a 1-pixel border and gaps, hot spot at the centre.
static constexpr float Cell(int i) { return float(1 + 65 * i); }

// Trophy sheets: 128 x 128 cells with a 1-pixel border and gaps.
static constexpr float TCell(int i) { return float(1 + 129 * i); }

// The texture named by a row must also be listed in one of the texture tables, or the sprite is
// built on a handle of 0. Rows may stand in any order, as all textures are loaded before the first
// sprite is made.
static const SpriteRow kSprites[] = {
    // Logos
    {&SZebLogo, &ZebLogo, 0, 0, 512, 512},
    {&SMyLogo, &MyLogo, 0, 0, 512, 512},
    {&SGameLogo, &GameLogo, 0, 0, 512, 512},
    // Characters
    {&Ilsane_Neutral, &TexIlsane, 256, 0, 256, 256},
    {&Ilsane_Angry, &TexIlsane, 0, 0, 256, 256},
    {&Ilsane_Smiling, &TexIlsane, 0, 256, 256, 256},
    {&Ilsane_Surprised, &TexIlsane, 256, 256, 256, 256},
    {&Ravo_Neutral, &TexRavo, 0, 0, 256, 256},
    {&Ravo_Smiling, &TexRavo, 256, 0, 256, 256},
    {&Ravo_Full, &TexRavoFull, 0, 0, 512, 1024},
    // Interface
    {&CurSpr, &CursorTex, 1, 1, 64, 64},
    {&CurDiamond, &CursorTex, 66, 1, 64, 64},
    {&StopWatch, &CursorTex, 131, 1, 64, 64, 32, 32},
    {&BorderFade, &RightFade, 0, 0, 128, 128},
    {&Btn_Idle, &ButtonTex, 1, 1, 256, 64},
    {&Btn_Pressed, &ButtonTex, 1, 66, 256, 64},
    {&Btn_Hover, &ButtonTex, 1, 131, 256, 64},
    {&SprLine, &Line, 0, 0, 512, 32},
    {&SprFrame, &Frame, 0, 0, 1024, 1024},
    {&SprFrameFilled, &FrameFilled, 0, 0, 1024, 1024},
    {&SprDecisionWnd, &DecisionWnd, 0, 0, 512, 512},
    {&SprGenericWnd, &GenericWnd, 0, 0, 512, 512},
    {&SProfileBck, &ProfileBck, 0, 0, 128, 128},
    {&SprSelectionSquare, nullptr, 0, 0, 0, 0},
    {&SprStoryWnd, &StoryGUI, 0, 0, 1024, 256},
    {&Bar_Empty, &Bars, 1, 66, 480, 60},
    {&Bar_Step, &Bars, 1, 127, 480, 60},
    {&Bar_Time, &Bars, 1, 188, 480, 60},
    {&Bar_FlareGreen, &Bars, 1, 1, 64, 64, 32, 32},
    {&Bar_FlareBlue, &Bars, 66, 1, 64, 64, 32, 32},
    // Trophies
    {&T_Arcade_0, &Trophies_0, TCell(0), TCell(0), 128, 128},
    {&T_Arcade_1, &Trophies_0, TCell(1), TCell(0), 128, 128},
    {&T_Arcade_2, &Trophies_0, TCell(2), TCell(0), 128, 128},
    {&T_Combo_5, &Trophies_0, TCell(0), TCell(1), 128, 128},
    {&T_Combo_10, &Trophies_0, TCell(1), TCell(1), 128, 128},
    {&T_Combo_3, &Trophies_0, TCell(2), TCell(1), 128, 128},
    {&EmptyTrophy, &Trophies_0, TCell(0), TCell(2), 128, 128},
    {&T_Relaxed, &Trophies_0, TCell(1), TCell(2), 128, 128},
    {&T_Puzzle_0, &Trophies_1, TCell(0), TCell(0), 128, 128},
    {&T_Puzzle_1, &Trophies_1, TCell(1), TCell(0), 128, 128},
    {&T_Puzzle_2, &Trophies_1, TCell(2), TCell(0), 128, 128},
    {&T_Story_0, &Trophies_1, TCell(0), TCell(1), 128, 128},
    {&T_Story_1, &Trophies_1, TCell(1), TCell(1), 128, 128},
    {&T_Story_2, &Trophies_1, TCell(2), TCell(1), 128, 128},
    {&T_Story_3, &Trophies_1, TCell(0), TCell(2), 128, 128},
    {&T_Story_4, &Trophies_1, TCell(1), TCell(2), 128, 128},
    // Backdrops (SSR_Screen is cut by the screen width, below)
    {&SNatureBck, &NatureBck, 0, 0, 512, 512},
    {&SNatureBckNoWater_1, &NatureBckNoWater_1, 0, 0, 1024, 1024},
    {&SNatureBckNoWater_2, &NatureBckNoWater_2, 0, 0, 1024, 1024},
    {&SNatureStreaks1, &NatureStreaks1, 0, 0, 256, 256},
    {&SNatureStreaks2, &NatureStreaks2, 0, 0, 256, 256},
    {&SNatureStreaks3, &NatureStreaks3, 0, 0, 256, 256},
    {&SNatureStreaks4, &NatureStreaks4, 0, 0, 256, 256},
    {&SStartingRoom_1, &StartingRoom_1, 0, 0, 1024, 1024},
    {&SStartingRoom_2, &StartingRoom_2, 0, 0, 1024, 1024},
    {&SSR_Streaks, &SRStreaks1, 0, 0, 256, 256},
    {&SCorridor_1, &Corridor_1, 0, 0, 1024, 1024},
    {&SCorridor_2, &Corridor_2, 0, 0, 1024, 1024},
    {&SC_Streaks1, &C_Streaks1, 0, 0, 256, 256},
    {&SC_Streaks2, &C_Streaks2, 0, 0, 256, 256},
    {&SC_Lock, &CorridorLock, 0, 0, 128, 32},
    {&SRoom_0_1, &Room_0_1, 0, 0, 1024, 1024},
    {&SRoom_0_2, &Room_0_2, 0, 0, 1024, 1024},
    {&SRoom_1_1, &Room_1_1, 0, 0, 1024, 1024},
    {&SRoom_1_2, &Room_1_2, 0, 0, 1024, 1024},
    {&SRoom_2_1, &Room_2_1, 0, 0, 1024, 1024},
    {&SRoom_2_2, &Room_2_2, 0, 0, 1024, 1024},
    {&SRoom_3_1, &Room_3_1, 0, 0, 1024, 1024},
    {&SRoom_3_2, &Room_3_2, 0, 0, 1024, 1024},
    {&SRoom_4_1, &Room_4_1, 0, 0, 1024, 1024},
    {&SRoom_4_2, &Room_4_2, 0, 0, 1024, 1024},
    {&SRoom_5_1, &Room_5_1, 0, 0, 1024, 1024},
    {&SRoom_5_2, &Room_5_2, 0, 0, 1024, 1024},
    {&SMainDoor_1, &MainDoor1, 0, 0, 1024, 1024},
    {&SMainDoor_2, &MainDoor2, 0, 0, 1024, 1024},
    {&SFinalRoom_1, &FinalRoom1, 0, 0, 1024, 1024},
    {&SFinalRoom_2, &FinalRoom2, 0, 0, 1024, 1024},
    {&SFRStreaks1, &FRStreak1, 0, 0, 256, 256},
    {&SFRStreaks2, &FRStreak2, 0, 0, 256, 256},
    // Board pieces
    {&Orb, &ElementTex, Cell(0), Cell(0), 64, 64, 32, 32},
    {&Bomb, &ElementTex, Cell(1), Cell(0), 64, 64, 32, 32},
    {&Core, &ElementTex, Cell(2), Cell(0), 64, 64, 32, 32},
    {&Rock, &ElementTex, Cell(3), Cell(0), 64, 64, 32, 32},
    {&Trapezoid, &ElementTex, Cell(4), Cell(0), 64, 64, 32, 32},
    {&TNT_Red, &ElementTex, Cell(5), Cell(0), 64, 64, 32, 32},
    {&TNT_Yellow, &ElementTex, Cell(6), Cell(0), 64, 64, 32, 32},
    {&Cube, &ElementTex, Cell(0), Cell(1), 64, 64, 32, 32},
    {&Diamond, &ElementTex, Cell(1), Cell(1), 64, 64, 32, 32},
    {&Key, &ElementTex, Cell(2), Cell(1), 64, 64, 32, 32},
    {&Tile, &ElementTex, Cell(3), Cell(1), 64, 64, 32, 32},
    {&BckTile, &ElementTex, Cell(4), Cell(1), 64, 64, 32, 32},
    {&TNT_Green, &ElementTex, Cell(5), Cell(1), 64, 64, 32, 32},
    {&Lock, &ElementTex, Cell(0), Cell(2), 64, 64, 32, 32},
    {&Octa, &ElementTex, Cell(1), Cell(2), 64, 64, 32, 32},
    {&Seventh, &ElementTex, Cell(2), Cell(2), 64, 64, 32, 32},
    {&Triangle, &ElementTex, Cell(3), Cell(2), 64, 64, 32, 32},
    {&Fuse, &ElementTex, Cell(4), Cell(2), 64, 64, 32, 32},
    {&TNT_Blue, &ElementTex, Cell(5), Cell(2), 64, 64, 32, 32},
    // Particle images
    {&P_Title, &Particles, 1, 1, 128, 128, 64, 64},
    {&P_Nature, &Particles, 130, 34, 32, 32, 16, 16},
    {&P_Hint, &Particles, 1, 163, 32, 32, 16, 16, 0},
    {&P_Sel, &Particles, 34, 130, 32, 32, 16, 16, 0},
    {&P_Sel2, &Particles, 34, 163, 32, 32, 16, 16, 0},
    {&P_Explo, &Particles, 163, 34, 64, 64, 32, 32, 0},
    {&P_Spark, &Particles, 163, 1, 32, 32, 16, 16},
    {&P_Core, &Particles, 1, 130, 32, 32, 16, 16, 0},
    {&P_Fuse, &Particles, 67, 130, 32, 32, 16, 16, 0},
    // Tutorial pictures
    {&Tut_00, &TexT_00, 0, 0, 256, 256},
    {&Tut_01, &TexT_01, 0, 0, 256, 256},
    {&Tut_02, &TexT_02, 0, 0, 256, 256},
    {&Tut_03, &TexT_03, 0, 0, 256, 256},
    {&Tut_04, &TexT_04, 0, 0, 256, 256},
    {&Tut_05, &TexT_05, 0, 0, 256, 256},
    {&Tut_06, &TexT_06, 0, 0, 256, 256},
    {&Tut_07, &TexT_07, 0, 0, 256, 256},
    {&Tut_08, &TexT_08, 0, 0, 256, 256},
    {&Tut_09, &TexT_09, 0, 0, 256, 256},
    {&Tut_10, &TexT_10, 0, 0, 256, 256},
    {&Tut_11, &TexT_11, 0, 0, 256, 256},
    {&Tut_12, &TexT_12, 0, 0, 256, 256},
};

// [SECTION] Helpers

template <class T> static void DeleteAndNull(T*& p) {
    // Takes the pointer by reference so that the global itself is cleared, not a copy. Deleting
    // null does nothing in C++, so a sprite or font that was never created, or is already gone,
    // passes through unharmed.
    delete p;
    p = nullptr;
}

// A handle of 0 means not loaded and is skipped. Clearing it afterwards keeps a second call from
// freeing the same texture twice.
static void FreeTexture(HTEXTURE& tex) {
    if (tex) hge->Texture_Free(tex);
    tex = 0;
}

// Loads a table's pictures at once (decoded side by side), choosing the 800-pixel variants;
// those loaded when wanted only by their sizes.
template <size_t N> static void LoadTextures(const TextureRow (&rows)[N], bool narrow) {
    // Two passes over the same rows: first those to be decoded now, then those decoded when
    // wanted. The table's order holds within each pass, not across the two. The first table's 8
    // rows split into 5 and 3.
    for (bool when_wanted : {false, true}) {
        // N is the whole table's length, so the arrays have room even if every row falls into one
        // pass; only the first n entries are filled and read.
        const char* names[N];
        // Entry i of names, out and to belongs to the same row, which is how a handle finds its
        // way back to the right global.
        HTEXTURE out[N];
        HTEXTURE* to[N];
        int n = 0;
        for (const TextureRow& r : rows) {
            // Each row matches exactly one of the two passes, so none is loaded twice or left out.
            if (r.when_wanted != when_wanted) continue;
            // The condition reads as (narrow && file_800), so a row without a variant falls back
            // to file. At 800 pixels NatureBck takes Water_800.png, at 1024 Water.png, and Line
            // takes line.png at both.
            names[n] = narrow && r.file_800 ? r.file_800 : r.file;
            to[n++] = r.tex;
        }
        // A table may have no rows of one kind; the engine is then not called with an empty list.
        if (n == 0) continue;
        // Both calls fill out with handles straight away, so the sprites can be built without
        // knowing which kind of texture they use.
        if (when_wanted) hge->Texture_LoadWhenWanted(names, n, out);
        else hge->Texture_LoadMany(names, n, out);
        // The globals are written only once the whole batch has returned, through the addresses
        // gathered above.
        for (int i = 0; i < n; ++i) *to[i] = out[i];
    }
}

// [SECTION] Init / Free

void LoadPreLoadingData() {
    // The pack comes first because the picture is then looked up by name. Only this small pack is
    // needed, so the loading picture is ready before the large ones are attached.
    AttachGamePack("PreLoad.pak");
    // A size of 0 tells HGE that the first argument is a file name and not a block of memory;
    // false asks for no mipmaps.
    Tex_LoadScrn = hge->Texture_Load("LoadingScrn.png", 0, false);
    // The sprite takes the handle at construction, so the texture must already be loaded.
    S_LoadScrn = new hgeSprite(Tex_LoadScrn, 0, 0, 512, 512);
}

// The steps depend on each other: packs before the files in them, textures before the sprites
// built on their handles. The globals are overwritten without a look at their old contents, so a
// second load must come after FreeGameAssets.
void LoadGameAssets() {
    // All packs are attached before the first picture is read, because the texture tables draw on
    // several of them in turn.
    for (const char* pack : kGamePacks) {
        // Logged before the attempt, so if attaching stops the program, the last such line names
        // the pack concerned.
        hge->System_Log("Loading Asset Package: '%s'", pack);
        AttachGamePack(pack);
    }
    // Exactly 800 counts as narrow. The flag picks the picture files and later the size of
    // SSR_Screen, and both uses must share it to stay in step.
    const bool narrow = hge->System_GetState(HGE_SCREENWIDTH) <= 800;

    // Only this table and the fonts come before the bulk of the pictures; a row moved between the
    // two tables changes when it is loaded, but nothing in how it is freed.
    LoadTextures(kTexturesBeforeFonts, narrow);
    // A font reads its file, then its page: eight reads from the packs, read side by side.
    std::vector<const char*> font_files;
    // Gives file, page, file, page and so on, the order in which the loop below asks for them.
    for (const FontRow& f : kFonts) font_files.insert(font_files.end(), {f.file, f.page});
    // Must come before the fonts are constructed, otherwise each of them would read its two files
    // by itself, one after the other.
    hge->Resource_ReadAhead(font_files.data(), int(font_files.size()));
    // The global owns the font. The page is not passed on, since the constructor finds its name in
    // the font file; false means no mipmaps.
    for (const FontRow& f : kFonts) *f.font = new hgeFont(f.file, false);
    LoadTextures(kTexturesAfterFonts, narrow);
    // The menu opens on the lake, whose halves are decoded when they are wanted: from here on,
    // beside the rest of the load. Wanted only when the load chooses the backdrop, at its end,
    // their decode would not be done by the first frames, which would wait for it.
    for (HTEXTURE half : {NatureBckNoWater_1, NatureBckNoWater_2})
        if (half) hge->Texture_Want(half, true);

    // Runs after both texture tables, as a sprite keeps the handle it is given and would not
    // notice one stored later. A null tex becomes handle 0, an untextured quad.
    for (const SpriteRow& s : kSprites) {
        *s.sprite = new hgeSprite(s.tex ? *s.tex : 0, s.x, s.y, s.w, s.h);
        // Either coordinate alone is enough to set the hot spot; only 0, 0 is left out, being what
        // a new sprite already has.
        if (s.hot_x != 0 || s.hot_y != 0) (*s.sprite)->SetHotSpot(s.hot_x, s.hot_y);
        // Rows that keep BLEND_DEFAULT need no call, because a new sprite starts with it.
        if (s.blend != BLEND_DEFAULT) (*s.sprite)->SetBlendMode(s.blend);
    }
    // Follows the file chosen for SR_Screen: Screen800.png is cut at 128 x 128, Screen.png at 256
    // x 256. Changing the limit or a picture's size in one place only would cut the wrong area.
    const float screen = narrow ? 128.0f : 256.0f;
    SSR_Screen = new hgeSprite(SR_Screen, 0, 0, screen, screen);
    // Door[i] was filled by its row in kTexturesAfterFonts, so index i means the same door in both
    // arrays.
    for (int i = 0; i < 6; ++i) Doors[i] = new hgeSprite(Door[i], 0, 0, 512, 512);
}

// Takes things down in the reverse of their dependence: the users of the sprites, then sprites and
// fonts, then textures, then the packs.
void FreeGameAssets() {
    // Freeing textures and packs goes through hge, so without an engine nothing is touched and the
    // globals keep their values.
    if (!hge) return;
    // The play field and the menu go first: their particle systems emit the sprites below.
    FreeGame();
    FreeMainMenu();
    // Before the textures, so that no sprite is left holding the handle of a freed one. Each
    // pointer ends as null, ready for another load.
    for (const SpriteRow& s : kSprites) DeleteAndNull(*s.sprite);
    // Made outside kSprites, so the loop above does not reach it; the doors are in the same
    // position.
    DeleteAndNull(SSR_Screen);
    // The reference matters: with a plain pointer as loop variable the sprites would be deleted,
    // but Doors would still hold their old addresses.
    for (hgeSprite*& d : Doors) DeleteAndNull(d);
    // An HGE font frees its page texture in its destructor, which is why the pages appear in no
    // texture table.
    for (const FontRow& f : kFonts) DeleteAndNull(*f.font);
    for (const TextureRow& t : kTexturesBeforeFonts) FreeTexture(*t.tex);
    // A picture that was never decoded still has a handle, so the rows loaded when wanted are
    // freed just like the others.
    for (const TextureRow& t : kTexturesAfterFonts) FreeTexture(*t.tex);
    // Removes every attached pack, not only those in kGamePacks, so any later load has to attach
    // its packs again first.
    hge->Resource_RemoveAllPacks();
}
