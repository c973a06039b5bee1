// A fixture for tests of the platform alone: the platform started on the dummy drivers in
// a fresh working folder, with the game's colour key, and a clean slate afterwards.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include "harness/harness.h"
#include "platform/draw.h"
#include "platform/test_hooks.h"
#include "platform/window.h"

class PlatformTest : public testing::Test {
protected:
    // Settings that only count before the start (window scale and mode) go here.
    virtual void BeforeStart() {}

    void SetUp() override {
        ResetPlatformForTests();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        EnterFreshWorkFolder();
        BeforeStart();
        ASSERT_EQ(PlatformStart(), 0);
        TargetBackBuffer();
        SetColourKey(211, 0, 211);
    }

    void TearDown() override { ResetPlatformForTests(); }
};
