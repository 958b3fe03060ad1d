// The on-screen button every screen and window uses, and the pointer and click rule they share.
#pragma once

struct Btn {
    float x = 0, y = 0;            // top-left corner, screen pixels
    float Width = 0, Height = 0;
    bool PointedAt = false;        // the pointer is inside this frame
    const char* BtnTxt = nullptr;  // caption, a text of the current string table
};

// The point the player aims with: the mouse position minus (10, 3), the tip of the cursor.
void GetPointer(float& px, float& py);
// Strictly inside on all four sides.
bool IsInside(const Btn& b, float px, float py);
// Sets PointedAt from the pointer.
void UpdatePointedAt(Btn& b);
// A button is clicked on release: pointed at, and a mouse button is up in this frame while it
// was down at the end of the previous one (last_l, last_r: the module's previous-frame flags).
bool IsClicked(const Btn& b, bool last_l, bool last_r);
// Idle, pressed or hover look stretched over the rectangle, and the caption in the small font
// centred at (x + Width/2, y + Height/2 - 14), gold or, when pointed at, light yellow.
void DrawButton(const Btn& b);
