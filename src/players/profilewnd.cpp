// The profile window: the five slots, a name typed with the keyboard, and the buttons New,
// Delete, Select and Cancel. It slides in over the main menu and asks the decision window
// before a player is deleted.
#include <string>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"
#include "lang/language.h"
#include "players/profilefiles.h"
#include "players/profiles.h"
#include "ui/button.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"

// [SECTION] State

float WndPX = 0, WndPY = 0, WndTargetPY = 0;
bool IsProfileActive = false;
bool WasPrActive = false;
hgeStringTable* ProfileStrings = nullptr;
bool AskedDeletion = false;
bool Typing = false;
int TypeID = 0;
std::string m_Text;
int m_Pos = 0;
bool NameTaken = false;

static Btn PBtns[4];  // New (0), Delete (1), Select (2), Cancel (3)
// Pointers that Text handed out, kept so that drawing needs no lookup. UpdateCachedProfileTexts
// must fill them and the button captions again whenever ProfileStrings is replaced, and
// FreeProfiles clears them together with the table.
static const char* WndPTitle = nullptr;
static const char* WndITitle = nullptr;
static bool ShowBlinkCur = false;
static float BlinkCurDelay = 0;
// Mouse buttons as they were at the end of the last full ProgressProfiles; comparing them with the
// present state is what tells a new press from a held button.
static bool LKStateL = false, LKStateR = false;

// The way in is H / 2 + 256 pixels long: on a screen 768 high the window goes from 768 to 128, 640
// pixels in about 0.47 s.
static const float kSlidePxPerS = 1350.0f;
static const float kBlinkS = 0.5f;
static const int kMaxNameChars = 63;
static const float kMaxNameWidthPx = 200;
// Relative to the window's corner. Row i covers y from 110 + 40 * i to 146 + 40 * i, which leaves
// 4 pixels between rows; the fifth ends at 306, above the lower line at 320. The hit test, FillRow
// and the name drawing all count on these numbers.
static const float kRowX = 64, kRowY = 110, kRowStep = 40, kRowW = 384, kRowH = 36;

static const DWORD kGold = 0xFFD6A338;       // (0.84, 0.64, 0.22)
static const DWORD kLight = 0xFFFFFC78;      // (1, 0.99, 0.47)
static const DWORD kWhite = 0xFFFFFFFF;
static const DWORD kGrey = 0xFF404040;       // (0.25, 0.25, 0.25)
static const DWORD kSelection = 0x66FFFC78;  // the light colour at 0.4
static const DWORD kHover = 0x66D6A338;      // the gold colour at 0.4

// Indices into PBtns. DrawProfileButton greys every button with i > 0, so New has to stay 0.
enum { kNew = 0, kDelete = 1, kSelect = 2, kCancel = 3 };

// [SECTION] Helpers

static int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
static int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

static const char* Text(const char* key) { return ProfileStrings ? ProfileStrings->GetString(key) : key; }

// Byte offset of character number chars of a UTF-8 text (its length when there are fewer).
static size_t ByteOffset(const std::string& s, int chars) {
    size_t i = 0;
    for (int n = 0; n < chars && i < s.size(); ++n) {
        // One step over the lead byte, then over its continuation bytes (10xxxxxx). In "Zoë",
        // bytes 5A 6F C3 AB, character 2 starts at byte 2 and character 3, the end, is at byte 4.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Counts the bytes that are not continuation bytes, so "Zoë" gives 3 although it takes 4 bytes.
// m_Pos and kMaxNameChars are in this unit, never in bytes.
static int CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

static std::string Utf8(int cp) {
    std::string out;
    EncodeUtf8(char32_t(cp), out);
    return out;
}

// Characters a name may hold: it becomes a file name, so no control characters and none of
// the characters file systems reserve.
static bool CanStandInName(int cp) {
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
    // Surrogates are no characters by themselves and 0x10FFFF is the last code point, so
    // EncodeUtf8 gets only values that UTF-8 can hold.
    if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) return false;
    switch (cp) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|': return false;
    default: return true;
    }
}

