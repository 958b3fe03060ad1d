// The language list "\Lng\Languages.ini": section "LANGUAGES", keys "Lng_Default" (language 0)
// and "Lng_1" (language 1), each naming a folder below "Lng\" and the text shown for it.
#include "lang/language.h"

#include <SimpleIni.h>

#include "app/startup.h"
#include "platform/platform.h"

// [SECTION] State

std::string CurrentLngName;
std::string Lng1 = " ";
std::string Lng2 = " ";

// The languages we ship, used when the list or one of its keys is missing.
static const char* kDefaultLng1 = "English";
static const char* kDefaultLng2 = "Deutsch";

// [SECTION] Interface

void LoadLanguage(int ID) {
    std::string path = platform::GamePath("\\Lng\\Languages.ini");
    CSimpleIniA ini(false, false, false);
    if (ini.LoadFile(path.c_str()) < 0 && hge)
        hge->System_Log("Language list '%s' can't be read; using the built-in names", path.c_str());
    Lng1 = ini.GetValue("LANGUAGES", "Lng_Default", kDefaultLng1);
    Lng2 = ini.GetValue("LANGUAGES", "Lng_1", kDefaultLng2);
    if (ID == 0) CurrentLngName = Lng1;
    else if (ID == 1) CurrentLngName = Lng2;
}

std::string LanguageTablePath(const char* file) { return "Lng\\" + CurrentLngName + "\\" + file; }
