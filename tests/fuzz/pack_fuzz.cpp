// Resource packs from arbitrary bytes: attaching never crashes, and whatever is attached
// can be read through.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/hge.h"

// Each input overwrites one file named by process id, so parallel runs don't collide, then is
// attached, read and detached once per password.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HGE* hge = hgeCreate(HGE_VERSION);
    static std::string path = "/tmp/brv-pack-fuzz-" + std::to_string(getpid()) + ".pak";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    // The cast gives both entries one type, without which the list's element type can't be
    // deduced.
    for (const char* password : {(const char*)nullptr, "Pw4Fuzz"}) {
        if (hge->Resource_AttachPack(path.c_str(), password)) {
            for (const char* name : {"a", "GUI\\btn.png", "LoadingScrn.png", "x/y"}) {
                DWORD n = 0;
                void* p = hge->Resource_Load(name, &n);
                hge->Resource_Free(p);
            }
        }
        // Runs even after a failed attach, so the next password or input starts with no packs.
        hge->Resource_RemoveAllPacks();
    }
    return 0;
}