// Without a font the width is 0: the pixel limit on names then has no effect and the caret stays
// at the start of the row.
static float NameWidth(const std::string& s) { return fnt_Med ? fnt_Med->GetStringWidth(s.c_str(), false) : 0; }

// The lowest empty slot, or -1 when all five are taken. DeleteProfile moves later players down, so
// a new player normally lands right behind the last one.
static int FirstFreeSlot() {
    for (int i = 0; i < 5; ++i)
        if (!Profiles[i].HasProfile) return i;
    return -1;
}

static std::string TrimBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Compares by NameKey, so "anna" is refused when Anna exists; where the file system ignores case
// the two would share one progress file. Empty slots are skipped, which keeps their placeholder
// "none" from blocking a name.
static bool IsNameTaken(const std::string& name) {
    const std::string key = NameKey(name);
    for (const Profile& p : Profiles)
        if (p.HasProfile && NameKey(p.ProfileName) == key) return true;
    return false;
}

static void PlaceButtons() {
    PBtns[kNew].x = PBtns[kSelect].x = WndPX + 48;
    PBtns[kDelete].x = PBtns[kCancel].x = WndPX + 264;
    PBtns[kNew].y = PBtns[kDelete].y = WndPY + 352;
    PBtns[kSelect].y = PBtns[kCancel].y = WndPY + 410;
}

// [SECTION] Init / Display / Hide / Free

void InitProfiles() {
    const int W = ScreenW(), H = ScreenH();
    // Parked just below the screen until DisplayProfiles lets Slide bring it up. The 256 is half
    // of the 512 pixel window: at 1024 x 768 WndPX is 256 and WndTargetPY 128.
    WndPY = float(H);
    WndPX = float(W / 2 - 256);
    WndTargetPY = float(H / 2 - 256);
    WasPrActive = IsProfileActive = AskedDeletion = false;
    delete ProfileStrings;
    ProfileStrings = new hgeStringTable(LanguageTablePath("Lng_Profile.lng").c_str());
    for (Btn& b : PBtns) {
        b.Width = 200;
        b.Height = 55;
    }
    PBtns[kNew].x = PBtns[kSelect].x = WndPX + 48;
    PBtns[kDelete].x = PBtns[kCancel].x = WndPX + 264;
    PBtns[kNew].y = PBtns[kDelete].y = WndPY + 384;
    PBtns[kSelect].y = PBtns[kCancel].y = WndPY + 442;
    UpdateCachedProfileTexts();
    // Needs the string table made above: with no current player the guest's name is taken from it,
    // and would be a blank otherwise. It also settles NoProfileAtAll, tested next.
    LoadProfileList();
    if (NoProfileAtAll) {
        MState = msProfile;
        DisplayProfiles();
    }
}

void DisplayProfiles() { WasPrActive = IsProfileActive = true; }

// WasPrActive stays true, so the window is still drawn while Slide moves it out.
void HideProfiles() { IsProfileActive = false; }

void UpdateCachedProfileTexts() {
    PBtns[kNew].BtnTxt = Text("New");
    PBtns[kDelete].BtnTxt = Text("Delete");
    PBtns[kSelect].BtnTxt = Text("Select");
    PBtns[kCancel].BtnTxt = Text("Cancel");
    WndPTitle = Text("Players");
    WndITitle = Text("Type_Instruct");
    // The guest's name in the greeting follows the language too (the first start's blank stays).
    if (NoProfileAtAll && !CurrentUserName.empty() && CurrentUserName != " ") CurrentUserName = Text("stranger");
}

void FreeProfiles() {
    delete ProfileStrings;
    ProfileStrings = nullptr;
    for (Btn& b : PBtns) b.BtnTxt = nullptr;
    WndPTitle = WndITitle = nullptr;
}

// [SECTION] Progress

