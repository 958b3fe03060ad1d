// Start-up and shutdown of the process.
#include "app/startup.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "lang/language.h"
#include "platform/platform.h"

// [SECTION] State

HGE* hge = nullptr;
bool FullScreen = false;
bool HasWideSupport = false;

static std::string s_SaveFolder;

static const char* kConfigSection = "BRIMVELDER_CONFIG";
static const char* kBanner = "Brimvelder 1.0 - a match-three tale of an estate by the lake (c) 2026";
static const int kIconResource = 101;

// [SECTION] Helpers

int fexist(const char* filename) {
    struct stat st;
    return (filename && stat(filename, &st) == 0) ? 0 : 1;
}

char* ConvertStrToChar(std::string str) {
    char* copy = new char[str.size() + 1];
    memcpy(copy, str.c_str(), str.size() + 1);
    return copy;
}

const std::string& SaveFolder() { return s_SaveFolder; }

void GetDesktopResolution(int& horizontal, int& vertical) { platform::GetDesktopSize(horizontal, vertical); }

static void WriteDefaultSettings() {
    hge->Ini_SetInt(kConfigSection, "FullScreen", 1);
    hge->Ini_SetInt(kConfigSection, "MusicOn", 1);
    hge->Ini_SetInt(kConfigSection, "SoundOn", 1);
    hge->Ini_SetInt(kConfigSection, "Lang", 0);
}

static bool CreateEmptyFile(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    return bool(f);
}

// What start-up could not do, told once the log is open.
static std::vector<std::string> s_StartNotes;

// Finds or makes the save folder and its settings file and hands the file to the engine.
static void SetUpSettingsFile() {
    std::string docs;
    if (!platform::GetDocumentsFolder(docs, true)) {
        s_StartNotes.push_back("No documents folder: settings, players and the log are not kept this time");
        return;
    }
    std::string folder = docs + "/Brv_Saves/";
    if (!platform::IsFolder(folder) && !platform::MakeFolder(folder)) {
        s_StartNotes.push_back("Can't make the save folder '" + folder + "': settings, players and the log are not kept this time");
        return;
    }
    s_SaveFolder = folder;
    std::string config = folder + "Config.ini";
    if (fexist(config.c_str()) == 0) {
        hge->System_SetState(HGE_INIFILE, config.c_str());
        return;
    }
    if (!CreateEmptyFile(config)) s_StartNotes.push_back("Can't create the settings file '" + config + "'");
    hge->System_SetState(HGE_INIFILE, config.c_str());
    WriteDefaultSettings();
}

// The screen size from the desktop and the display modes on offer.
static void ChooseScreenSize() {
    int width = 0, height = 0;
    GetDesktopResolution(width, height);
    HasWideSupport = false;
    int w = 0, h = 0;
    for (int i = 0; platform::GetDisplayMode(i, w, h); ++i)
        if (w == 1280 && h == 720) HasWideSupport = true;
    int q = height > 0 ? width * 100 / height : 0;
    // The aspect is kept as a float and compared in double precision, so 140 counts as narrow.
    float aspect = float(q) / 100.0f;
    bool wide = double(aspect) > 1.4;
    int screen_w = 1024, screen_h = 768;
    if (width > 800) {
        if (wide && HasWideSupport) {
            screen_w = 1280;
            screen_h = 720;
        }
    } else {
        screen_w = 800;
        screen_h = 600;
    }
    hge->System_SetState(HGE_SCREENWIDTH, screen_w);
    hge->System_SetState(HGE_SCREENHEIGHT, screen_h);
}

// [SECTION] Process

int WinMain() {
    DoExit = false;
    hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
    hge->System_SetState(HGE_TITLE, "Brimvelder");
    hge->System_SetState(HGE_ICON, kIconResource);

    SetUpSettingsFile();

    FullScreen = hge->Ini_GetInt(kConfigSection, "FullScreen", 0) == 0;
    hge->System_SetState(HGE_WINDOWED, FullScreen);

    ChooseScreenSize();
    hge->System_SetState(HGE_FPS, -1);

    MusicOn = hge->Ini_GetInt(kConfigSection, "MusicOn", 0) != 0;
    SoundOn = hge->Ini_GetInt(kConfigSection, "SoundOn", 0) != 0;

    hge->System_SetState(HGE_USESOUND, false);
    hge->System_SetState(HGE_SHOWSPLASH, false);
    hge->System_SetState(HGE_FOCUSLOSTFUNC, LostFocus);
    hge->System_SetState(HGE_FOCUSGAINFUNC, GainedFocus);

    if (!OpenAudioDevice()) {
        SoundOn = false;  // for this run only; the settings file keeps the player's choice
        MusicOn = false;
        s_StartNotes.push_back("No audio device: music and sounds are off for this run");
    }

    // Without a save folder, or where its log can't be written, the log goes to the standard
    // error.
    std::string docs;
    if (platform::GetDocumentsFolder(docs, true) && !s_SaveFolder.empty()) {
        const std::string log = s_SaveFolder + "Brv.log";
        hge->System_SetState(HGE_LOGFILE, log.c_str());
        if (!hge->System_GetState(HGE_LOGFILE)) s_StartNotes.insert(s_StartNotes.begin(), "Can't write the log file '" + log + "'");
    } else {
        hge->System_SetState(HGE_LOGFILE, "");
    }

    hge->System_Log("%s", kBanner);
    for (const std::string& note : s_StartNotes) hge->System_Log("%s", note.c_str());
    s_StartNotes.clear();

    if (!hge->System_Initiate()) {
        platform::ShowErrorBox("Error", hge->System_GetErrorMessage());
    } else {
        if (HasWideSupport) hge->System_Log("Brimvelder detected support for widescreen mode.");
        else hge->System_Log("Resolution 1280x720 unsupported. Fall back to 1024x768.");
        hge->System_Log(" ");

        LoadWait = 1.0f;
        currentState = gsLoading;
        CurColor = 0xFFFFFFFF;

        hge->System_Log("Loading Asset Package: 'PreLoad.pak'");
        LoadPreLoadingData();
        // The language is chosen once the log is open, so a missing or broken language shows
        // in it; every string table is read after this, in the loading state.
        LoadLanguage(hge->Ini_GetInt(kConfigSection, "Lang", 0));

        hge->System_Start();
    }

    FreeGameAssets();
    char seconds[32];
    snprintf(seconds, sizeof seconds, "%.4g", double(TotalSeconds));
    hge->System_Log("Total runtime: %s seconds.", seconds);
    ReleaseAudio();
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
    return 0;
}
