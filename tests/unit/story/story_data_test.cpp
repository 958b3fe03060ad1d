// The story's files hold together: every scenery and level that a file names exists, every
// string key is in both languages, every voice line exists and decodes, every scene leads on to
// the credits, and the levels teach every objective and special piece with its tutorial page.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <SimpleIni.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/hgestrings.h"
#include "lang/language.h"
#include "story_data.h"
#include "texts_fixture.h"

namespace fs = std::filesystem;

namespace story {

// Strips every leading slash so the result is relative to the working folder; with one left in
// front, the file system would look from the root. Words such as "none" pass through unchanged.
std::string OnDisk(const std::string& game_path) {
    std::string p = game_path;
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p[0] == '/') p.erase(0, 1);
    return p;
}

// Reads one section into a plain map. A file that fails to load gives an empty map rather than an
// error, so the tests then report each required key of that file as lacking.
static std::map<std::string, std::string> Section(const fs::path& file, const char* section) {
    CSimpleIniA ini;
    ini.SetUnicode(false);
    // With multi-key off, a key written twice in a section yields one value instead of a list,
    // which is what the map below can hold.
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    std::map<std::string, std::string> out;
    if (ini.LoadFile(file.c_str()) < 0) return out;
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section, keys);
    // The names and values point into memory that ini owns, so they are copied into strings before
    // ini goes out of scope.
    for (const auto& k : keys) out[k.pItem] = ini.GetValue(section, k.pItem, "");
    return out;
}

// Compares names without regard to case, hence the walk through the map instead of a lookup. An
// absent key and a key with an empty value both give "", so callers can't tell them apart.
static std::string Find(const std::map<std::string, std::string>& keys, const char* key) {
    for (const auto& [k, v] : keys)
        if (strcasecmp(k.c_str(), key) == 0) return v;
    return "";
}

std::string Scenery::Get(const char* key) const { return Find(keys, key); }
std::string Level::Get(const char* key) const { return Find(keys, key); }
// atoi gives 0 for an absent key and for a word such as "none", so a flag that is left out reads
// as off.
int Level::Int(const char* key) const { return atoi(Get(key).c_str()); }

// Builds each T from a braced pair, so Scenery and Level must both keep path and keys as their
// first members, in that order. The folder itself is read, not its subfolders, and the extension
// must match in case.
template <class T>
static std::vector<T> ReadAll(const char* folder, const char* game_folder, const char* ext, const char* section) {
    std::vector<T> out;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ext) files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the results and the order of failure messages
    // the same from run to run.
    std::sort(files.begin(), files.end());
    // The path is put together in the game's own form, so it can be compared directly with the
    // links that other files hold.
    for (const fs::path& f : files) out.push_back({std::string(game_folder) + f.filename().string(), Section(f, section)});
    return out;
}

std::vector<Scenery> Sceneries() {
    return ReadAll<Scenery>("Data/Scenery", "\\Data\\Scenery\\", ".scn", "SCENERY");
}
std::vector<Level> Levels() {
    return ReadAll<Level>("Data/GameModes/Story", "\\Data\\GameModes\\Story\\", ".bgm", "BRIMVELDER GAME MODE");
}

}  // namespace story

