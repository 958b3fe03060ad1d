// String tables from arbitrary bytes: never a crash, every text readable.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/hge.h"
#include "engine/hgestrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HGE* hge = hgeCreate(HGE_VERSION);
    static std::string path = "/tmp/brv-lng-fuzz-" + std::to_string(getpid()) + ".lng";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    hgeStringTable table(path.c_str());
    size_t total = 0;
    for (const char* key : {"Plain", "Key", "", "=", "\""}) total += std::string(table.GetString(key)).size();
    if (total > size + 64) abort();  // texts are made of the file's bytes and the keys
    (void)hge;
    return 0;
}
