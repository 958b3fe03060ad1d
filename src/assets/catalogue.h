// The asset catalogue: every texture, sprite and font of the game, loaded once from the
// resource packs and released at shutdown. Other modules borrow them by these names and set
// colour and blend mode right before each use.
#pragma once

#include "engine/hge.h"
#include "engine/hgesprite.h"

// Attaches "Images\PreLoad.pak" and makes the loading picture. Called by start-up before the
// frame loop runs.
void LoadPreLoadingData();
// Attaches the other nine packs (one log line each, written before the pack is attached) and
// makes every texture, sprite and font. Called once, in the frame that ends the loading screen.
void LoadGameAssets();
// Frees the play field and the menu, then every sprite, font and texture of LoadGameAssets,
// then detaches the packs. Safe when nothing was loaded.
void FreeGameAssets();

// Pre-loading
extern HTEXTURE Tex_LoadScrn;
extern hgeSprite* S_LoadScrn;   // the loading picture, 512 x 512, drawn over 800 x 600

// Cursor
extern HTEXTURE CursorTex;
extern hgeSprite* CurSpr;       // the arrow
extern hgeSprite* CurDiamond;   // the diamond over the arrow, tinted with the cursor colour