namespace {

using namespace story;
using StoryData = GameFolderTest;

// Also false for an empty name or a folder. On a case-sensitive file system the link must match
// the file's spelling exactly, unlike in the path walk further down, which lowers both sides.
bool Exists(const std::string& game_path) { return fs::is_regular_file(OnDisk(game_path)); }
// Tells a link to a file from the keywords that may stand in the same key, such as "none" or
// "CorridorReturn", by the leading backslash.
bool IsPath(const std::string& v) { return !v.empty() && v[0] == '\\'; }

// The values Character may take in a scenery that has a subtitle.
const char* const kPortraits[] = {"Ilsane_Neutral", "Ilsane_Angry", "Ilsane_Smiling", "Ilsane_Surprised",
                                  "Ravo_Neutral", "Ravo_Smiling"};
// Pages whose text is stored under two keys, the page name with "a" and with "b" added, instead of
// under the bare name.
const char* const kVariantPages[] = {"Tut_02", "Tut_03", "Tut_07", "Tut_08", "Tut_09", "Tut_10",
                                     "Tut_11", "Tut_12", "Tut_14", "Tut_17", "Tut_19", "Tut_20"};

// The scenery keys that every file must carry: the reader keeps a key that a file leaves out at
// the value of the file before, so a missing key would silently inherit.
std::vector<std::string> SceneryKeys() {
    std::vector<std::string> keys = {"Background", "Music", "BckFeatures", "HotSpot_W", "HotSpot_H", "PlaySnd",
                                     "Subtitle", "Character", "AfterSound_Scn", "AfterSound_Lvl", "HintTxt_Line0",
                                     "HintTxt_Line1"};
    // Adds HotSpot_0_X to HotSpot_5_Lvl, 6 spots times 4 suffixes, so 24 keys on top of the 12
    // above.
    for (int n = 0; n < 6; ++n)
        for (const char* k : {"_X", "_Y", "_Scn", "_Lvl"}) keys.push_back("HotSpot_" + std::to_string(n) + k);
    return keys;
}

TEST_F(StoryData, EveryFileThatIsNamedExists) {
    const auto sceneries = Sceneries();
    const auto levels = Levels();
    // Without these lower limits, an empty or nearly empty folder would let the loops below pass
    // with nothing checked.
    ASSERT_GT(sceneries.size(), 20u);
    ASSERT_GE(levels.size(), 30u);
    for (const Scenery& s : sceneries) {
        SCOPED_TRACE(s.path);
        // "none" counts as present here; a key fails when it is absent or has no value.
        for (const std::string& k : SceneryKeys()) EXPECT_NE(s.Get(k.c_str()), "") << "lacks " << k;
        for (int n = 0; n < 6; ++n) {
            for (const char* k : {"_Scn", "_Lvl"}) {
                const std::string v = s.Get(("HotSpot_" + std::to_string(n) + k).c_str());
                // "none" marks a spot without a link. An empty value is not excused and fails in
                // Exists.
                if (v != "none") {
                    EXPECT_TRUE(Exists(v)) << "hot spot " << n << ": " << v;
                }
            }
        }
        const std::string after = s.Get("AfterSound_Scn"), lvl = s.Get("AfterSound_Lvl"), music = s.Get("Music");
        // "Credits" is a destination without a scenery file of its own, so it is exempt from the
        // file check.
        if (after != "none" && after != "Credits") {
            EXPECT_TRUE(Exists(after)) << after;
        }
        if (lvl != "none") {
            EXPECT_TRUE(Exists(lvl)) << lvl;
        }
        // Two keywords are allowed in a scenery's Music. A level has no such choice: its GM_Music
        // must name a file.
        if (music != "none" && music != "continue") {
            EXPECT_TRUE(Exists(music)) << music;
        }
        // A Background that is not a number becomes 0 and falls outside the range.
        const int bg = atoi(s.Get("Background").c_str());
        EXPECT_TRUE(bg >= 1 && bg <= 11) << bg;
        // A subtitle demands both a voice and a known portrait. The reverse is not demanded: a
        // voice without a subtitle passes.
        if (s.Get("Subtitle") != "none") {
            EXPECT_NE(s.Get("PlaySnd"), "none") << "a subtitle without its voice";
            const std::string c = s.Get("Character");
            EXPECT_TRUE(std::find(std::begin(kPortraits), std::end(kPortraits), c) != std::end(kPortraits)) << c;
        }
    }
    for (const Level& l : levels) {
        SCOPED_TRACE(l.path);
        for (const char* k : {"GM_HasBomb", "GM_HasRock", "GM_FallInRock", "GM_HasSeventh", "GM_HasKeysAndLock",
                              "GM_HasStopWatch", "GM_HasFuse", "GM_HasColorTNT", "GM_RemainingTime",
                              "GM_TimeMultiplier", "GM_TargetAmount", "GM_TargetAmountMultiplier", "GM_HasHint",
                              "GM_Backdrop", "GM_HasPredefined", "GM_HasBck", "GM_Objective", "GM_Music", "SetHotSpot"})
            EXPECT_NE(l.Get(k), "") << "lacks " << k;
        EXPECT_TRUE(Exists(l.Get("GM_Music"))) << l.Get("GM_Music");
        // Keywords are skipped here; the path test below decides whether a level has a usable
        // follow-up.
        const std::string next = l.Get("GM_NxtSceneryName"), lvl = l.Get("GM_NxtLevelName");
        if (IsPath(next)) {
            EXPECT_TRUE(Exists(next)) << next;
        }
        if (IsPath(lvl)) {
            EXPECT_TRUE(Exists(lvl)) << lvl;
        }
        if (l.Int("GM_HasPredefined")) {
            // Map names are written without their extension, so it is added before the lookup.
            EXPECT_TRUE(Exists(l.Get("GM_MapName") + ".brv")) << l.Get("GM_MapName");
        }
        if (l.Int("GM_HasBck")) {
            EXPECT_TRUE(Exists(l.Get("GM_BckName") + ".brv")) << l.Get("GM_BckName");
        }
        // A map that is named gets its contents checked even when its flag is off.
        for (const char* k : {"GM_MapName", "GM_BckName"}) {
            const std::string map = l.Get(k);
            if (!IsPath(map)) continue;
            std::ifstream f(OnDisk(map + ".brv"));
            // Counts whole numbers up to the first token that isn't one. A missing file counts 0
            // and fails, and so does a map with stray text before its 99th number.
            int v, n = 0;
            while (f >> v) ++n;
            EXPECT_EQ(n, 99) << map;
        }
    }
}

TEST_F(StoryData, EveryStringKeyIsInBothLanguages) {
    // Sets, because many files may share a key. "Next" is required although it is not gathered
    // from the files.
    std::set<std::string> story_keys = {"Next"}, tutorial_keys;
    for (const Scenery& s : Sceneries())
        for (const char* k : {"Subtitle", "HintTxt_Line0", "HintTxt_Line1"})
            if (s.Get(k) != "none") story_keys.insert(s.Get(k));
    for (const Level& l : Levels()) {
        const std::string page = l.Get("GM_TutorialIndex");
        if (page.empty() || page == "none") continue;
        if (std::find(std::begin(kVariantPages), std::end(kVariantPages), page) != std::end(kVariantPages)) {
            // Tut_02, for example, asks for Tut_02a and Tut_02b but not for Tut_02, while Tut_01
            // is asked for as it stands.
            tutorial_keys.insert(page + "a");
            tutorial_keys.insert(page + "b");
        } else {
            tutorial_keys.insert(page);
        }
    }
    for (int id = 0; id < 2; ++id) {
        LoadLanguage(id);
        // The tables are opened after the language switch, within each pass, so that each language
        // is checked against its own files.
        hgeStringTable story(LanguageTablePath("Lng_Story.lng").c_str()), tutorial(LanguageTablePath("Lng_Tutorial.lng").c_str());
        ASSERT_GT(story.Size(), 40u) << CurrentLngName;
        for (const std::string& k : story_keys) {
            EXPECT_TRUE(story.Has(k.c_str())) << CurrentLngName << " Lng_Story.lng lacks " << k;
            // A story text must also be non-empty; for the tutorial pages below, having the key is
            // enough.
            EXPECT_STRNE(story.GetString(k.c_str()), "") << CurrentLngName << " " << k;
        }
        for (const std::string& k : tutorial_keys)
            EXPECT_TRUE(tutorial.Has(k.c_str())) << CurrentLngName << " Lng_Tutorial.lng lacks " << k;
    }
    // Puts language 0 back, so later tests in the same process don't start in the second language.
    LoadLanguage(0);
}

// Decodes an Ogg Vorbis file; false when it is not one.
bool Decode(const std::string& file, double& seconds, double& peak) {
    OggVorbis_File vf;
    // On this path seconds and peak keep the caller's values, and there is nothing to clear.
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    seconds = ov_time_total(&vf, -1);
    peak = 0;
    float** pcm;
    int section;
    long n;
    // A positive result is the number of samples per channel, 0 is the end of the stream and a
    // negative one is an error; the last two both end the loop.
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        // Asked again for each block, since a chained Ogg stream may change its channel count
        // between sections.
        const int channels = ov_info(&vf, -1)->channels;
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < n; ++i) peak = std::max(peak, double(std::fabs(pcm[c][i])));
    }
    ov_clear(&vf);
    // Only a read that ran to the end counts as decoded; a damaged stream leaves n negative.
    return n == 0;
}