static void ConfirmName() {
    hge->System_Log("User pressed ENTER, requesting save of current profile.");
    // Blanks at either end would not survive the list file, and the name would lose its file.
    const std::string name = TrimBlanks(m_Text);
    if (name.empty()) {
        hge->System_Log("The new username does not contain string information.");
        hge->System_Log("Profile name saving aborted.");
        return;
    }
    if (IsNameTaken(name)) {
        hge->System_Log("Another player already has that name; profile name saving aborted.");
        NameTaken = true;
        return;
    }
    // Looked up again instead of trusting the TypeID set by New, because a player deleted while
    // the name was being typed shifts the slots.
    const int slot = FirstFreeSlot();
    if (slot < 0) {
        hge->System_Log("All five profile slots hold a player; profile name saving aborted.");
        Typing = false;
        return;
    }
    TypeID = slot;
    // What the player before has won since the last save goes to that player's file first.
    SaveToProfile();
    Typing = false;
    NameTaken = false;
    NoProfileAtAll = false;
    // Must come after SaveToProfile, which writes to the file of CurrentProfileID, and before
    // AddProfile, whose SaveINI stores this slot as the current one.
    CurrentProfileID = SelectedAProfile = TypeID;
    CurrentUserName = name;
    AddProfile(TypeID, name);
    // Emptied only on success; after Escape or Cancel the text is still there when New is clicked
    // again.
    m_Text.clear();
    m_Pos = 0;
    hge->System_Log("Successfully created new profile.");
}

static void InsertChar(int cp) {
    if (!CanStandInName(cp) || CharCount(m_Text) >= kMaxNameChars) return;
    const std::string before = m_Text;
    // Inserted first and measured as a whole, then taken back if the name has become wider than
    // 200 pixels. The caret moves by one character however many bytes were added.
    m_Text.insert(ByteOffset(m_Text, m_Pos), Utf8(cp));
    ++m_Pos;
    if (NameWidth(m_Text) > kMaxNameWidthPx) {
        m_Text = before;
        --m_Pos;
    }
}

static void TypeKey(int key, int ch) {
    const int length = CharCount(m_Text);
    switch (key) {
    case HGEK_BACKSPACE:
        if (m_Pos > 0) {
            // Erases the whole character before the caret: in "Zoë" with the caret at 3, bytes 2
            // and 3 go together.
            const size_t from = ByteOffset(m_Text, m_Pos - 1);
            m_Text.erase(from, ByteOffset(m_Text, m_Pos) - from);
            --m_Pos;
        }
        break;
    // Returns past the reset at the end, so that a NameTaken just set by ConfirmName stays on show
    // until the next key.
    case HGEK_ENTER: ConfirmName(); return;
    case HGEK_ESCAPE: Typing = false; break;
    case HGEK_LEFT:
        if (m_Pos > 0) --m_Pos;
        break;
    case HGEK_RIGHT:
        if (m_Pos < length) ++m_Pos;
        break;
    case HGEK_DELETE:
        if (m_Pos < length) {
            const size_t from = ByteOffset(m_Text, m_Pos);
            m_Text.erase(from, ByteOffset(m_Text, m_Pos + 1) - from);
        }
        break;
    default:
        // A key that neither edits nor types leaves the refusal message standing.
        if (ch == 0) return;
        InsertChar(ch);
        break;
    }
    NameTaken = false;
}

static void Slide(float DeltaT) {
    const float H = float(ScreenH());
    if (WasPrActive && !IsProfileActive) {
        if (WndPY < H) WndPY += kSlidePxPerS * DeltaT;
        // Clearing WasPrActive at the bottom edge is what stops DrawProfiles from drawing the
        // window.
        if (WndPY >= H) {
            WasPrActive = false;
            WndPY = H;
        }
    }
    if (IsProfileActive && WndPY > WndTargetPY) {
        WndPY -= kSlidePxPerS * DeltaT;
        if (WndPY < WndTargetPY) WndPY = WndTargetPY;
    }
}

