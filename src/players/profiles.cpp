// The profile store: the list of the five slots and each player's progress file, both INI
// documents in the save folder. Every write goes through a temporary file that is renamed over
// the old one, and a file that cannot be read is moved aside, never overwritten.
#include "players/profiles.h"

#include <SimpleIni.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "players/profilefiles.h"
#include "players/trophies.h"
#include "platform/platform.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"

// [SECTION] State

Profile Profiles[5];
int CurrentProfileID = 0;
bool NoProfileAtAll = false;
int SelectedAProfile = 0;

static std::string szPath;  // the profile list, found once by LoadProfileList
static std::string pPath;   // the progress file addressed last
static CSimpleIniA ini(false, false, false);    // the list, kept from start to end
static CSimpleIniA Prini(false, false, false);  // the progress file being read or written

static const char* kListSection = "BRIMVELDER PROFILES";
static const char* kProgressSection = "PROFILE";
static const int kSlots = 5;

// The flags of a progress file, in the order of the file.
struct FlagKey {
    const char* key;
    bool* flag;
};
static const FlagKey kFlagKeys[] = {
    {"T_R", &UnlockedRelaxed},
    {"T_A0", &UnlockedArcade[0]}, {"T_A1", &UnlockedArcade[1]}, {"T_A2", &UnlockedArcade[2]},
    {"T_P0", &UnlockedPuzzle[0]}, {"T_P1", &UnlockedPuzzle[1]}, {"T_P2", &UnlockedPuzzle[2]},
    {"T_C0", &UnlockedCombo[0]},  {"T_C1", &UnlockedCombo[1]},  {"T_C2", &UnlockedCombo[2]},
    {"T_S0", &UnlockedStory[0]},  {"T_S1", &UnlockedStory[1]},  {"T_S2", &UnlockedStory[2]},
    {"T_S3", &UnlockedStory[3]},  {"T_S4", &UnlockedStory[4]},  {"T_S5", &UnlockedStory[5]},
    {"SH_0", &HotSpotProgress[0]}, {"SH_1", &HotSpotProgress[1]}, {"SH_2", &HotSpotProgress[2]},
    {"SH_3", &HotSpotProgress[3]}, {"SH_4", &HotSpotProgress[4]}, {"SH_5", &HotSpotProgress[5]},
};

// [SECTION] Helpers

static void Log(const char* text) {
    if (hge) hge->System_Log("%s", text);
}

// The save folder with a trailing slash, asked for afresh; made again if it went missing.
static bool SaveFolderPath(std::string& folder) {
    std::string docs;
    if (!platform::GetDocumentsFolder(docs, true)) return false;
    folder = docs + "/Brv_Saves/";
    return platform::IsFolder(folder) || platform::MakeFolder(folder);
}

static bool ProgressPath(int slot, std::string& path) {
    std::string folder;
    if (!SaveFolderPath(folder)) return false;
    path = folder + ProgressFileName(Profiles[slot].ProfileName);
    return true;
}

static bool IsSlot(int id) { return id >= 0 && id < kSlots; }

static std::string SlotKey(const char* prefix, int slot) { return prefix + std::to_string(slot); }

// A decimal number; fallback for a missing value or one that is not a number.
static long ReadNumber(const CSimpleIniA& doc, const char* section, const char* key, long fallback,
                       bool* was_number = nullptr) {
    const char* value = doc.GetValue(section, key, nullptr);
    if (was_number) *was_number = false;
    if (!value || !*value) return fallback;
    char* end = nullptr;
    errno = 0;
    long n = strtol(value, &end, 10);
    if (end == value || *end || errno == ERANGE) return fallback;
    if (was_number) *was_number = true;
    return n;
}

// Flags are numbers: 0 is false, anything else true; text that is no number reads as false.
static bool ReadFlag(const CSimpleIniA& doc, const char* section, const char* key) {
    return ReadNumber(doc, section, key, 0) != 0;
}

static const char* StrangerName() { return ProfileStrings ? ProfileStrings->GetString("stranger") : " "; }

static void ResetProgress() {
    PuzzleCurrentLvl = 0;
    StoryCurrentPuzzlePath = "none";
    for (const FlagKey& f : kFlagKeys) *f.flag = false;
}

// The keys of a new progress file, in their order.
static void SetNewProgressKeys(CSimpleIniA& doc) {
    doc.SetValue(kProgressSection, "PCL", "0");
    doc.SetValue(kProgressSection, "TP", "none");
    for (const FlagKey& f : kFlagKeys) doc.SetValue(kProgressSection, f.key, "0");
}

// A file that exists but cannot be read keeps what it holds: it is moved aside before anything
// new is written in its place. False when it could not be moved.
static bool KeepBrokenFileAside(const std::string& path) {
    const std::string aside = SetAside(path);
    if (aside.empty()) {
        hge->System_Log("%s cannot be read and cannot be moved aside; it is left as it is.", path.c_str());
        return false;
    }
    hge->System_Log("%s cannot be read; kept as %s.", path.c_str(), aside.c_str());
    return true;
}

