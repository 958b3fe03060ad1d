// The decision and tutorial windows: where they rest, how fast they slide, and which clicks
// count.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "engine/control.h"
#include "ui/decision.h"
#include "ui/tutorial.h"

namespace {

// A headless 1024 x 768 engine as the game's `hge`; frames run the two windows.
struct WindowsTest : ::testing::Test {
    static inline int frames_left = 0;
    void SetUp() override {
        engine::HeadlessOptions o;
        o.frame_seconds = 0.01f;
        engine::SetHeadless(o);
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_SCREENWIDTH, 1024);
        hge->System_SetState(HGE_SCREENHEIGHT, 768);
        ASSERT_TRUE(hge->System_Initiate());
        hge->System_SetState(HGE_FRAMEFUNC, [] {
            float dt = hge->Timer_GetDelta();
            ProgressDecisionWnd(dt);
            ProgressTutWnd(dt);
            return --frames_left <= 0;
        });
        InitDecision();
        InitTutWnd();
    }
    void TearDown() override {
        delete TutorialStrings;
        TutorialStrings = nullptr;
        hge->System_Shutdown();
        hge->Release();
        hge = nullptr;
    }
    void Frames(int n) {
        frames_left = n;
        hge->System_Start();
    }
    // The mouse at the pointer (x, y): the pointer is the mouse minus (10, 3).
    void Point(float x, float y) { engine::InjectMouseMove(x + 10, y + 3); }
    void Button(int key, bool down) { engine::InjectMouseButton(key, down); }
};

TEST_F(WindowsTest, TheDecisionWindowRestsCentredAndTakesReleasesOverAButton) {
    ActivateDecision("Quit?", "Yes", "No");
    EXPECT_EQ(WndPosY, 768) << "it starts just below the screen";
    Frames(2);
    EXPECT_FLOAT_EQ(WndPosY, 768 - 2 * 13.5f) << "1350 pixels per second";
    Frames(100);
    EXPECT_EQ(WndPosY, 218);
    EXPECT_EQ(WndPosX, 256);
    EXPECT_EQ(WndBottomLeftX, 768);
    EXPECT_EQ(DecideBtns[0].x, 302);
    EXPECT_EQ(DecideBtns[1].x, 522);
    EXPECT_EQ(DecideBtns[0].y, 410);

    // Pressed over the yes button and released outside: no answer.
    Point(400, 430);
    Button(HGEK_LBUTTON, true);
    Frames(1);
    Point(400, 600);
    Button(HGEK_LBUTTON, false);
    Frames(1);
    EXPECT_FALSE(Chosen_Yes || Chosen_No);
    // Pressed outside and released over the no button with the right button: no.
    Button(HGEK_RBUTTON, true);
    Frames(1);
    Point(600, 430);
    Frames(1);
    Button(HGEK_RBUTTON, false);
    Frames(1);
    EXPECT_TRUE(Chosen_No);
    EXPECT_FALSE(Chosen_Yes);
    // The strict edge: x 502 is outside the yes button.
    Point(502, 430);
    Button(HGEK_LBUTTON, true);
    Frames(1);
    Button(HGEK_LBUTTON, false);
    Frames(1);
    EXPECT_TRUE(Chosen_No) << "a release on the edge changes nothing";

    DeactivateDecision();
    EXPECT_FALSE(Chosen_Yes || Chosen_No) << "closing clears the answer";
    Frames(100);
    EXPECT_FALSE(WasActive);
    EXPECT_EQ(WndPosY, 768);
}

TEST_F(WindowsTest, TheTutorialWindowClosesOnAReleaseEvenWhileRising) {
    DisplayTutWnd("Tut_02b", "Tut_02");
    EXPECT_EQ(TutPicID, "Tut_02");
    EXPECT_EQ(TutTxt, "Tut_02b") << "no table here: the key stands in for its text";
    Frames(100);
    EXPECT_EQ(WndTrX, 256);
    EXPECT_EQ(WndTrY, 128);
    EXPECT_EQ(CloseBtn.x, 422);
    EXPECT_EQ(CloseBtn.y, 558);
    EXPECT_EQ(CloseBtn.Width, 180);
    EXPECT_EQ(CloseBtn.Height, 50);

    DisplayTutWnd("Tut_00", "Tut_00");  // opening again slides in from below
    EXPECT_EQ(WndTrY, 768);
    Frames(36);  // still rising: at 282, the Close button's top at 712
    // Pressed and released at y 720, inside the button in both frames (its top at 698.5, 685).
    Point(512, 720);
    Button(HGEK_LBUTTON, true);
    Frames(1);
    Button(HGEK_LBUTTON, false);
    Frames(1);
    EXPECT_GT(WndTrY, 128) << "the window was still rising";
    EXPECT_FALSE(IsTutorialActive);
    EXPECT_TRUE(WasTrWndActive) << "it slides out";
    Frames(100);
    EXPECT_FALSE(WasTrWndActive);
    EXPECT_EQ(WndTrY, 768);
}

}  // namespace
