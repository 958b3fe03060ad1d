// The story as its files on disk describe it, read from the game folder of the data build the way
// the game reads them: every scenery file and every story level, with the links between them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace story {

// "\Data\Scenery\00.scn" -> "Data/Scenery/00.scn"
std::string OnDisk(const std::string& game_path);

struct Scenery {
    std::string path;                    // as the game names it: "\Data\Scenery\00.scn"
    std::map<std::string, std::string> keys;  // every key of its section, as written
    std::string Get(const char* key) const;   // "" when absent
};

struct Level {
    std::string path;                    // "\Data\GameModes\Story\Puzzle1.bgm"
    std::map<std::string, std::string> keys;
    std::string Get(const char* key) const;
    int Int(const char* key) const;
};

// Every .scn below Data/Scenery and every .bgm below Data/GameModes/Story of the working folder.
std::vector<Scenery> Sceneries();
std::vector<Level> Levels();

}  // namespace story
