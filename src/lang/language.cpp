// The language list "\Lng\Languages.ini": section "LANGUAGES", keys "Lng_Default" (language 0)
// and "Lng_1" (language 1), each naming a folder below "Lng\" and the text shown for it. And the
// reload of every string table when the player picks a language.
#include "lang/language.h"

#include <SimpleIni.h>

#include <memory>
#include <vector>

#include "app/startup.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/credits.h"
#include "ui/lngwnd.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

// [SECTION] State

std::string CurrentLngName;
std::string Lng1 = " ";
std::string Lng2 = " ";

// The languages we ship, used when the list or one of its keys is missing or unusable.
static const char* kDefaultLng1 = "English";
static const char* kDefaultLng2 = "Deutsch";

// Tables replaced by a language change. Their texts may still be on screen by pointer (a
// question of the decision window sliding out, a subtitle), so they live until the program
// ends; a change of language costs a few kilobytes.
static std::vector<std::unique_ptr<hgeStringTable>> s_Retired;

// [SECTION] Helpers

static void Log(const char* format, const std::string& a, const std::string& b = "") {
    if (hge) hge->System_Log(format, a.c_str(), b.c_str());
}

// A name from the list is a folder name below "Lng\": one path component, nothing else.
static bool IsUsableName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20) return false;
    return name.find_first_not_of(' ') != std::string::npos;
}

static bool FolderExists(const std::string& name) {
    return IsUsableName(name) && platform::IsFolder(platform::GamePath("Lng\\" + name));
}

static void Retire(hgeStringTable*& table) {
    if (table) s_Retired.emplace_back(table);
    table = nullptr;
}

static void Reload(hgeStringTable*& table, const char* file) {
    Retire(table);
    table = new hgeStringTable(LanguageTablePath(file).c_str());
}

// [SECTION] Interface

void LoadLanguage(int ID) {
    std::string path = platform::GamePath("\\Lng\\Languages.ini");
    CSimpleIniA ini(false, false, false);
    if (ini.LoadFile(path.c_str()) < 0) Log("Language list '%s' can't be read; using the built-in names", path);
    Lng1 = ini.GetValue("LANGUAGES", "Lng_Default", kDefaultLng1);
    Lng2 = ini.GetValue("LANGUAGES", "Lng_1", kDefaultLng2);
    if (!IsUsableName(Lng1)) {
        Log("Language list: '%s' is no language folder; using '%s'", Lng1, kDefaultLng1);
        Lng1 = kDefaultLng1;
    }
    if (!IsUsableName(Lng2)) {
        Log("Language list: '%s' is no language folder; using '%s'", Lng2, kDefaultLng2);
        Lng2 = kDefaultLng2;
    }

    if (ID == 0) CurrentLngName = Lng1;
    else if (ID == 1) CurrentLngName = Lng2;
    else if (CurrentLngName.empty()) {
        Log("Language %s is not in the list; using '%s'", std::to_string(ID), Lng1);
        CurrentLngName = Lng1;
    }

    // Never a language without its folder while another one has its own: the texts would all
    // read as their keys.
    if (!FolderExists(CurrentLngName)) {
        for (const std::string& other : {Lng1, Lng2, std::string(kDefaultLng1), std::string(kDefaultLng2)}) {
            if (other == CurrentLngName || !FolderExists(other)) continue;
            Log("Language folder 'Lng\\%s' is missing; using '%s'", CurrentLngName, other);
            CurrentLngName = other;
            break;
        }
    }
}

void ApplyLanguageSettings() {
    Reload(Strings, "Lng_Menu.lng");
    Reload(GameStrings, "Lng_PlayField.lng");
    Reload(TrophiesStrings, "Lng_Trophies.lng");
    Reload(TutorialStrings, "Lng_Tutorial.lng");
    Reload(CreditsStrings, "Lng_Credits.lng");
    Reload(ProfileStrings, "Lng_Profile.lng");
    Reload(StoryStrings, "Lng_Story.lng");

    UpdateInGameCachedTexts();
    UpdateCachedProfileTexts();
    UpdateCachedStoryTexts();
    WndLngTitle = Strings->GetString("Lang");  // a copy, not a pointer
    UpdateCachedTexts();
}

std::string LanguageTablePath(const char* file) { return "Lng\\" + CurrentLngName + "\\" + file; }