static void ClickButton(int i) {
    switch (i) {
    case kNew: {
        const int slot = FirstFreeSlot();
        if (slot < 0) return;  // all five slots hold a player
        Typing = true;
        TypeID = slot;
        break;
    }
    case kDelete:
        ActivateDecision(Text("Delete_Question"), Text("D_Yes"), Text("D_No"));
        AskedDeletion = true;
        // ProgressProfiles returns early while the question is open and would not update this, so
        // the button would stay lit.
        PBtns[i].PointedAt = false;
        break;
    case kSelect:
        if (!Profiles[SelectedAProfile].HasProfile) return;
        // All players share one set of progress variables: the old player's must be saved before
        // CurrentProfileID changes and ApplyProfileSettings loads over them.
        if (SelectedAProfile != CurrentProfileID) SaveToProfile();
        CurrentUserName = Profiles[SelectedAProfile].ProfileName;
        CurrentProfileID = SelectedAProfile;
        ApplyProfileSettings(SelectedAProfile);
        SaveINI();
        HideProfiles();
        MState = PrevState;
        break;
    case kCancel:
        Typing = false;
        HideProfiles();
        MState = PrevState;
        break;
    }
}

void ProgressProfiles(float DeltaT) {
    Slide(DeltaT);

    if (AskedDeletion) {
        if (Chosen_Yes) {
            DeleteProfile();
            AskedDeletion = false;
            DeactivateDecision();
        } else if (Chosen_No) {
            AskedDeletion = false;
            DeactivateDecision();
        }
    }
    // While the question is open only the slide runs. The row clicks below cannot change
    // SelectedAProfile, so the answer applies to the player who was highlighted when Delete was
    // clicked.
    if (AskedDeletion) return;

    float px, py;
    GetPointer(px, py);
    const bool held_l = hge->Input_GetKeyState(HGEK_LBUTTON), held_r = hge->Input_GetKeyState(HGEK_RBUTTON);

    for (int i = 0; i < 4; ++i) {
        Btn& b = PBtns[i];
        b.PointedAt = IsInside(b, px, py) && (!NoProfileAtAll || i == kNew);
        if (IsClicked(b, LKStateL, LKStateR)) ClickButton(i);
    }
    // Comes after the click tests, which thus use the places set in the previous frame.
    PlaceButtons();

    // True only in the frame a button goes down, so dragging a held button across the rows selects
    // nothing.
    const bool pressed = (held_l && !LKStateL) || (held_r && !LKStateR);
    for (int i = 0; i < 5; ++i) {
        const float x = WndPX + kRowX, y = WndPY + kRowY + kRowStep * i;
        Profiles[i].PointedAt = px > x && px < x + kRowW && py > y && py < y + kRowH;
        if (Profiles[i].PointedAt && Profiles[i].HasProfile && pressed) SelectedAProfile = i;
    }

    if (BlinkCurDelay >= 0) {
        BlinkCurDelay -= DeltaT;
        // Starts at 0, so the first frame switches the caret on; after that it toggles every half
        // second, typing or not.
        if (BlinkCurDelay <= 0) {
            BlinkCurDelay = kBlinkS;
            ShowBlinkCur = !ShowBlinkCur;
        }
    }

    // SDL delivers a typed character apart from its key (dead keys, compose, input methods),
    // so a character counts as a key of its own.
    const int key = hge->Input_GetKey(), ch = hge->Input_GetChar();
    // Keys are passed over while a mouse button is down and in the frame after its release.
    if (Typing && (key != 0 || ch != 0) && !held_l && !held_r && !LKStateL && !LKStateR) TypeKey(key, ch);

    // Last, because the click, press and key tests above all need the previous frame's state.
    LKStateL = held_l;
    LKStateR = held_r;
}

// [SECTION] Draw

