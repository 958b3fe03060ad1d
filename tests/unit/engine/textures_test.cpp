// Textures held in memory only while they are wanted: their sizes come from the files' headers
// at once, their pixels when they are wanted or drawn, and they draw exactly as textures loaded
// the ordinary way, also after they let their pixels go.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hgesprite.h"
#include "fixture.h"

namespace fs = std::filesystem;

namespace {

// A w x h picture with a gradient, so any mix-up of pixels shows, saved as PNG or JPEG; a JPEG
// may carry a comment of comment_bytes before its frame header, which holds the size.
fs::path Picture(const fs::path& dir, int w, int h, bool jpeg, int comment_bytes = 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | 0x40u;
    const fs::path path = dir / (std::to_string(w) + "x" + std::to_string(h) + (jpeg ? ".jpg" : ".png"));
    if (jpeg) IMG_SaveJPG(s, path.c_str(), 90);
    else IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (jpeg && comment_bytes > 0) {
        std::string bytes;
        platform::ReadFile(path.string(), bytes);
        const int length = comment_bytes + 2;
        std::string comment = {char(0xFF), char(0xFE), char(length >> 8), char(length & 255)};
        comment += std::string(size_t(comment_bytes), 'c');
        platform::WriteFileAtomically(path.string(), bytes.insert(2, comment));
    }
    return path;
}

// The texture drawn at its own size into a target, read back.
std::vector<DWORD> Drawn(HGE* hge, HTEXTURE tex, int w, int h) {
    HTARGET target = hge->Target_Create(w, h, false);
    hgeSprite s(tex, 0, 0, float(w), float(h));
    s.SetBlendMode(BLEND_COPY);
    hge->Gfx_BeginScene(target);
    s.Render(0, 0);
    hge->Gfx_EndScene();
    const HTEXTURE t = hge->Target_GetTexture(target);
    const DWORD* px = hge->Texture_Lock(t, true);
    std::vector<DWORD> out(px, px + size_t(w) * size_t(h));
    hge->Texture_Unlock(t);
    hge->Target_Free(target);
    return out;
}

std::vector<DWORD> Locked(HGE* hge, HTEXTURE tex, int w, int h) {
    const DWORD* px = hge->Texture_Lock(tex, true);
    if (!px) return {};
    std::vector<DWORD> out(px, px + size_t(w) * size_t(h));
    hge->Texture_Unlock(tex);
    return out;
}

TEST(TexturesWhenWanted, HaveTheirSizesAtOnceAndDrawAsOrdinaryOnesBeforeAndAfterLettingGo) {
    fixture::Engine e;
    ASSERT_TRUE(e.Start());
    HGE* hge = e.hge;
    const fs::path dir = fixture::TempDir("wanted");
    struct Case {
        int w, h;
        bool jpeg;
        int comment_bytes;
    };
    // Sizes come from the first 4 kB of a file, or from all of it where the header is further in.
    for (const Case& c : {Case{37, 21, false, 0}, Case{64, 48, true, 0}, Case{1, 1, false, 0}, Case{33, 17, true, 0},
                          Case{400, 300, true, 0}, Case{40, 30, true, 6000}, Case{40, 30, true, 4070}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.jpeg ? " JPEG" : " PNG") + " comment " +
                     std::to_string(c.comment_bytes));
        const std::string path = Picture(dir, c.w, c.h, c.jpeg, c.comment_bytes).string();
        const HTEXTURE plain = hge->Texture_Load(path.c_str());
        const char* name = path.c_str();
        HTEXTURE lazy = 0;
        hge->Texture_LoadWhenWanted(&name, 1, &lazy);
        ASSERT_NE(lazy, 0u);
        EXPECT_EQ(hge->Texture_GetWidth(lazy), c.w);
        EXPECT_EQ(hge->Texture_GetHeight(lazy), c.h);
        EXPECT_FALSE(hge->Texture_IsReady(lazy)) << "no pixels before it is wanted or drawn";
        EXPECT_TRUE(hge->Texture_IsReady(plain));

        const std::vector<DWORD> want = Drawn(hge, plain, c.w, c.h);
        EXPECT_EQ(Drawn(hge, lazy, c.w, c.h), want) << "drawn without being wanted first";
        EXPECT_TRUE(hge->Texture_IsReady(lazy));
        hge->Texture_Want(lazy, false);
        EXPECT_FALSE(hge->Texture_IsReady(lazy));
        EXPECT_EQ(Locked(hge, lazy, c.w, c.h), Locked(hge, plain, c.w, c.h)) << "locked without its pixels";
        hge->Texture_Want(lazy, true);
        EXPECT_TRUE(hge->Texture_IsReady(lazy)) << "a headless run decodes at once";
        EXPECT_EQ(Drawn(hge, lazy, c.w, c.h), want) << "drawn after letting go and being wanted again";
        hge->Texture_Free(lazy);
        hge->Texture_Free(plain);
    }
    fs::remove_all(dir);
}

TEST(TexturesWhenWanted, AMissingOrBrokenPictureGivesNoTextureAndALogLine) {
    fixture::Engine e;
    ASSERT_TRUE(e.Start());
    const fs::path dir = fixture::TempDir("wanted-bad");
    platform::WriteFileAtomically((dir / "cut.png").string(), fixture::Png(8, 8, 0xFF00FF00).substr(0, 20));
    const std::string missing = (dir / "missing.png").string(), cut = (dir / "cut.png").string();
    const char* names[2] = {missing.c_str(), cut.c_str()};
    HTEXTURE out[2] = {1, 1};
    e.hge->Texture_LoadWhenWanted(names, 2, out);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 0u);
    EXPECT_NE(e.Log().find("Can't load texture '" + missing + "'"), std::string::npos) << e.Log();
    EXPECT_NE(e.Log().find("Can't load texture '" + cut + "'"), std::string::npos) << e.Log();
    fs::remove_all(dir);
}

}  // namespace
