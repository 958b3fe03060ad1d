// The language list and the choice of the language in use. Each module loads its own string
// table from "Lng\" + CurrentLngName + "\" + its file.
#pragma once

#include <string>

// Reads "\Lng\Languages.ini" and makes language ID (0 or 1) the one in use; any other ID
// refreshes the two names and keeps the language in use (the first one when none is in use
// yet). A list that can't be read or names no usable folder falls back to the languages we
// ship, and a language whose folder is missing gives way to one that has its folder; each
// with a log line.
void LoadLanguage(int ID);

// Reloads the seven string tables from the folder of CurrentLngName and refreshes every text
// that a module keeps (captions, titles). Called by the language window after a choice. The
// replaced tables stay readable until the program ends, since texts of theirs may still be on
// screen by pointer.
void ApplyLanguageSettings();

// "Lng\<language>\<file>": the path of one of the language's string tables.
std::string LanguageTablePath(const char* file);

extern std::string CurrentLngName;  // folder below "Lng\" of the language in use
extern std::string Lng1;            // name of language 0 as the list gives it
extern std::string Lng2;            // name of language 1
