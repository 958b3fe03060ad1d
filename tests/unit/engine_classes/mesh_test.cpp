// The distortion mesh: where its nodes land for each displacement reference, the texture
// rectangle it shows, and node colours.
#include "canvas.h"
#include "engine/hgedistort.h"

namespace {

using DistortionMesh = Canvas;

struct DisplacementCase {
    const char* what;
    int ref;
    float dx, dy;
    int want_x, want_y;  // on the screen; the mesh's top left is at (8, 8), its centre node at (28, 28)
};

TEST_F(DistortionMesh, TheLitNodeLandsWhereItsDisplacementPutsIt) {
    const DisplacementCase cases[] = {
        {"at rest", HGEDISP_NODE, 0, 0, 28, 28},
        {"from its own place", HGEDISP_NODE, 6, -4, 34, 24},
        {"from the top left", HGEDISP_TOPLEFT, 10, 12, 18, 20},
        {"from the centre", HGEDISP_CENTER, 5, 7, 33, 35},
    };
    for (const DisplacementCase& c : cases) {
        hgeDistortionMesh mesh(3, 3);
        mesh.SetTextureRect(0, 0, 40, 40);  // untextured: the nodes' colours show
        mesh.Clear(0xFF000000);
        mesh.SetColor(1, 1, 0xFFFFFFFF);
        mesh.SetDisplacement(1, 1, c.dx, c.dy, c.ref);
        float gx, gy;
        mesh.GetDisplacement(1, 1, &gx, &gy, c.ref);
        EXPECT_FLOAT_EQ(gx, c.dx) << c.what;
        EXPECT_FLOAT_EQ(gy, c.dy) << c.what;
        Draw([&] { mesh.Render(8, 8); });
        int bx = -1, by = -1;
        Brightest(&bx, &by);
        EXPECT_NEAR(bx, c.want_x, 1) << c.what;
        EXPECT_NEAR(by, c.want_y, 1) << c.what;
        EXPECT_GT(int(GETG(At(bx, by))), 200) << c.what;
    }
}

TEST_F(DistortionMesh, BorderNodesMoveTheOutlineAndReferencesAgree) {
    hgeDistortionMesh mesh(3, 3);
    mesh.SetTextureRect(0, 0, 40, 40);
    mesh.Clear(0xFFFFFFFF);
    Draw([&] { mesh.Render(8, 8); });
    EXPECT_TRUE(Lit(8, 8) && Lit(47, 47));
    EXPECT_FALSE(Lit(48, 30) || Lit(52, 50)) << "the mesh covers its rectangle only";

    mesh.SetDisplacement(2, 2, 12, 12, HGEDISP_NODE);  // the bottom-right corner out to (60, 60)
    float x, y;
    mesh.GetDisplacement(2, 2, &x, &y, HGEDISP_TOPLEFT);
    EXPECT_FLOAT_EQ(x, 52);
    mesh.GetDisplacement(2, 2, &x, &y, HGEDISP_CENTER);
    EXPECT_FLOAT_EQ(y, 32);
    Draw([&] { mesh.Render(8, 8); });
    EXPECT_TRUE(Lit(52, 50));
    EXPECT_FALSE(Lit(49, 20)) << "the cell above the moved corner does not move";

    mesh.Clear(0xFFFFFFFF);
    Draw([&] { mesh.Render(8, 8); });
    EXPECT_FALSE(Lit(52, 50)) << "Clear puts every node back";

    // Nodes outside the grid are ignored.
    mesh.SetDisplacement(3, 0, 100, 100, HGEDISP_NODE);
    mesh.SetColor(-1, 0, 0);
    EXPECT_EQ(mesh.GetColor(5, 5), 0u);
}

TEST_F(DistortionMesh, ShowsItsTextureRectangle) {
    // Left half red, right half green.
    std::string png = fixture::Png(32, 16, 0xFFFF0000);
    HTEXTURE tex = hge->Texture_Load(png.data(), DWORD(png.size()), false);
    ASSERT_NE(tex, 0u);
    DWORD* p = hge->Texture_Lock(tex, false);
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) p[y * 32 + x] = 0xFF00FF00;
    hge->Texture_Unlock(tex);

    hgeDistortionMesh mesh(5, 5);
    mesh.SetTexture(tex);
    mesh.SetTextureRect(16, 0, 16, 16);  // the green half, drawn 16 x 16 in cells of 4 x 4
    mesh.SetBlendMode(BLEND_DEFAULT | BLEND_ZWRITE);
    mesh.Clear(0xFFFFFFFF);
    Draw([&] { mesh.Render(10, 20); });
    EXPECT_EQ(At(11, 21) & 0x00FFFFFF, 0x0000FF00u);
    EXPECT_EQ(At(24, 34) & 0x00FFFFFF, 0x0000FF00u);
    EXPECT_FALSE(Lit(27, 20));
    EXPECT_EQ(LitCount(), 16 * 16);

    mesh.SetColor(0, 0, 0x80FFFFFF);  // node colours tint the texture
    EXPECT_EQ(mesh.GetColor(0, 0), 0x80FFFFFFu);
    hge->Texture_Free(tex);
}

}  // namespace
