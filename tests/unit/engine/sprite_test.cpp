// Sprite corners: the hot spot lands on the point drawn at, rotation turns about it, scale
// grows from it, and stretching ignores it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/hgesprite.h"

namespace {

struct Probe : hgeSprite {
    using hgeSprite::hgeSprite;
    const hgeQuad& Quad() const { return quad; }
};

struct Corner {
    float x, y;
};

void ExpectCorners(const Probe& s, const Corner (&want)[4], const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.Quad().v[i].x, want[i].x, 1e-3) << what << " corner " << i;
        EXPECT_NEAR(s.Quad().v[i].y, want[i].y, 1e-3) << what << " corner " << i;
    }
}

TEST(Sprite, CornersFollowHotSpotRotationAndScale) {
    Probe s(0, 0, 0, 64, 32);
    s.SetHotSpot(32, 16);
    s.Render(100, 50);
    ExpectCorners(s, {{68, 34}, {132, 34}, {132, 66}, {68, 66}}, "Render");

    s.RenderEx(100, 50, 0, 0.5f);  // vertical scale follows the horizontal one
    ExpectCorners(s, {{84, 42}, {116, 42}, {116, 58}, {84, 58}}, "RenderEx scale");

    s.RenderEx(100, 50, 0, 2.0f, 1.0f);
    ExpectCorners(s, {{36, 34}, {164, 34}, {164, 66}, {36, 66}}, "RenderEx h/v scale");

    // A quarter turn clockwise on the screen (y grows downwards): the top-left corner goes to
    // the top right.
    s.RenderEx(100, 50, float(M_PI / 2), 1.0f);
    ExpectCorners(s, {{116, 18}, {116, 82}, {84, 82}, {84, 18}}, "RenderEx rotation");

    s.RenderStretch(10, 20, 30, 60);
    ExpectCorners(s, {{10, 20}, {30, 20}, {30, 60}, {10, 60}}, "RenderStretch");

    Probe plain(0, 0, 0, 10, 10);  // default hot spot: the top-left corner
    plain.RenderEx(5, 5, 0, 0.75f, 0.75f);
    ExpectCorners(plain, {{5, 5}, {12.5f, 5}, {12.5f, 12.5f}, {5, 12.5f}}, "default hot spot");
}

TEST(Sprite, TextureRectAndColours) {
    Probe s(0, 1, 66, 256, 64);
    EXPECT_EQ(s.GetTexture(), 0u);
    EXPECT_EQ(s.GetBlendMode(), BLEND_DEFAULT);
    EXPECT_EQ(s.GetColor(), 0xFFFFFFFFu);
    s.SetColor(0x80112233);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Quad().v[i].col, 0x80112233u);
    s.SetColor(0xFF000000, 2);
    EXPECT_EQ(s.Quad().v[2].col, 0xFF000000u);
    EXPECT_EQ(s.Quad().v[1].col, 0x80112233u);
    s.SetTextureRect(1, 131, 256, 64);
    float x, y, w, h;
    s.GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(y, 131);
    EXPECT_EQ(s.GetWidth(), 256);
    s.SetBlendMode(0);
    EXPECT_EQ(s.Quad().blend, 0);
}

}  // namespace
