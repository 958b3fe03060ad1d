// Reading game-mode files and board maps.
#include "game/gamemode.h"

#include <SimpleIni.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <string_view>
#include <type_traits>
#include <variant>

#include "app/startup.h"
#include "assets/backdrops.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

// [SECTION] State

bool GM_HasBomb = false;
bool GM_HasRock = false;
bool GM_FallInRock = false;
bool GM_HasSeventh = false;
bool GM_HasKeysAndLock = false;
bool GM_HasStopWatch = false;
bool GM_HasFuse = false;
bool GM_HasColorTNT = false;
float GM_RemainingTime = 0;
float GM_TimeMultiplier = 0;
int GM_TargetAmount = 0;
int GM_TargetAmountMultiplier = 0;
bool GM_HasHint = false;
bool GM_HasBck = false;
int GM_Backdrop = 0;
bool GM_HasPredefined = false;
int GM_Objective = objNone;
std::string GM_Music;
std::string GM_MapName;
std::string GM_BckName;
std::string GM_NxtSceneryName;
std::string GM_NxtLevelName;
std::string GM_TutorialIndex;

// Holds element codes, already translated from map codes. A map that is short or cannot be read
// leaves the remaining entries as the previous load left them.
int Level[kBoardCells];
int Bck_Level[kBoardCells];

// [SECTION] Helpers

