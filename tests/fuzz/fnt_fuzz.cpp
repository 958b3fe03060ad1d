// Bitmap fonts from arbitrary bytes: never a crash; a font that loads measures, wraps and
// draws any text, and every wrapped line fits its box unless it is a single character.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/control.h"
#include "engine/hge.h"
#include "engine/hgefont.h"

namespace {

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

HGE* Engine(std::string& folder) {
    static std::string dir = "/tmp/brv-fnt-fuzz-" + std::to_string(getpid());
    static HGE* hge = [] {
        engine::SetHeadless(engine::HeadlessOptions());
        HGE* e = hgeCreate(HGE_VERSION);
        e->System_SetState(HGE_SCREENWIDTH, 64);
        e->System_SetState(HGE_SCREENHEIGHT, 64);
        e->System_SetState(HGE_WINDOWED, true);
        if (!e->System_Initiate()) abort();
        // The page the seeds name, beside the font file.
        mkdir(dir.c_str(), 0755);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        IMG_SavePNG(s, (dir + "/fz_0.png").c_str());
        SDL_FreeSurface(s);
        return e;
    }();
    folder = dir;
    return hge;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string dir;
    HGE* hge = Engine(dir);
    std::string path = dir + "/fz.fnt";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);

    hgeFont fnt(path.c_str());
    std::string text((const char*)data, size);
    text = text.c_str();  // up to the first NUL, as the game's strings end
    for (const char* t : {text.c_str(), "Zur\xC3\xBC" "ck zum Men\xC3\xBC", "\xC3(\xF0\x9F\x98\x80 a\n\nb "}) {
        float w = fnt.GetStringWidth(t);
        if (!fnt.IsLoaded() && w != 0) abort();
        for (float box : {1.0f, 37.0f, 400.0f}) {
            for (const std::string& line : fnt.WrapLines(t, box))
                if (CodePoints(line) > 1 && fnt.GetStringWidth(line.c_str()) > box + 0.01f) abort();
        }
    }
    hge->Gfx_BeginScene();
    fnt.SetScale(1.5f);
    fnt.Render(32, 0, HGETEXT_CENTER, text.c_str());
    fnt.SetRotation(0.3f);
    fnt.printfb(0, 0, 50, 50, HGETEXT_RIGHT | HGETEXT_MIDDLE, "%s", text.c_str());
    hge->Gfx_EndScene();
    return 0;
}
