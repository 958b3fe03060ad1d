// The profile store's files on disk: the name of a player's progress file, and reading and
// writing the INI documents so that a save is never left half written or lost.
//
// A player's name is shown as typed, but the file name is an escaped form of it: every byte
// that a file name must not hold, or that would hide or move the file, becomes "%XX" (two
// upper-case hex digits), and "%" itself is always escaped, so different names never give the
// same file. Escaped are "/", "\", control characters (below 0x20 and 0x7F), the characters
// Windows reserves (: * ? " < > |), "%", a leading "." and the first letter of a name that
// would otherwise be the profile list's or the settings file's own name. An empty name becomes
// "%". A name whose escaped form would be too long for a file name is cut and followed by
// "%~" and a hash of the whole name. Ordinary names keep their file: Anna has Anna.ini.
#pragma once

#include <SimpleIni.h>

#include <string>

// The file name (no folder) of the progress file of the player called name: always a single
// component ending in ".ini", never starting with a dot.
std::string ProgressFileName(const std::string& name);

// name compared without regard to case (ASCII, Latin-1 and the common European letters), for
// telling whether a new name is already taken.
std::string NameKey(const std::string& name);

// Appends code point cp to out as UTF-8.
void EncodeUtf8(char32_t cp, std::string& out);

enum class IniFileState { Missing, Broken, Read };

// Reads path into doc (emptied first). Broken: the file exists but cannot be read, or holds
// no section named section.
IniFileState ReadIniFile(const std::string& path, CSimpleIniA& doc, const char* section);
// The same from text, for the fuzz target and the tests.
bool ParseIniText(const std::string& text, CSimpleIniA& doc, const char* section);
// Writes doc to path atomically (a temporary file beside it, flushed, renamed over it), lines
// ending in CR LF. Unchanged text is not written again. False when the write failed.
bool WriteIniFile(const std::string& path, CSimpleIniA& doc);
// Moves a broken file out of the way as path + ".bad" (".bad.2", ".bad.3" ... when taken) and
// returns the new path; empty when it could not be moved.
std::string SetAside(const std::string& path);