namespace {

const char* const kSection = "BRIMVELDER GAME MODE";
// Serves both as the default for absent keys and as the value tested later, so a file that writes
// "none" itself behaves like one without the key.
const char* const kNone = "none";

// Tutorial pages with a timed ("a") and a relaxed ("b") text; the picture keeps the plain key.
const char* const kTimedVariantPages[] = {"Tut_02", "Tut_03", "Tut_07", "Tut_08", "Tut_09", "Tut_10",
                                          "Tut_11", "Tut_12", "Tut_14", "Tut_17", "Tut_19", "Tut_20"};

// The keys in the order they are read. A text key with a default may be absent; every other
// key is expected in every file.
struct NoneByDefault {
    // The wrapper gives these texts a type of their own; as bare string pointers the variant could
    // not tell them from the required ones.
    std::string* text;
};
using Target = std::variant<bool*, int*, float*, std::string*, NoneByDefault>;
struct Key {
    const char* name;
    Target target;
};
// The pointer's type selects the parser in ReadKey and the empty value in ClearSettings, so a new
// setting needs only a row here.
const Key kKeys[] = {
    {"GM_HasBomb", &GM_HasBomb},
    {"GM_HasRock", &GM_HasRock},
    {"GM_FallInRock", &GM_FallInRock},
    {"GM_HasSeventh", &GM_HasSeventh},
    {"GM_HasKeysAndLock", &GM_HasKeysAndLock},
    {"GM_HasStopWatch", &GM_HasStopWatch},
    {"GM_HasFuse", &GM_HasFuse},
    {"GM_HasColorTNT", &GM_HasColorTNT},
    {"GM_RemainingTime", &GM_RemainingTime},
    {"GM_TimeMultiplier", &GM_TimeMultiplier},
    {"GM_TargetAmount", &GM_TargetAmount},
    {"GM_TargetAmountMultiplier", &GM_TargetAmountMultiplier},
    {"GM_HasHint", &GM_HasHint},
    {"GM_Backdrop", &GM_Backdrop},
    {"GM_HasPredefined", &GM_HasPredefined},
    {"GM_HasBck", &GM_HasBck},
    {"GM_Objective", &GM_Objective},
    {"GM_Music", &GM_Music},
    {"GM_MapName", NoneByDefault{&GM_MapName}},
    {"GM_BckName", NoneByDefault{&GM_BckName}},
    {"GM_NxtSceneryName", NoneByDefault{&GM_NxtSceneryName}},
    {"GM_NxtLevelName", NoneByDefault{&GM_NxtLevelName}},
    {"GM_TutorialIndex", NoneByDefault{&GM_TutorialIndex}},
};


// A decimal number with optional sign, fraction and exponent at the start of s; 0 when there
// is none or it lies beyond the float range.
float TextToFloat(const char* s, bool* is_number = nullptr) {
    while (std::isspace(static_cast<unsigned char>(*s))) ++s;
    // The sign is taken off by hand because from_chars rejects a plus; a minus is applied to the
    // result at the end.
    const bool negative = *s == '-';
    if (*s == '+' || *s == '-') ++s;
    auto digits = [](const char*& p) {
        const char* start = p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        return p - start;
    };
    const char* end = s;
    // This counts digits and is not their value: "12.5" gives 3, ".5" gives 1, and a lone "."
    // gives 0 and so is no number.
    long mantissa = digits(end);
    if (*end == '.') {
        ++end;
        mantissa += digits(end);
    }
    // Set before the conversion, so "1e99" still counts as a number: it returns 0 and ReadFloat
    // logs nothing.
    if (is_number) *is_number = mantissa > 0;
    if (mantissa == 0) return 0;
    if (*end == 'e' || *end == 'E') {
        const char* exp = end + 1;
        if (*exp == '+' || *exp == '-') ++exp;
        // An exponent is included only when it has digits. "2e3" is read as 2000, while "2e" ends
        // before the letter and gives 2.
        if (digits(exp) > 0) end = exp;
    }
    float value = 0;
    auto [ptr, ec] = std::from_chars(s, end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end) return 0;
    return negative ? -value : value;
}

void LogBadData(const char* file, const char* key, const char* what, const char* value = nullptr) {
    if (value)
        hge->System_Log("Game mode \"%s\": %s = \"%s\" %s", file, key, value, what);
    else
        hge->System_Log("Game mode \"%s\": %s %s", file, key, what);
}

// Every setting back to its empty value: what a file that cannot be read yields.
void ClearSettings() {
    for (const Key& k : kKeys)
        std::visit(
            [](auto target) {
                using T = decltype(target);
                // This case must come first among the texts: it stores "none" rather than an empty
                // string, which LoadGameMode would take for a tutorial key.
                if constexpr (std::is_same_v<T, NoneByDefault>)
                    *target.text = kNone;
                else if constexpr (std::is_same_v<T, std::string*>)
                    target->clear();
                else
                    *target = {};
            },
            k.target);
}

// The value of key as an integer: missing or not a number gives 0, with one log line.
int ReadInt(const CSimpleIniA& ini, const char* file, const char* key) {
    // The null default tells a missing key from an empty value; the latter reaches TextToInt and
    // is logged as not a number.
    const char* value = ini.GetValue(kSection, key, nullptr);
    if (!value) {
        LogBadData(file, key, "is missing");
        return 0;
    }
    bool is_number = false;
    // Only the leading digits matter: "12abc" gives 12 without a log line, "abc" gives 0 with one.
    const int n = TextToInt(value, &is_number);
    if (!is_number) LogBadData(file, key, "is not a number", value);
    return n;
}

// The same for a decimal number.
float ReadFloat(const CSimpleIniA& ini, const char* file, const char* key) {
    const char* value = ini.GetValue(kSection, key, nullptr);
    if (!value) {
        LogBadData(file, key, "is missing");
        return 0;
    }
    bool is_number = false;
    const float f = TextToFloat(value, &is_number);
    if (!is_number) LogBadData(file, key, "is not a number", value);
    return f;
}

void ReadKey(const CSimpleIniA& ini, const char* file, const Key& k) {
    std::visit(
        [&](auto target) {
            using T = decltype(target);
            if constexpr (std::is_same_v<T, NoneByDefault>) {
                *target.text = ini.GetValue(kSection, k.name, kNone);
            } else if constexpr (std::is_same_v<T, std::string*>) {
                const char* value = ini.GetValue(kSection, k.name, nullptr);
                if (!value) LogBadData(file, k.name, "is missing");
                *target = value ? value : "";
            } else if constexpr (std::is_same_v<T, bool*>) {
                // Any nonzero number switches the flag on, so 2 is logged and still means true. A
                // missing key comes back as 0 and is logged just once, by ReadInt.
                const int n = ReadInt(ini, file, k.name);
                if (n != 0 && n != 1) LogBadData(file, k.name, "is not 0 or 1", ini.GetValue(kSection, k.name, ""));
                *target = atob(n);
            } else if constexpr (std::is_same_v<T, int*>) {
                *target = ReadInt(ini, file, k.name);
            } else {
                *target = ReadFloat(ini, file, k.name);
            }
        },
        k.target);
}

// Reads integers from text under the maps' stopping rule, at most count of them.
template <typename Store>
void ReadIntegers(std::string_view text, int count, Store store) {
    // Values already stored stay when reading stops early: "1 2 x 4" stores indices 0 and 1 and
    // ignores the rest. A comma stops it too, since only white space is skipped between numbers.
    size_t pos = 0;
    for (int k = 0; k < count; ++k) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        size_t start = pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        // A sign without a digit after it ends the reading, just like the end of the text.
        if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return;
        if (text[start] == '+') ++start;  // from_chars takes no plus sign
        int value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
        if (ec != std::errc()) return;  // beyond the int range
        pos = size_t(ptr - text.data());
        store(k, value);
    }
}

