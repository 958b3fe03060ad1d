// The players' test fixture.
#include "players_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "engine/control.h"
#include "game/board.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"

namespace players_test {

// The frame function is a lambda without captures, so the count it runs down has to live outside
// the fixture object.
static int s_FramesLeft = 0;
// Together with the process number this gives each test its own folder, even when several test
// programs run side by side.
static int s_Run = 0;

// The game keeps this state in globals, which outlive a test when several run in one process. A
// test that sets a further global has to add it here, or its value leaks into the next test.
static void ResetPlayers() {
    for (Profile& p : Profiles) p = Profile{};
    CurrentProfileID = SelectedAProfile = TypeID = m_Pos = 0;
    NoProfileAtAll = Typing = AskedDeletion = NameTaken = false;
    IsProfileActive = WasPrActive = IsTrophiesActive = WasTrActive = false;
    m_Text.clear();
    for (bool* group : {UnlockedCombo, UnlockedArcade, UnlockedPuzzle})
        for (int i = 0; i < 3; ++i) group[i] = false;
    for (bool& f : UnlockedStory) f = false;
    for (bool& f : HotSpotProgress) f = false;
    UnlockedRelaxed = false;
    PuzzleCurrentLvl = 0;
    StoryCurrentPuzzlePath = "none";
    MState = PrevState = msMain;
    CurrentUserName.clear();
    IsActive = WasActive = Chosen_Yes = Chosen_No = false;
    IsStory = false;
    MatchesMadeSinceUserInteraction = 0;
    MultiLevelMap_CurrentLevel = 1;
    TrophyDisplay = nullptr;
    DisplayingTrophy = false;
}

void PlayersTest::SetUp() {
    home = fs::temp_directory_path() /
           ("brv-players-" + std::to_string(getpid()) + "-" + std::to_string(++s_Run));
    // A folder left by a kept run may carry the same process number, so it is emptied before use.
    fs::remove_all(home);
    fs::create_directories(home);
    // Set before the engine starts, so that a lookup of the home folder ends in the temporary one
    // and not in the developer's own.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    saves = home / "Documents" / "Brv_Saves";
    fs::create_directories(saves);
    log = home / "test.log";

    engine::HeadlessOptions o;
    o.frame_seconds = 0.01f;
    engine::SetHeadless(o);
    hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_SCREENWIDTH, screen_w);
    hge->System_SetState(HGE_SCREENHEIGHT, screen_h);
    hge->System_SetState(HGE_LOGFILE, log.c_str());
    // A failure here leaves SetUp at once and skips the test body, but TearDown still runs.
    ASSERT_TRUE(hge->System_Initiate());
    // Returning true ends System_Start. The count is tested after the frame's work, so Frames(1)
    // runs exactly one frame. The decision window comes last, so the profile window sees an answer
    // only in the following frame.
    hge->System_SetState(HGE_FRAMEFUNC, [] {
        const float dt = hge->Timer_GetDelta();
        ProgressTrophies(dt);
        ProgressProfiles(dt);
        ProgressDecisionWnd(dt);
        return --s_FramesLeft <= 0;
    });
    ResetPlayers();
    InitDecision();
}

void PlayersTest::TearDown() {
    // Both are freed while the engine still runs; after the release hge is null.
    FreeProfiles();
    FreeTrophies();
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
    // With BRV_KEEP_RUNS set to any value the folder stays, so the saves and the log can be read
    // after a failure.
    if (!getenv("BRV_KEEP_RUNS")) fs::remove_all(home);
}

void PlayersTest::Frames(int n) {
    s_FramesLeft = n;
    hge->System_Start();
}

void PlayersTest::Point(float x, float y) { engine::InjectMouseMove(x + 10, y + 3); }

void PlayersTest::Click(float x, float y) {
    Point(x, y);
    engine::InjectMouseButton(HGEK_LBUTTON, true);
    // Press and release each need a frame of their own, otherwise no frame would see the button
    // down.
    Frames(1);
    engine::InjectMouseButton(HGEK_LBUTTON, false);
    Frames(1);
}

void PlayersTest::Key(int key) {
    engine::InjectKey(key, true);
    Frames(1);
    engine::InjectKey(key, false);
    Frames(1);
}

void PlayersTest::Type(const std::string& utf8) {
    engine::InjectText(utf8);
    int chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "Äßé" is six
    // bytes but takes three frames.
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    Frames(chars);
}

void PlayersTest::ClickButton(int i) {
    // Window corner, plus the button's corner, plus a point inside it. Cancel (3) gives x = 256 +
    // 264 + 100 = 620 and y = 128 + 410 + 27 = 565. This holds only once the window has finished
    // sliding.
    const float x = 256 + (i % 2 ? 264 : 48) + 100, y = 128 + (i < 2 ? 352 : 410) + 27;
    Click(x, y);
}

void PlayersTest::PressRow(int i) {
    Point(512, 128 + 110 + 40 * i + 18);
    engine::InjectMouseButton(HGEK_LBUTTON, true);
    Frames(1);
    engine::InjectMouseButton(HGEK_LBUTTON, false);
    Frames(1);
}

// A missing file reads as empty text. Binary mode keeps the CR LF line ends, which some tests
// compare.
std::string PlayersTest::ReadSave(const std::string& name) const {
    std::ifstream in(saves / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void PlayersTest::WriteSave(const std::string& name, const std::string& text) const {
    std::ofstream(saves / name, std::ios::binary) << text;
}

bool PlayersTest::SaveExists(const std::string& name) const { return fs::exists(saves / name); }

std::vector<std::string> PlayersTest::SaveFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(saves)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before tests compare them.
    std::sort(names.begin(), names.end());
    return names;
}

std::string PlayersTest::Log() const {
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void PlayersTest::WriteList(const std::vector<std::string>& names, int current) {
    std::string text = "[BRIMVELDER PROFILES]\r\nCurrentPr = " + std::to_string(current) + "\r\n";
    for (int i = 0; i < 5; ++i)
        text += "Pr_" + std::to_string(i) + " = " + (i < int(names.size()) ? names[i] : "none") + "\r\n";
    for (int i = 0; i < 5; ++i)
        text += "HasPr_" + std::to_string(i) + " = " + (i < int(names.size()) ? "1" : "0") + "\r\n";
    WriteSave("ProfileList.ini", text);
}

// Flags that are not named are left out of the file altogether, so loading it also exercises the
// defaults for missing keys.
void PlayersTest::WriteProgress(const std::string& file, int pcl, const std::string& tp,
                                const std::vector<std::string>& flags_on) {
    std::string text = "[PROFILE]\r\nPCL = " + std::to_string(pcl) + "\r\nTP = " + tp + "\r\n";
    for (const std::string& f : flags_on) text += f + " = 1\r\n";
    WriteSave(file, text);
}

std::vector<std::pair<std::string, std::string>> IniPairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first " = " splits the line, so a value may contain another one. "PCL = 7" gives the
        // pair PCL and 7.
        const size_t eq = line.find(" = ");
        if (line.empty() || line[0] == '[' || eq == std::string::npos) continue;
        out.emplace_back(line.substr(0, eq), line.substr(eq + 3));
    }
    return out;
}

std::map<std::string, std::string> IniMap(const std::string& text) {
    std::map<std::string, std::string> m;
    // When a key occurs twice the later value wins, and file order is lost; tests of the order use
    // IniPairs.
    for (auto& [k, v] : IniPairs(text)) m[k] = v;
    return m;
}

}  // namespace players_test
