// Loading and freeing the catalogue.
#include "assets/catalogue.h"

#include "app/startup.h"
#include "assets/packs.h"

// [SECTION] State

HTEXTURE Tex_LoadScrn = 0;
hgeSprite* S_LoadScrn = nullptr;
HTEXTURE CursorTex = 0;
hgeSprite* CurSpr = nullptr;
hgeSprite* CurDiamond = nullptr;

// The packs of the second loading step, in the order they are attached.
static const char* const kGamePacks[] = {
    "Logos.pak", "Interface.pak", "Fonts.pak", "Tutorials.pak", "Trophies.pak",
    "Particles.pak", "Elements.pak", "Backdrops.pak", "Characters.pak",
};

// [SECTION] Helpers

template <class T> static void DeleteAndNull(T*& p) {
    delete p;
    p = nullptr;
}

static void FreeTexture(HTEXTURE& tex) {
    if (tex) hge->Texture_Free(tex);
    tex = 0;
}

// [SECTION] Init / Free

void LoadPreLoadingData() {
    AttachGamePack("PreLoad.pak");
    Tex_LoadScrn = hge->Texture_Load("LoadingScrn.png", 0, false);
    S_LoadScrn = new hgeSprite(Tex_LoadScrn, 0, 0, 512, 512);
}

void LoadGameAssets() {
    for (const char* pack : kGamePacks) {
        hge->System_Log("Loading Asset Package: '%s'", pack);
        AttachGamePack(pack);
    }
    CursorTex = hge->Texture_Load("GUI\\cur.png", 0, false);
    CurSpr = new hgeSprite(CursorTex, 1, 1, 64, 64);
    CurDiamond = new hgeSprite(CursorTex, 66, 1, 64, 64);
}

void FreeGameAssets() {
    if (!hge) return;
    DeleteAndNull(CurSpr);
    DeleteAndNull(CurDiamond);
    FreeTexture(CursorTex);
    hge->Resource_RemoveAllPacks();
}