// The text of map FileName + ".brv"; the file name is also tried without regard to case.
bool ReadMapFile(const char* FileName, std::string& text) {
    // Callers pass the name without its extension; a name that already had one would get a second.
    const std::string path = std::string(FileName) + ".brv";
    if (platform::ReadFile(path, text)) return true;
    const std::filesystem::path p(path);
    if (!p.has_filename()) return false;
    return platform::ReadFile(platform::MapPath(p.parent_path().string(), p.filename().string()), text);
}

// Map codes to element codes; unlisted values stay as they are.
int TranslateMapCode(int code) {
    struct Pair {
        int map, element;
    };
    static constexpr Pair kMapCodes[] = {{1, elOrb},  {2, elCube},     {3, elDiamond}, {5, elTriangle},
                                         {6, elTrapezoid}, {9, elCore}, {10, elRock},  {14, elFuse}};
    // One lookup per value, with a return at the first match, because the codes trade places: 1
    // becomes 2 and 2 becomes 1, 9 becomes 10 and 10 becomes 9. Replacing in successive passes
    // would turn some of them back.
    for (const Pair& p : kMapCodes)
        if (p.map == code) return p.element;
    return code;
}

// The flat map runs column by column, each from top to bottom: column 2, row 3 is entry 2 * 9 + 3
// = 21.
void CopyBckLevel() {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) Bck_TileElements[x][y] = Bck_Level[x * kBoardRows + y];
}

bool IsTimedVariantPage(const std::string& key) {
    for (const char* page : kTimedVariantPages)
        if (key == page) return true;
    return false;
}

}  // namespace

// Out-of-range numbers are clamped, unlike in ReadIntegers, where they end the reading. Text after
// the digits is ignored.
int TextToInt(const char* s, bool* is_number) {
    while (std::isspace(static_cast<unsigned char>(*s))) ++s;
    const bool negative = *s == '-';
    if (*s == '+' || *s == '-') ++s;
    long long value = 0;
    const char* digits = s;
    // Once the value exceeds INT_MAX, further digits are skipped over without being added, so even
    // a very long number cannot overflow the long long.
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s)
        if (value <= INT_MAX) value = value * 10 + (*s - '0');
    if (is_number) *is_number = s != digits;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

// [SECTION] Loading

bool atob(int Num) { return Num != 0; }

