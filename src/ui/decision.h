// The decision window: one yes/no question at a time, sliding up over any screen. It only
// records the answer; the caller polls Chosen_Yes and Chosen_No, acts and closes it.
#pragma once

#include "ui/button.h"

void InitDecision();
// Opens the window with a question and the captions of the yes and no buttons; the texts are
// held by pointer and must outlive the window (strings of a string table do).
void ActivateDecision(const char* DecisionText, const char* BtnTxt_1, const char* BtnTxt_2);
// Closes it (it slides out) and clears the answer.
void DeactivateDecision();
void ProgressDecisionWnd(float DeltaT);
void DrawDecisionWnd();

extern Btn DecideBtns[2];               // 0 answers yes, 1 answers no
extern const char* DecisionTxt;         // the question
extern bool Chosen_Yes, Chosen_No;      // the answer; at most one is set
extern float WndPosX, WndPosY;          // top-left corner
extern float WndBottomLeftX, WndBottomLeftY;  // the far corner: WndPosX + 512, WndPosY + 332
extern float WndTargetPosY;             // resting height of the top edge
extern bool IsActive;                   // open (sliding in or resting)
extern bool WasActive;                  // sliding out after being closed