// [SECTION] The list

void LoadProfileList() {
    std::string folder;
    if (!SaveFolderPath(folder)) return;
    szPath = folder + "ProfileList.ini";

    IniFileState state = ReadIniFile(szPath, ini, kListSection);
    if (state == IniFileState::Broken) {
        if (!KeepBrokenFileAside(szPath)) {
            // Writing a new list would replace the old one: run without saving the list.
            szPath.clear();
            for (Profile& p : Profiles) p = Profile{"none", false, false};
            CurrentUserName = " ";
            NoProfileAtAll = true;
            return;
        }
        state = IniFileState::Missing;
    }

    if (state == IniFileState::Read) {
        Log("ProfileList.ini found.");
        Log("Loading profile data...");
        bool is_number = false;
        const long current = ReadNumber(ini, kListSection, "CurrentPr", 0, &is_number);
        CurrentProfileID = current >= 0 && current < kSlots ? int(current) : 0;
        if (ini.GetValue(kListSection, "CurrentPr", nullptr) && (!is_number || current != CurrentProfileID))
            hge->System_Log("CurrentPr is not a slot from 0 to 4; slot 0 is current.");
        for (int i = 0; i < kSlots; ++i) {
            Profiles[i].ProfileName = ini.GetValue(kListSection, SlotKey("Pr_", i).c_str(), "none");
            Profiles[i].HasProfile = ReadFlag(ini, kListSection, SlotKey("HasPr_", i).c_str());
        }
        CurrentUserName = StrangerName();
        NoProfileAtAll = true;
        if (Profiles[CurrentProfileID].HasProfile) {
            NoProfileAtAll = false;
            CurrentUserName = Profiles[CurrentProfileID].ProfileName;
        }
        for (int i = 0; i < kSlots; ++i) ApplyProfileSettings(i);
        ApplyProfileSettings(CurrentProfileID);
        Log("Profile data successfully loaded.");
        return;
    }

    Log("ProfileList.ini not found.");
    Log("Creating profile data...");
    ini.Reset();
    ini.SetValue(kListSection, "CurrentPr", "0");
    for (int i = 0; i < kSlots; ++i) ini.SetValue(kListSection, SlotKey("Pr_", i).c_str(), "none");
    for (int i = 0; i < kSlots; ++i) ini.SetValue(kListSection, SlotKey("HasPr_", i).c_str(), "0");
    CurrentUserName = " ";
    if (!WriteIniFile(szPath, ini)) Log("Could not write ProfileList.ini.");
    for (Profile& p : Profiles) p = Profile{"none", false, false};
    CurrentProfileID = 0;
    NoProfileAtAll = true;
    Log("Profile data created.");
}

bool SaveINI() {
    Log("Saving profile information...");
    if (szPath.empty()) {
        Log("No profile list to save into.");
        return false;
    }
    ini.SetValue(kListSection, "CurrentPr", std::to_string(CurrentProfileID).c_str());
    for (int i = 0; i < kSlots; ++i) {
        ini.SetValue(kListSection, SlotKey("Pr_", i).c_str(), Profiles[i].ProfileName.c_str());
        ini.SetValue(kListSection, SlotKey("HasPr_", i).c_str(), Profiles[i].HasProfile ? "1" : "0");
    }
    if (!WriteIniFile(szPath, ini)) {
        Log("Could not write ProfileList.ini; the list on disk is the one before.");
        return false;
    }
    Log("Saved profile information into ProfileList.ini.");
    return true;
}

void AddProfile(int slot, const std::string& name) {
    if (!IsSlot(slot)) return;
    Profiles[slot].ProfileName = name;
    Profiles[slot].HasProfile = true;
    ApplyProfileSettings(slot);  // makes the file
    SaveINI();
}

// [SECTION] Progress

void ApplyProfileSettings(int ProfileID) {
    Log("Profile data initialization requested.");
    if (!IsSlot(ProfileID) || !Profiles[ProfileID].HasProfile) {
        Log("No profile found at specified slot.");
        return;
    }
    if (!ProgressPath(ProfileID, pPath)) return;

    IniFileState state = ReadIniFile(pPath, Prini, kProgressSection);
    if (state == IniFileState::Broken) {
        if (!KeepBrokenFileAside(pPath)) {
            // Not a byte of it is replaced; the player plays from the start until it reads again.
            ResetProgress();
            return;
        }
        state = IniFileState::Missing;
    }

    if (state == IniFileState::Read) {
        Log("Linked profile file exists.");
        Log("Loading saved progress from profile...");
        const long puzzle = ReadNumber(Prini, kProgressSection, "PCL", 0);
        PuzzleCurrentLvl = puzzle >= 0 && puzzle < kPuzzleCount ? int(puzzle) : 0;
        if (puzzle != PuzzleCurrentLvl) hge->System_Log("PCL %ld is no puzzle of the chain; the chain starts again.", puzzle);
        StoryCurrentPuzzlePath = Prini.GetValue(kProgressSection, "TP", "none");
        for (const FlagKey& f : kFlagKeys) *f.flag = ReadFlag(Prini, kProgressSection, f.key);
        Log("Successfully loaded all values.");
        return;
    }

    Log("Linked profile not found.");
    Log("Creating linked profile...");
    Prini.Reset();
    SetNewProgressKeys(Prini);
    if (WriteIniFile(pPath, Prini)) Log("File creation successful.");
    else hge->System_Log("Could not write %s.", pPath.c_str());
    ResetProgress();
}

