// The swap of two cells and the slots of the board.
#include "game/board.h"

#include "game_fixture.h"

namespace {

using gt::PlayFieldTest;

TEST_F(PlayFieldTest, SwapExchangesPiecesAndPositionsButNotTheCellsState) {
    E_Tile& a = Elements[2][3];
    E_Tile& b = Elements[9][8];  // need not be neighbours
    a = {10, 20, elBomb, true, false, 0.5f};
    b = {30, 40, elKey, false, true, 0.25f};

    SwapElements(2, 3, 9, 8);

    EXPECT_EQ(a.Element, elKey);
    EXPECT_EQ(b.Element, elBomb);
    EXPECT_EQ(a.PosX, 30);  // each piece is still drawn where it was
    EXPECT_EQ(a.PosY, 40);
    EXPECT_EQ(b.PosX, 10);
    EXPECT_EQ(b.PosY, 20);
    EXPECT_TRUE(a.MarkedForDestruction);  // marks, pointer and sparkle delay stay with the cells
    EXPECT_FALSE(b.MarkedForDestruction);
    EXPECT_TRUE(b.PointedAt);
    EXPECT_EQ(a.ParticleDelay, 0.5f);
    EXPECT_EQ(b.ParticleDelay, 0.25f);
}

TEST_F(PlayFieldTest, SlotsFollowTheGeometry) {
    // 1024 x 768: origin (128, 55), 67 pixels apart.
    EXPECT_EQ(SlotX(0), 180);
    EXPECT_EQ(SlotY(0), 107);
    EXPECT_EQ(SlotX(10), 180 + 10 * 67);
    EXPECT_EQ(SlotY(8), 107 + 8 * 67);
    SetScreen(800, 600);  // origin (82, 35), 54 apart
    EXPECT_EQ(SlotX(1), 2 * 54 + 82 - 15);
    EXPECT_EQ(SlotY(2), 3 * 54 + 35 - 15);
}

}  // namespace
