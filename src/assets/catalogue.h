// The asset catalogue: every texture, sprite and font of the game, loaded once from the
// resource packs and released at shutdown. Other modules borrow them by these names and set
// colour and blend mode right before each use. A picture that cannot be loaded leaves its
// texture 0; the sprites cut from it still exist and draw as untextured quads.
#pragma once

#include "engine/hge.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"

// Attaches "Images\PreLoad.pak" and makes the loading picture. Called by start-up before the
// frame loop runs.
void LoadPreLoadingData();
// Attaches the other nine packs (one log line each, written before the pack is attached) and
// makes every texture, sprite and font. Called once, in the frame that ends the loading screen;
// the screen width then chooses the 800-pixel variants of three pictures for good.
void LoadGameAssets();
// Frees the play field and the menu, then every sprite, font and texture of LoadGameAssets,
// then detaches the packs. Safe when nothing was loaded.
void FreeGameAssets();

// [SECTION] Pre-loading (lives until the process ends)
extern HTEXTURE Tex_LoadScrn;
extern hgeSprite* S_LoadScrn;   // the loading picture, 512 x 512, drawn over 800 x 600

// [SECTION] Logos
extern HTEXTURE ZebLogo, MyLogo, GameLogo;
extern hgeSprite *SZebLogo, *SMyLogo, *SGameLogo;

// [SECTION] Characters
extern HTEXTURE TexIlsane, TexRavo, TexRavoFull;
extern hgeSprite *Ilsane_Neutral, *Ilsane_Angry, *Ilsane_Smiling, *Ilsane_Surprised;
extern hgeSprite *Ravo_Neutral, *Ravo_Smiling, *Ravo_Full;

// [SECTION] Interface
extern HTEXTURE CursorTex, ButtonTex, RightFade, Bars, Line, Frame, FrameFilled, DecisionWnd, GenericWnd,
    StoryGUI, ProfileBck;
extern hgeSprite* CurSpr;        // the arrow
extern hgeSprite* CurDiamond;    // the diamond over the arrow, tinted with the cursor colour
extern hgeSprite* StopWatch;     // the stop-watch piece, hot spot at its centre
extern hgeSprite* BorderFade;
extern hgeSprite *Btn_Idle, *Btn_Pressed, *Btn_Hover;
extern hgeSprite *SprLine, *SprFrame, *SprFrameFilled, *SprDecisionWnd, *SprGenericWnd, *SProfileBck;
extern hgeSprite* SprSelectionSquare;  // untextured, tinted and stretched as a row highlight
extern hgeSprite* SprStoryWnd;
extern hgeSprite *Bar_Empty, *Bar_Step, *Bar_Time, *Bar_FlareGreen, *Bar_FlareBlue;

// [SECTION] Fonts
extern hgeFont *fnt_Tny, *fnt_Sm, *fnt_Med, *fnt_Big;

// [SECTION] Trophies
extern HTEXTURE Trophies_0, Trophies_1;
extern hgeSprite *T_Arcade_0, *T_Arcade_1, *T_Arcade_2, *T_Combo_5, *T_Combo_10, *T_Combo_3, *EmptyTrophy,
    *T_Relaxed, *T_Puzzle_0, *T_Puzzle_1, *T_Puzzle_2, *T_Story_0, *T_Story_1, *T_Story_2, *T_Story_3,
    *T_Story_4;

// [SECTION] Backdrops
extern HTEXTURE NatureBck, NatureBckNoWater_1, NatureBckNoWater_2, NatureStreaks1, NatureStreaks2,
    NatureStreaks3, NatureStreaks4;
extern hgeSprite *SNatureBck, *SNatureBckNoWater_1, *SNatureBckNoWater_2, *SNatureStreaks1, *SNatureStreaks2,
    *SNatureStreaks3, *SNatureStreaks4;
extern HTEXTURE StartingRoom_1, StartingRoom_2, SR_Screen, SRStreaks1;
extern hgeSprite *SStartingRoom_1, *SStartingRoom_2, *SSR_Screen, *SSR_Streaks;
extern HTEXTURE Corridor_1, Corridor_2, Door[6], C_Streaks1, C_Streaks2, CorridorLock;
extern hgeSprite *SCorridor_1, *SCorridor_2, *Doors[6], *SC_Streaks1, *SC_Streaks2, *SC_Lock;
extern HTEXTURE Room_0_1, Room_0_2, Room_1_1, Room_1_2, Room_2_1, Room_2_2, Room_3_1, Room_3_2, Room_4_1,
    Room_4_2, Room_5_1, Room_5_2;
extern hgeSprite *SRoom_0_1, *SRoom_0_2, *SRoom_1_1, *SRoom_1_2, *SRoom_2_1, *SRoom_2_2, *SRoom_3_1,
    *SRoom_3_2, *SRoom_4_1, *SRoom_4_2, *SRoom_5_1, *SRoom_5_2;
extern HTEXTURE MainDoor1, MainDoor2, FinalRoom1, FinalRoom2, FRStreak1, FRStreak2;
extern hgeSprite *SMainDoor_1, *SMainDoor_2, *SFinalRoom_1, *SFinalRoom_2, *SFRStreaks1, *SFRStreaks2;

// [SECTION] Board pieces (64 x 64, hot spot at the centre)
extern HTEXTURE ElementTex;
extern hgeSprite *Orb, *Bomb, *Core, *Rock, *Trapezoid, *TNT_Red, *TNT_Yellow, *Cube, *Diamond, *Key, *Tile,
    *BckTile, *TNT_Green, *Lock, *Octa, *Seventh, *Triangle, *Fuse, *TNT_Blue;

// [SECTION] Particle images
extern HTEXTURE Particles;
extern hgeSprite *P_Title, *P_Nature, *P_Hint, *P_Sel, *P_Sel2, *P_Explo, *P_Spark, *P_Core, *P_Fuse;

// [SECTION] Tutorial pictures (256 x 256)
extern HTEXTURE TexT_00, TexT_01, TexT_02, TexT_03, TexT_04, TexT_05, TexT_06, TexT_07, TexT_08, TexT_09,
    TexT_10, TexT_11, TexT_12;
extern hgeSprite *Tut_00, *Tut_01, *Tut_02, *Tut_03, *Tut_04, *Tut_05, *Tut_06, *Tut_07, *Tut_08, *Tut_09,
    *Tut_10, *Tut_11, *Tut_12;