void SaveToProfile() {
    if (!IsSlot(CurrentProfileID) || !Profiles[CurrentProfileID].HasProfile) return;
    if (!ProgressPath(CurrentProfileID, pPath)) return;
    const IniFileState state = ReadIniFile(pPath, Prini, kProgressSection);
    if (state == IniFileState::Missing) return;  // only loading a player makes the file
    if (state == IniFileState::Broken) {
        if (!KeepBrokenFileAside(pPath)) return;
        Prini.Reset();
        SetNewProgressKeys(Prini);
    }
    for (const FlagKey& f : kFlagKeys) Prini.SetValue(kProgressSection, f.key, "0");
    Prini.SetValue(kProgressSection, "PCL", std::to_string(PuzzleCurrentLvl).c_str());
    for (const FlagKey& f : kFlagKeys)
        if (*f.flag) Prini.SetValue(kProgressSection, f.key, "1");
    Prini.SetValue(kProgressSection, "TP", StoryCurrentPuzzlePath.c_str());
    if (!WriteIniFile(pPath, Prini)) hge->System_Log("Could not write %s.", pPath.c_str());
}

// [SECTION] Deletion

void DeleteProfile() {
    Log("User wants to delete a profile.");
    const int S = SelectedAProfile;
    if (!IsSlot(S)) return;
    const int was_current = CurrentProfileID;
    std::string doomed;  // the progress file to remove once the list no longer names its player

    if (Profiles[S].HasProfile) {
        // A list written by hand may name a player twice; their shared file stays for the other.
        bool shared = false;
        for (int i = 0; i < kSlots; ++i)
            shared = shared || (i != S && Profiles[i].HasProfile &&
                                ProgressFileName(Profiles[i].ProfileName) == ProgressFileName(Profiles[S].ProfileName));
        if (shared) Log("Another player shares the profile file; it stays.");
        else if (!ProgressPath(S, doomed)) doomed.clear();
    }

    if (S < kSlots - 1) {
        Log("The profile is not the last, move elements of array.");
        for (int i = S; i < kSlots - 1; ++i) {
            Profiles[i].HasProfile = Profiles[i + 1].HasProfile;
            Profiles[i].ProfileName = Profiles[i + 1].ProfileName;
        }
        Profiles[kSlots - 1].HasProfile = false;
        Profiles[kSlots - 1].ProfileName = "none";
        Log("Array elements were successfully moved.");
    } else {
        Log("The profile is the last one, just delete it.");
        Profiles[S].HasProfile = false;
        Profiles[S].ProfileName = "none";
    }

    if (CurrentProfileID > S) --CurrentProfileID;
    const int same_player = CurrentProfileID;

    if (!Profiles[S].HasProfile) {
        for (int i = 0; i < kSlots - 1; ++i) {
            if (!Profiles[i].HasProfile) continue;
            SelectedAProfile = i;
            CurrentProfileID = i;
            CurrentUserName = Profiles[i].ProfileName;
        }
    }

    const bool another_player = was_current == S || CurrentProfileID != same_player;
    if (another_player && Profiles[CurrentProfileID].HasProfile) {
        CurrentUserName = Profiles[CurrentProfileID].ProfileName;
        ApplyProfileSettings(CurrentProfileID);
    }

    NoProfileAtAll = true;
    for (int i = 0; i < kSlots - 1; ++i) NoProfileAtAll = NoProfileAtAll && !Profiles[i].HasProfile;
    if (NoProfileAtAll) {
        // Nobody is left: neither the name nor the trophies of the deleted player stay on show.
        CurrentUserName = StrangerName();
        ResetProgress();
    }

    if (!SaveINI()) {
        Log("The list still names the player; the profile file stays.");
        return;
    }
    if (!doomed.empty()) {
        if (std::remove(doomed.c_str()) == 0) {
            Log("Linked profile successfully removed.");
        } else {
            Log("Error deleting profile settings!");
            Log("Access is blocked to save folder.");
            Log("WARNING! Profile was not fully removed. Normally, this should not happen.");
        }
    }
    Log("Profile successfully deleted, changes were saved.");
}
