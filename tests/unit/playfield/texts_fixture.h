// The data tests' fixture: one headless engine, started, that reads from the game folder of the
// data build (BRV_GAME_DIR) with the fonts' pack attached.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "assets/packs.h"
#include "fixture.h"
#include "platform/platform.h"

class GameFolderTest : public ::testing::Test {
protected:
    static fixture::Engine& Engine() {
        static fixture::Engine engine(1024, 768);
        static bool started = [] {
            if (!engine.Start()) return false;
            ::hge = engine.hge;
            platform::SetWorkingFolder(BRV_GAME_DIR);
            return AttachGamePack("Fonts.pak");
        }();
        EXPECT_TRUE(started) << "no engine, or no Images/Fonts.pak in " << BRV_GAME_DIR;
        return engine;
    }
    void SetUp() override {
        Engine();
        ASSERT_TRUE(platform::SetWorkingFolder(BRV_GAME_DIR));
    }
};
