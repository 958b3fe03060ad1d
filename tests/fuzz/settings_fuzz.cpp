// The settings file from arbitrary bytes: reads give numbers or defaults, a write leaves a file
// that reads back the value written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/hge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HGE* hge = hgeCreate(HGE_VERSION);
    static std::string path = "/tmp/brv-settings-fuzz-" + std::to_string(getpid()) + ".ini";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    hge->System_SetState(HGE_INIFILE, path.c_str());
    const char* S = "BRIMVELDER_CONFIG";
    hge->Ini_GetInt(S, "FullScreen", 0);
    hge->Ini_GetInt(S, "Lang", 0);
    hge->Ini_SetInt(S, "Lang", 1);
    if (hge->Ini_GetInt(S, "Lang", 7) != 1) abort();
    return 0;
}
