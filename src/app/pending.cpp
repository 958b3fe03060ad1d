// Stand-ins for the modules that are still being written: the scenery screen. Each logs once
// that it is not there yet and does nothing else, so the modules that call them link and run.
// Each block goes when its module lands.
#include <set>
#include <string>

#include "app/startup.h"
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