static void DrawProfileButton(int i) {
    const Btn& b = PBtns[i];
    const bool grey = NoProfileAtAll && i > 0;
    const bool held = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    hgeSprite* look = !b.PointedAt ? Btn_Idle : held ? Btn_Pressed : Btn_Hover;
    if (look) {
        // The four buttons share these sprites, so the colour is set before each drawing; a grey
        // left by one would tint the next.
        look->SetColor(grey && look != Btn_Pressed ? kGrey : kWhite);
        look->RenderStretch(b.x, b.y, b.x + b.Width, b.y + b.Height);
    }
    if (fnt_Sm && b.BtnTxt) {
        fnt_Sm->SetColor(b.PointedAt ? kLight : kGold);
        fnt_Sm->Render(b.x + b.Width / 2, b.y + b.Height / 2 - 14, HGETEXT_CENTER, b.BtnTxt);
    }
}

static void FillRow(int i, DWORD colour) {
    if (!SprSelectionSquare) return;
    const float x = WndPX + kRowX, y = WndPY + kRowY + kRowStep * i;
    SprSelectionSquare->SetColor(colour);
    SprSelectionSquare->RenderStretch(x, y, x + kRowW, y + kRowH);
}

void DrawProfiles() {
    if (!IsProfileActive && !WasPrActive) return;  // parked below the screen
    if (SprGenericWnd) {
        SprGenericWnd->SetColor(kWhite);
        SprGenericWnd->Render(WndPX, WndPY);
    }
    if (SprLine) {
        SprLine->SetColor(kWhite);
        SprLine->RenderStretch(WndPX + 12, WndPY + 320, WndPX + 492, WndPY + 352);
        SprLine->RenderStretch(WndPX + 12, WndPY + 72, WndPX + 492, WndPY + 104);
    }
    for (int i = 0; i < 4; ++i) DrawProfileButton(i);

    if (fnt_Med) fnt_Med->SetColor(kGold);
    // The buttons leave this font gold or light depending on the pointer, so the title's colour is
    // set anew.
    if (fnt_Sm) fnt_Sm->SetColor(kGold);
    if (!Typing && fnt_Med && WndPTitle) fnt_Med->Render(WndPX + 256, WndPY + 36, HGETEXT_CENTER, WndPTitle);
    if (Typing && fnt_Sm) {
        if (NameTaken) fnt_Sm->SetColor(kLight);
        const char* title = NameTaken ? Text("Name_Taken") : WndITitle;
        if (title) fnt_Sm->Render(WndPX + 256, WndPY + 36, HGETEXT_CENTER, title);
    }

    for (int i = 0; i < 5; ++i) {
        if (!Profiles[i].HasProfile) continue;
        // A row both selected and pointed at gets both translucent fills; the name follows so that
        // it lies on top.
        if (i == SelectedAProfile) FillRow(i, kSelection);
        if (Profiles[i].PointedAt) FillRow(i, kHover);
        if (fnt_Med) {
            fnt_Med->SetColor(kWhite);
            fnt_Med->Render(WndPX + kRowX, WndPY + kRowY + kRowStep * i, HGETEXT_LEFT, Profiles[i].ProfileName.c_str());
        }
    }

    // The typed line shows from the first name on, before any slot holds a player.
    if (Typing) {
        const float y = WndPY + kRowY + kRowStep * TypeID;
        if (fnt_Med) {
            fnt_Med->SetColor(kWhite);
            fnt_Med->Render(WndPX + kRowX, y, HGETEXT_LEFT, m_Text.c_str());
        }
        if (ShowBlinkCur) {
            // Width in pixels of the text left of the caret, which puts the caret between the
            // right characters whatever their widths.
            const float P = NameWidth(m_Text.substr(0, ByteOffset(m_Text, m_Pos)));
            // Two lines side by side make a caret 2 pixels wide and 28 high; in slot 1 it runs
            // from WndPY + 152 to WndPY + 180.
            hge->Gfx_RenderLine(WndPX + 66 + P, WndPY + 112 + kRowStep * TypeID, WndPX + 66 + P,
                                WndPY + 140 + kRowStep * TypeID, kWhite, 0.5f);
            hge->Gfx_RenderLine(WndPX + 67 + P, WndPY + 112 + kRowStep * TypeID, WndPX + 67 + P,
                                WndPY + 140 + kRowStep * TypeID, kWhite, 0.5f);
        }
    }
}
