// A fresh world and clock for every test, stepped with a fixed frame time.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::SetConsoleLevel(eng::log::Level::Warning);
        eng::World::Get().ResetForTests();
    }
    void TearDown() override { eng::World::Get().ResetForTests(); }
    static void Step(int frames = 1, float dt = 1.f / 64.f) {
        for (int i = 0; i < frames; ++i) eng::World::Get().Step(dt, false);
    }
};
