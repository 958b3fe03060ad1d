// Small fixtures of the engine tests: a headless engine, temporary folders, images.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/control.h"
#include "engine/hge.h"
#include "platform/platform.h"

namespace fixture {

inline std::filesystem::path TempDir(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / ("brv-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A w x h PNG filled with one ARGB colour, as the bytes of the file.
inline std::string Png(int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    auto path = std::filesystem::temp_directory_path() / ("brv-png-" + std::to_string(getpid()) + ".png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::string bytes;
    platform::ReadFile(path.string(), bytes);
    std::filesystem::remove(path);
    return bytes;
}

// A headless engine with a window of w x h game pixels, and a log file.
struct Engine {
    HGE* hge = nullptr;
    std::filesystem::path log;
    explicit Engine(int w = 64, int h = 64) {
        engine::HeadlessOptions o;
        engine::SetHeadless(o);
        hge = hgeCreate(HGE_VERSION);
        log = TempDir("log") / "test.log";
        hge->System_SetState(HGE_LOGFILE, log.c_str());
        hge->System_SetState(HGE_SCREENWIDTH, w);
        hge->System_SetState(HGE_SCREENHEIGHT, h);
        hge->System_SetState(HGE_WINDOWED, true);
    }
    bool Start() { return hge->System_Initiate(); }
    ~Engine() {
        hge->System_Shutdown();
        hge->Release();
        std::filesystem::remove_all(log.parent_path());
    }
    std::string Log() {
        std::string s;
        platform::ReadFile(log.string(), s);
        return s;
    }
};

}  // namespace fixture
