// The five players: the profile list, each player's progress file, and the profile window in
// which players are made, chosen and deleted.
#pragma once

#include <string>

#include "engine/hgestrings.h"

// One slot of the profile list.
struct Profile {
    std::string ProfileName;  // the name as typed; "none" in an empty slot
    bool HasProfile = false;  // the slot holds a player (the name alone never tells)
    bool PointedAt = false;   // the pointer is over the slot's row this frame; never stored
};

// [SECTION] The store

// Reads or creates the profile list and loads the current player's progress; once, by
// InitProfiles.
void LoadProfileList();
// Writes the whole list; false when it could not be written (the list on disk stays as it was).
bool SaveINI();
// Loads the progress of slot ProfileID into the progress variables (defaults for a new file).
void ApplyProfileSettings(int ProfileID);
// Puts a new player called name into slot, its progress file made before the list names it,
// so that no moment on disk has a listed player without a file.
void AddProfile(int slot, const std::string& name);
// Writes the progress variables into the current player's file.
void SaveToProfile();
// Removes the player in slot SelectedAProfile: the list without the player is written first,
// then the progress file goes (it stays where the list could not be written).
void DeleteProfile();

// [SECTION] The window

// Once, last of the menu's initialisations; opens the window by itself when there is no player.
void InitProfiles();
void DisplayProfiles();
void HideProfiles();
// Every menu frame, shown or not.
void ProgressProfiles(float DeltaT);
void DrawProfiles();
// The four button captions and both titles from ProfileStrings again, after a language change.
void UpdateCachedProfileTexts();
// Releases the table; harmless when never made.
void FreeProfiles();

extern Profile Profiles[5];            // the slots; those holding a player come first
extern int CurrentProfileID;           // slot of the current player, 0 to 4
extern bool NoProfileAtAll;            // no player is current; the window offers only "New"
extern int SelectedAProfile;           // the slot highlighted in the window
extern float WndPX, WndPY;             // top-left corner of the window
extern float WndTargetPY;              // the WndPY at which the shown window rests
extern bool IsProfileActive;           // the window is shown or sliding in
extern bool WasPrActive;               // shown and not yet slid fully out
extern hgeStringTable* ProfileStrings; // "Lng_Profile.lng" of the current language
extern bool AskedDeletion;             // the delete question is open in the decision window
extern bool Typing;                    // a new name is being typed
extern int TypeID;                     // the slot the typed name will fill
extern std::string m_Text;             // the name being typed, UTF-8, at most 63 characters
extern int m_Pos;                      // caret position in m_Text, in characters
extern bool NameTaken;                 // the last Enter was refused: another player has that name
