// Every image of the game: file, size, painter and seed; and the sprites cut from them.
// The costly backdrops come first so the workers finish together.
#include "catalogue.h"

namespace art {

// Keeps two read-only tables that tie the painters to the pictures the game uses. A row of the
// first gives a file's path, pixel size, drawing function, seed and variant; a row of the second
// names a rectangle in one of those files. The second is partly derived from the first, so asking
// for sprites also builds the asset list. Each table is built on the first call and then shared by
// reference, and the contact sheets walk both: assets to load the files, sprites to cut them.
const std::vector<Asset>& Assets() {
  // The meaning of the last number depends on the painter. DrawRoomHalf gets room and half in one,
  // 2 * room + half, so the second half of Room_5 is 2 * 5 + 1 = 11, while its seed is 0x5230 plus
  // the room. DrawFrame takes 1 for the filled window and 0 for the open ring. A sheet must hold
  // its sprites' cells: elements.png is 1 + 7 * 65 = 456 wide and 1 + 3 * 65 = 196 high. The
  // path's ending counts too, since LoadImage decodes .jpg as JPEG and anything else as PNG.
  static const std::vector<Asset> table = {
      // backdrops: both halves of a scene share its seed, so they meet without a seam
      {"Backdrops/Nature/Bck_NoWater_1.png", 1024, 1024, DrawNatureHalf, 0x4E41, 0},
      {"Backdrops/Nature/Bck_NoWater_2.png", 1024, 1024, DrawNatureHalf, 0x4E41, 1},
      {"Backdrops/Starting_Room/Bck_Room_1.jpg", 1024, 1024, DrawStudyHalf, 0x5354, 0},
      {"Backdrops/Starting_Room/Bck_Room_2.jpg", 1024, 1024, DrawStudyHalf, 0x5354, 1},
      {"Backdrops/Corridor/Bck_Corr_1.jpg", 1024, 1024, DrawCorridorHalf, 0xC022, 0},
      {"Backdrops/Corridor/Bck_Corr_2.jpg", 1024, 1024, DrawCorridorHalf, 0xC022, 1},
      {"Backdrops/Room_0/Room_0_1.jpg", 1024, 1024, DrawRoomHalf, 0x5230, 0},
      {"Backdrops/Room_0/Room_0_2.jpg", 1024, 1024, DrawRoomHalf, 0x5230, 1},
      {"Backdrops/Room_1/Room_1_1.jpg", 1024, 1024, DrawRoomHalf, 0x5231, 2},
      {"Backdrops/Room_1/Room_1_2.jpg", 1024, 1024, DrawRoomHalf, 0x5231, 3},
      {"Backdrops/Room_2/Room_2_1.jpg", 1024, 1024, DrawRoomHalf, 0x5232, 4},
      {"Backdrops/Room_2/Room_2_2.jpg", 1024, 1024, DrawRoomHalf, 0x5232, 5},
      {"Backdrops/Room_3/Room_3_1.jpg", 1024, 1024, DrawRoomHalf, 0x5233, 6},
      {"Backdrops/Room_3/Room_3_2.jpg", 1024, 1024, DrawRoomHalf, 0x5233, 7},
      {"Backdrops/Room_4/Room_4_1.jpg", 1024, 1024, DrawRoomHalf, 0x5234, 8},
      {"Backdrops/Room_4/Room_4_2.jpg", 1024, 1024, DrawRoomHalf, 0x5234, 9},
      {"Backdrops/Room_5/Room_5_1.jpg", 1024, 1024, DrawRoomHalf, 0x5235, 10},
      {"Backdrops/Room_5/Room_5_2.jpg", 1024, 1024, DrawRoomHalf, 0x5235, 11},
      {"Backdrops/MainDoor/MainDoor_1.jpg", 1024, 1024, DrawMainDoorHalf, 0x4D44, 0},
      {"Backdrops/MainDoor/MainDoor_2.jpg", 1024, 1024, DrawMainDoorHalf, 0x4D44, 1},
      {"Backdrops/FinalRoom/FinalRoom_1.jpg", 1024, 1024, DrawFinalHalf, 0x4652, 0},
      {"Backdrops/FinalRoom/FinalRoom_2.jpg", 1024, 1024, DrawFinalHalf, 0x4652, 1},
      {"Characters/Ravo_Full.png", 512, 1024, DrawRavoFull, 0x5246, 0},
      {"Characters/Ilsane.jpg", 512, 512, DrawIlsaneSheet, 0x494C, 0},
      {"Characters/Ravo.jpg", 512, 512, DrawRavoSheet, 0x5241, 0},
      {"GUI/Frame.png", 1024, 1024, DrawFrame, 0x4652, 0},
      {"GUI/FrameFilled.png", 1024, 1024, DrawFrame, 0x4646, 1},
      // backdrop overlays
      {"Backdrops/Nature/Water.png", 512, 512, DrawWater, 0x5741, 0},
      {"Backdrops/Nature/Water_800.png", 512, 512, DrawWater, 0x5741, 1},
      {"Backdrops/Nature/Streak1.png", 256, 256, DrawNatureStreak, 0x4E53, 0},
      {"Backdrops/Nature/Streak2.png", 256, 256, DrawNatureStreak, 0x4E53, 1},
      {"Backdrops/Nature/Streak3.png", 256, 256, DrawNatureStreak, 0x4E53, 2},
      {"Backdrops/Nature/Streak4.png", 256, 256, DrawNatureStreak, 0x4E53, 3},
      {"Backdrops/Starting_Room/Screen.png", 256, 256, DrawStudyScreen, 0x5353, 0},
      {"Backdrops/Starting_Room/Screen800.png", 128, 128, DrawStudyScreen, 0x5353, 1},
      {"Backdrops/Starting_Room/Streak.png", 256, 256, DrawStudyStreak, 0x5353, 0},
      {"Backdrops/Corridor/Door0.png", 512, 512, DrawCorridorDoor, 0x4430, 0},
      {"Backdrops/Corridor/Door1.png", 512, 512, DrawCorridorDoor, 0x4431, 1},
      {"Backdrops/Corridor/Door2.png", 512, 512, DrawCorridorDoor, 0x4432, 2},
      {"Backdrops/Corridor/Door3.png", 512, 512, DrawCorridorDoor, 0x4433, 3},
      {"Backdrops/Corridor/Door4.png", 512, 512, DrawCorridorDoor, 0x4434, 4},
      {"Backdrops/Corridor/Door5.png", 512, 512, DrawCorridorDoor, 0x4435, 5},
      {"Backdrops/Corridor/Streak1.png", 256, 256, DrawCorridorStreak, 0x4353, 0},
      {"Backdrops/Corridor/Streak2.png", 256, 256, DrawCorridorStreak, 0x4353, 1},
      {"Backdrops/Corridor/Lock.png", 128, 32, DrawCorridorLock, 0x434C, 0},
      {"Backdrops/FinalRoom/Streak1.png", 256, 256, DrawFinalStreak, 0x4653, 0},
      {"Backdrops/FinalRoom/Streak2.png", 256, 256, DrawFinalStreak, 0x4653, 1},
      // logos and the loading picture
      {"LoadingScrn.png", 512, 512, DrawLoadingScreen, 0x4C53, 0},
      {"splash_1024x768.png", 512, 512, DrawPublisherLogo, 0x5A45, 0},
      {"OviLogo.png", 512, 512, DrawDeveloperLogo, 0x4F56, 0},
      {"GameLogo.png", 512, 512, DrawGameLogo, 0x474C, 0},
      // interface
      {"GUI/cur.png", 196, 66, DrawCursorSheet, 0x4355, 0},
      {"GUI/btn.png", 259, 196, DrawButtonSheet, 0x4254, 0},
      {"GUI/FadeBck.png", 128, 128, DrawFadeStrip, 0x4642, 0},
      {"GUI/bars.png", 482, 249, DrawBarsSheet, 0x4241, 0},
      {"GUI/line.png", 512, 32, DrawLine, 0x4C49, 0},
      {"GUI/DecisionWnd.png", 512, 512, DrawDecisionWnd, 0x4457, 0},
      {"GUI/Generic_Wnd.png", 512, 512, DrawGenericWnd, 0x4757, 0},
      {"GUI/Story_GUI.png", 1024, 256, DrawStoryGui, 0x5347, 0},
      {"GUI/ProfileBck.png", 128, 128, DrawProfileBanner, 0x5042, 0},
      // trophies, pieces, particles
      {"Trophies/trophies_0.png", 388, 388, DrawTrophySheet, 0x5430, 0},
      {"Trophies/trophies_1.png", 388, 388, DrawTrophySheet, 0x5431, 1},
      {"elements.png", 456, 196, DrawElementsSheet, 0x454C, 0},
      {"Particles/particles.png", 256, 256, DrawParticleSheet, 0x5041, 0},
      // tutorial pictures
      {"Tutorials/Tut_00.png", 256, 256, DrawTutorial, 0x5400, 0},
      {"Tutorials/Tut_01.png", 256, 256, DrawTutorial, 0x5401, 1},
      {"Tutorials/Tut_02.png", 256, 256, DrawTutorial, 0x5402, 2},
      {"Tutorials/Tut_03.png", 256, 256, DrawTutorial, 0x5403, 3},
      {"Tutorials/Tut_04.png", 256, 256, DrawTutorial, 0x5404, 4},
      {"Tutorials/Tut_05.png", 256, 256, DrawTutorial, 0x5405, 5},
      {"Tutorials/Tut_06.png", 256, 256, DrawTutorial, 0x5406, 6},
      {"Tutorials/Tut_07.png", 256, 256, DrawTutorial, 0x5407, 7},
      {"Tutorials/Tut_08.png", 256, 256, DrawTutorial, 0x5408, 8},
      {"Tutorials/Tut_09.png", 256, 256, DrawTutorial, 0x5409, 9},
      {"Tutorials/Tut_10.png", 256, 256, DrawTutorial, 0x540A, 10},
      {"Tutorials/Tut_11.png", 256, 256, DrawTutorial, 0x540B, 11},
      {"Tutorials/Tut_12.png", 256, 256, DrawTutorial, 0x540C, 12},
  };
  // The table is const and lives until the program ends, so pointers to its rows and path strings
  // may be kept; Sprites() copies the path pointers, not the text.
  return table;
}

// Gives the hand-listed cuts first, in the order below, then the uncut files in the order of
// Assets(). The contact sheets fill their pages in this order, so a cut added in the middle shifts
// the later sprites along. Names have to stay unique, because MakePiecesOnTilesSheet keeps a map
// by name in which a later row replaces an earlier one.
const std::vector<Sprite>& Sprites() {
  // The lambda is called at once, so the table can be filled by a loop and still be const. It
  // calls Assets() during this initialisation; Assets() must therefore not call Sprites(), since
  // re-entering a static's initialisation is undefined behaviour.
  static const std::vector<Sprite> table = [] {
    // Rectangles are x, y, width and height in pixels from the top left and must agree with what
    // the painters draw. Button rows start at 1 + 65 * i, so Btn_Hover, the third row, is at 1 +
    // 65 * 2 = 131, just where DrawButtonSheet clips it. Trophies step by 129 for 128-pixel cells,
    // which again leaves a one-pixel gap, while the two character JPEGs are plain quarters without
    // gaps. Ravo_Full and SC_Lock cover their whole file; a row here gives them a short name where
    // the loop below would use the path.
    std::vector<Sprite> t = {
        {"Characters/Ilsane.jpg", "Ilsane_Neutral", 256, 0, 256, 256},
        {"Characters/Ilsane.jpg", "Ilsane_Angry", 0, 0, 256, 256},
        {"Characters/Ilsane.jpg", "Ilsane_Smiling", 0, 256, 256, 256},
        {"Characters/Ilsane.jpg", "Ilsane_Surprised", 256, 256, 256, 256},
        {"Characters/Ravo.jpg", "Ravo_Neutral", 0, 0, 256, 256},
        {"Characters/Ravo.jpg", "Ravo_Smiling", 256, 0, 256, 256},
        {"Characters/Ravo_Full.png", "Ravo_Full", 0, 0, 512, 1024},
        {"GUI/cur.png", "CurSpr", 1, 1, 64, 64},
        {"GUI/cur.png", "CurDiamond", 66, 1, 64, 64},
        {"GUI/cur.png", "StopWatch", 131, 1, 64, 64},
        {"GUI/btn.png", "Btn_Idle", 1, 1, 256, 64},
        {"GUI/btn.png", "Btn_Pressed", 1, 66, 256, 64},
        {"GUI/btn.png", "Btn_Hover", 1, 131, 256, 64},
        {"GUI/bars.png", "Bar_FlareGreen", 1, 1, 64, 64},
        {"GUI/bars.png", "Bar_FlareBlue", 66, 1, 64, 64},
        {"GUI/bars.png", "Bar_Empty", 1, 66, 480, 60},
        {"GUI/bars.png", "Bar_Step", 1, 127, 480, 60},
        {"GUI/bars.png", "Bar_Time", 1, 188, 480, 60},
        {"Trophies/trophies_0.png", "T_Arcade_0", 1, 1, 128, 128},
        {"Trophies/trophies_0.png", "T_Arcade_1", 130, 1, 128, 128},
        {"Trophies/trophies_0.png", "T_Arcade_2", 259, 1, 128, 128},
        {"Trophies/trophies_0.png", "T_Combo_5", 1, 130, 128, 128},
        {"Trophies/trophies_0.png", "T_Combo_10", 130, 130, 128, 128},
        {"Trophies/trophies_0.png", "T_Combo_3", 259, 130, 128, 128},
        {"Trophies/trophies_0.png", "EmptyTrophy", 1, 259, 128, 128},
        {"Trophies/trophies_0.png", "T_Relaxed", 130, 259, 128, 128},
        {"Trophies/trophies_1.png", "T_Puzzle_0", 1, 1, 128, 128},
        {"Trophies/trophies_1.png", "T_Puzzle_1", 130, 1, 128, 128},
        {"Trophies/trophies_1.png", "T_Puzzle_2", 259, 1, 128, 128},
        {"Trophies/trophies_1.png", "T_Story_0", 1, 130, 128, 128},
        {"Trophies/trophies_1.png", "T_Story_1", 130, 130, 128, 128},
        {"Trophies/trophies_1.png", "T_Story_2", 259, 130, 128, 128},
        {"Trophies/trophies_1.png", "T_Story_3", 1, 259, 128, 128},
        {"Trophies/trophies_1.png", "T_Story_4", 130, 259, 128, 128},
        {"elements.png", "Orb", 1, 1, 64, 64},
        {"elements.png", "Bomb", 66, 1, 64, 64},
        {"elements.png", "Core", 131, 1, 64, 64},
        {"elements.png", "Rock", 196, 1, 64, 64},
        {"elements.png", "Trapezoid", 261, 1, 64, 64},
        {"elements.png", "TNT_Red", 326, 1, 64, 64},
        {"elements.png", "TNT_Yellow", 391, 1, 64, 64},
        {"elements.png", "Cube", 1, 66, 64, 64},
        {"elements.png", "Diamond", 66, 66, 64, 64},
        {"elements.png", "Key", 131, 66, 64, 64},
        {"elements.png", "Tile", 196, 66, 64, 64},
        {"elements.png", "BckTile", 261, 66, 64, 64},
        {"elements.png", "TNT_Green", 326, 66, 64, 64},
        {"elements.png", "Lock", 1, 131, 64, 64},
        {"elements.png", "Octa", 66, 131, 64, 64},
        {"elements.png", "Seventh", 131, 131, 64, 64},
        {"elements.png", "Triangle", 196, 131, 64, 64},
        {"elements.png", "Fuse", 261, 131, 64, 64},
        {"elements.png", "TNT_Blue", 326, 131, 64, 64},
        {"Particles/particles.png", "P_Title", 1, 1, 128, 128},
        {"Particles/particles.png", "P_Nature", 130, 34, 32, 32},
        {"Particles/particles.png", "P_Hint", 1, 163, 32, 32},
        {"Particles/particles.png", "P_Sel", 34, 130, 32, 32},
        {"Particles/particles.png", "P_Sel2", 34, 163, 32, 32},
        {"Particles/particles.png", "P_Explo", 163, 34, 64, 64},
        {"Particles/particles.png", "P_Spark", 163, 1, 32, 32},
        {"Particles/particles.png", "P_Core", 1, 130, 32, 32},
        {"Particles/particles.png", "P_Fuse", 67, 130, 32, 32},
        {"Backdrops/Corridor/Lock.png", "SC_Lock", 0, 0, 128, 32},
    };
    // Every other file is one whole sprite.
    for (const Asset& a : Assets()) {
      // Starts afresh for each asset. One listed rectangle is enough to mark the file as cut, and
      // then no whole-file sprite is added for it.
      bool cut = false;
      // The std::string makes this compare characters; two const char* compared directly would
      // compare addresses, which need not match for equal literals. The scan also meets whole-file
      // rows added earlier, so a path listed twice in Assets() would still get a single sprite.
      for (const Sprite& s : t) cut |= std::string(s.sheet) == a.path;
      // Appending waits until the inner loop is done, because push_back may move t's storage and
      // invalidate that loop's iterators. The path doubles as the name: GUI/line.png becomes a
      // sprite called GUI/line.png at 0, 0 with size 512 x 32.
      if (!cut) t.push_back({a.path, a.path, 0, 0, a.w, a.h});
    }
    return t;
  }();
  // The rows stay put for the rest of the run, which MakePiecesOnTilesSheet relies on when it
  // stores their addresses in its map.
  return table;
}

}  // namespace art