// On refusal FullPath is left untouched, so callers must test the result before using it.
bool GameDataPath(const std::string& GamePathName, std::string& FullPath) {
    size_t pos = 0;
    // The bound includes size() so that the last component is examined as well, even when it is
    // empty; the step past it then ends the loop.
    while (pos <= GamePathName.size()) {
        size_t next = GamePathName.find_first_of("\\/", pos);
        if (next == std::string::npos) next = GamePathName.size();
        // Whole components are compared: "Maps\..\x" is refused, while a name such as "a..b"
        // passes.
        if (GamePathName.compare(pos, next - pos, "..") == 0) {
            hge->System_Log("Refused the path \"%s\": it leaves the game folder", GamePathName.c_str());
            return false;
        }
        pos = next + 1;
    }
    FullPath = platform::GamePath(GamePathName);
    return true;
}

// The extension is left off because ReadMapFile appends it: 12 leads to the file "12.brv".
std::string PuzzleMapPath(int Number) { return platform::GamePath("\\Data\\Puzzles\\" + std::to_string(Number)); }

void LoadGameMode(const char* FileName) {
    // The three flags turn off UTF-8, repeated keys and multi-line values; of a key given twice,
    // the later value counts.
    CSimpleIniA ini(false, false, false);
    // A folder opens like a file but reads as one of endless size.
    if (platform::IsFolder(FileName) || ini.LoadFile(FileName) < 0) {
        hge->System_Log("Cannot read the game mode \"%s\"", FileName);
        // After this early return the settings are empty, but both maps, the hot spots, the
        // tutorial window, the backdrop and the music stay as they were.
        ClearSettings();
        return;
    }

    // Must run before everything below, which acts on the settings just read.
    for (const Key& k : kKeys) ReadKey(ini, FileName, k);

    // Kept out of the table because it has no variable of its own: 3 sets HotSpotProgress[2].
    // Flags are only ever set here, and 0 changes nothing, which also covers a missing key that
    // ReadInt has already logged.
    const int n = ReadInt(ini, FileName, "SetHotSpot");
    if (n >= 1 && n <= 6)
        HotSpotProgress[n - 1] = true;
    else if (n != 0)
        LogBadData(FileName, "SetHotSpot", "is not 0 to 6", ini.GetValue(kSection, "SetHotSpot", ""));

    // The background map first, then the element map.
    std::string path;
    // With the flag on, the board's background layer is rewritten in every case; a refused or
    // unreadable map puts back what Bck_Level last held. With it off, the layer is not touched.
    if (GM_HasBck) {
        if (GameDataPath(GM_BckName, path))
            LoadBck(path.c_str());
        else
            CopyBckLevel();
    }
    // This fills only Level; the cells of the board itself are not changed here.
    if (GM_HasPredefined && GameDataPath(GM_MapName, path)) LoadPreDefined(path.c_str());

    if (GM_TutorialIndex != kNone) {
        // Copied before the suffix is added: in timed mode "Tut_02" shows the text "Tut_02a" with
        // the picture "Tut_02". GM_TutorialIndex keeps the suffix afterwards.
        const std::string picture = GM_TutorialIndex;
        if (IsTimedVariantPage(picture)) GM_TutorialIndex += IsTimedMode ? "a" : "b";
        DisplayTutWnd(GM_TutorialIndex, picture);
    }

    // An unchanged backdrop is not set again.
    if (Backdrop_Type != GM_Backdrop) SetBackdrop(GM_Backdrop);

    // From its beginning, also when it is the track playing now, without a new fade-in.
    Mus = GM_Music;
    SetCurrentMusic(GM_Music.c_str(), false);
}

void LoadPreDefined(const char* FileName) {
    std::string text;
    if (!ReadMapFile(FileName, text)) return;
    // Codes are translated while being stored, so Level never holds raw map codes. Background
    // values skip this step because they are not element codes.
    ReadIntegers(text, kBoardCells, [](int k, int value) { Level[k] = TranslateMapCode(value); });
}

void LoadBck(const char* FileName) {
    std::string text;
    if (ReadMapFile(FileName, text))
        ReadIntegers(text, kBoardCells, [](int k, int value) { Bck_Level[k] = value; });
    // Runs even when the file could not be read, so the board then gets the previous background
    // map.
    CopyBckLevel();
}
