// Stand-ins for the modules that are still being written: the main menu and its windows, the
// scenery screen, the players and the trophies. Each logs once that it is not there yet and
// does nothing else, so the modules that call them link and run. Each block goes when its
// module lands.
#include <set>
#include <string>

#include "app/startup.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"

static void NotYet(const char* what) {
    static std::set<std::string> logged;
    if (!hge || !logged.insert(what).second) return;
    hge->System_Log("%s is not in this build yet", what);
}

// [SECTION] Scenery screen

hgeStringTable* StoryStrings = nullptr;
bool ClickedNxt = false;
void InitScenery() { NotYet("InitScenery"); }
void LoadScenery(const char* Filename) { NotYet("LoadScenery"); (void)Filename; }
void ProgressScenery(float) {}
void DrawScenery() {}
void UpdateCachedStoryTexts() {}
void FreeScenery() {}


// [SECTION] Profiles

int CurrentProfileID = 0;
bool NoProfileAtAll = false;
int SelectedAProfile = 0;
bool IsProfileActive = false, WasPrActive = false;
hgeStringTable* ProfileStrings = nullptr;
void LoadProfileList() { NotYet("LoadProfileList"); }
void SaveINI() {}
void ApplyProfileSettings(int) {}
void SaveToProfile() { NotYet("SaveToProfile"); }
void DeleteProfile() {}
void InitProfiles() { NotYet("InitProfiles"); }
void DisplayProfiles() { NotYet("DisplayProfiles"); }
void HideProfiles() {}
void ProgressProfiles(float) {}
void DrawProfiles() {}
void UpdateCachedProfileTexts() {}
void FreeProfiles() {}


// [SECTION] Trophies

bool IsTrophiesActive = false, WasTrActive = false;
hgeStringTable* TrophiesStrings = nullptr;
void InitTrophies() { NotYet("InitTrophies"); }
void DisplayTrophies() { NotYet("DisplayTrophies"); }
void HideTrophies() {}
void ProgressTrophies(float) {}
void DrawTrophies() {}
void CheckTrophyConditions() {}
void FreeTrophies() {}