TEST_F(StoryData, EveryVoiceLineExistsAndDecodes) {
    std::set<std::string> voices;
    for (const Scenery& s : Sceneries())
        if (s.Get("PlaySnd") != "none") voices.insert(s.Get("PlaySnd"));
    // Counts distinct files, as sceneries that share a voice line add it once.
    EXPECT_GE(voices.size(), 40u);
    for (const std::string& v : voices) {
        double seconds = 0, peak = 0;
        ASSERT_TRUE(Decode(OnDisk(v), seconds, peak)) << v;
        EXPECT_GT(seconds, 1.0) << v;
        EXPECT_LT(seconds, 20.0) << v;
        // A peak of 0.89 is about -1.01 dB and passes; 0.90 is about -0.92 dB and fails.
        EXPECT_LT(20 * std::log10(peak), -1.0) << v << ": peaks must stay below -1 dBFS";
        // A peak of 0.25 is about -12.04 dB and fails. A silent file gives minus infinity, which
        // passes the upper limit but is caught here.
        EXPECT_GT(20 * std::log10(peak), -12.0) << v << ": too quiet";
    }
}

// A missing file gives "", which the caller has to rule out itself.
std::string Slurp(const char* path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The fingerprints of the spoken lines match the list checked in beside voicegen, so a change to
// a voice shows in review. After a change made on purpose, copy the build's list over it.
TEST(StoryVoices, SynthesisMatchesGoldenHashes) {
    const std::string now = Slurp(VOICE_HASHES), golden = Slurp(VOICE_GOLDEN);
    // Needed because two missing files would otherwise compare as equal.
    ASSERT_FALSE(now.empty()) << "missing " << VOICE_HASHES;
    EXPECT_EQ(now, golden) << "the voices changed; if on purpose: cp " << VOICE_HASHES << " " << VOICE_GOLDEN;
}

// Makes links that differ from a file's name only in case meet in one node of the graph. The cast
// matters because tolower is undefined for negative char values.
std::string Lower(std::string s) {
    for (char& c : s) c = char(tolower(static_cast<unsigned char>(c)));
    return s;
}

// From the first scene every path leads on to the credits: no scene and no level is a dead end,
// and every scenery and story level can be reached.
TEST_F(StoryData, EveryScenePathLeadsToTheCredits) {
    // Nodes are lowered game paths plus "credits", which has no file. The walk below uses next[n],
    // which adds an empty entry for such a node, so the set all, not the keys of next, says which
    // files exist.
    std::map<std::string, std::vector<std::string>> next;  // node -> where it may lead
    std::set<std::string> all;
    for (const Scenery& s : Sceneries()) {
        const std::string me = Lower(s.path);
        all.insert(me);
        auto& out = next[me];
        for (const char* k : {"AfterSound_Scn", "AfterSound_Lvl"})
            if (s.Get(k) != "none") out.push_back(Lower(s.Get(k)));
        for (int n = 0; n < 6; ++n)
            for (const char* k : {"_Scn", "_Lvl"}) {
                const std::string v = s.Get(("HotSpot_" + std::to_string(n) + k).c_str());
                if (v != "none") out.push_back(Lower(v));
            }
    }
    for (const Level& l : Levels()) {
        const std::string me = Lower(l.path);
        all.insert(me);
        auto& out = next[me];
        const std::string scn = l.Get("GM_NxtSceneryName"), lvl = l.Get("GM_NxtLevelName");
        if (scn == "CorridorReturn") {
            // This keyword may lead to any of six return sceneries, so all six become edges.
            for (int n = 0; n < 6; ++n) out.push_back(Lower("\\Data\\Scenery\\Return_" + std::to_string(n) + "_0.scn"));
        } else if (IsPath(scn)) {
            out.push_back(Lower(scn));
        } else if (IsPath(lvl)) {
            // A level's own link counts only when the scenery name is neither the keyword nor a
            // path.
            out.push_back(Lower(lvl));
        }
        EXPECT_FALSE(out.empty()) << l.path << " names no follow-up";
        // Objectives 1 and 9 must not appear in a story level, and the list of required objectives
        // in the last test leaves them out.
        EXPECT_NE(l.Int("GM_Objective"), 1) << l.path;
        EXPECT_NE(l.Int("GM_Objective"), 9) << l.path;
    }
    // Reachable from the first scene.
    std::set<std::string> seen;
    std::vector<std::string> todo = {Lower("\\Data\\Scenery\\00.scn")};
    while (!todo.empty()) {
        std::string n = todo.back();
        todo.pop_back();
        // Skipping nodes already seen is what ends the walk, since scenes may lead back to one
        // another.
        if (!seen.insert(n).second) continue;
        for (const std::string& m : next[n]) todo.push_back(m);
    }
    for (const std::string& n : all) EXPECT_TRUE(seen.count(n)) << n << " can't be reached from 00.scn";
    // Every node reaches the credits: walk backwards from them.
    std::map<std::string, std::vector<std::string>> prev;
    // Turns every edge round. Being reachable is not enough: a ring of scenes with no way out
    // passes the first walk and is found only by walking back from the credits.
    for (const auto& [n, out] : next)
        for (const std::string& m : out) prev[m].push_back(n);
    std::set<std::string> ends;
    todo = {"credits"};
    while (!todo.empty()) {
        std::string n = todo.back();
        todo.pop_back();
        if (!ends.insert(n).second) continue;
        for (const std::string& m : prev[n]) todo.push_back(m);
    }
    for (const std::string& n : all) EXPECT_TRUE(ends.count(n)) << n << " never leads to the credits";
    // Catches a link to a file that isn't there, which the first walk would have followed without
    // complaint.
    for (const auto& [n, out] : next)
        for (const std::string& m : out)
            EXPECT_TRUE(m == "credits" || all.count(m)) << n << " leads to " << m << ", which is not there";
}

// The trophies find the names they look for; each room's levels mark their room; the corridor's
// door k leads into room k; every objective, special piece and tutorial page of the story is used.
TEST_F(StoryData, TheLevelsTeachEverything) {
    std::set<int> objectives;
    std::set<std::string> pieces, pages;
    std::set<std::string> names;
    for (const Level& l : Levels()) {
        const std::string name = fs::path(OnDisk(l.path)).filename().string();
        names.insert(name);
        objectives.insert(l.Int("GM_Objective"));
        for (const char* k : {"GM_HasBomb", "GM_HasRock", "GM_FallInRock", "GM_HasSeventh", "GM_HasKeysAndLock",
                              "GM_HasStopWatch", "GM_HasFuse", "GM_HasColorTNT"})
            if (l.Int(k)) pieces.insert(k);
        if (l.Get("GM_TutorialIndex") != "none") pages.insert(l.Get("GM_TutorialIndex"));
        int room, n;
        // Room_2_3.bgm gives room 2, so SetHotSpot must be 3 and GM_Backdrop 6. Levels outside the
        // rooms must have hot spot 0.
        if (sscanf(name.c_str(), "Room_%d_%d.bgm", &room, &n) == 2) {
            EXPECT_EQ(l.Int("SetHotSpot"), room + 1) << name;
            EXPECT_EQ(l.Int("GM_Backdrop"), 4 + room) << name;
        } else {
            EXPECT_EQ(l.Int("SetHotSpot"), 0) << name;
        }
        if (name.rfind("Final_", 0) == 0) {
            EXPECT_EQ(l.Int("GM_Backdrop"), 11) << name;
        }
        // Objectives that need pieces on the board have them there from the start.
        const int obj = l.Int("GM_Objective");
        if (obj == 4 || obj == 5) {
            EXPECT_EQ(l.Int("GM_HasPredefined"), 1) << name;
        }
        if (obj == 10) {
            EXPECT_EQ(l.Int("GM_HasBck"), 1) << name;
        }
        if (obj == 7 || obj == 8) {
            EXPECT_GT(l.Int("GM_TargetAmount"), 0) << name;
        }
        if (obj == 3 || obj == 8) {
            // The || yields exactly 1 when either flag is non-zero, so one of the two sources is
            // enough.
            EXPECT_EQ(l.Int("GM_HasSeventh") || l.Int("GM_HasPredefined"), 1) << name;
        }
    }
    for (const char* n : {"Puzzle1.bgm", "Puzzle2.bgm", "Final_1.bgm", "Final_13.bgm"}) EXPECT_TRUE(names.count(n)) << n;
    for (int i = 1; i <= 13; ++i) EXPECT_TRUE(names.count("Final_" + std::to_string(i) + ".bgm")) << i;
    for (int room = 0; room < 6; ++room) EXPECT_TRUE(names.count("Room_" + std::to_string(room) + "_1.bgm")) << room;
    for (int o : {2, 3, 4, 5, 6, 7, 8, 10, 11}) EXPECT_TRUE(objectives.count(o)) << "no story level has objective " << o;
    // The set holds key names, so 8 means that each of the flags listed above is on in at least
    // one level.
    EXPECT_EQ(pieces.size(), 8u) << "every special piece appears";
    for (int i = 0; i <= 21; ++i) {
        const std::string page = (i < 10 ? "Tut_0" : "Tut_") + std::to_string(i);
        EXPECT_TRUE(pages.count(page)) << "no story level opens " << page;
    }
    // The corridor's doors lead into their rooms.
    for (const Scenery& s : Sceneries()) {
        // Compared as text, so only a Background written exactly as "3" is treated as the
        // corridor.
        if (s.Get("Background") != "3") continue;
        for (int n = 0; n < 6; ++n) {
            const std::string v = s.Get(("HotSpot_" + std::to_string(n) + "_Scn").c_str());
            // Doors may lead elsewhere, but one that leads to a room must match its number: door 2
            // needs "Room_2_" in its link.
            if (v.find("Room_") != std::string::npos) {
                EXPECT_NE(v.find("Room_" + std::to_string(n) + "_"), std::string::npos) << s.path << " door " << n;
            }
        }
    }
    // The return sceneries the chaining picks by the number of rooms done.
    for (int n = 0; n < 6; ++n) EXPECT_TRUE(Exists("\\Data\\Scenery\\Return_" + std::to_string(n) + "_0.scn")) << n;
}

}  // namespace
