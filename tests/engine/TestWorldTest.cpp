/*
 * Builds two TestWorlds one after the other and checks that process-wide state (current world,
 * clock, data directory) is put back when the first is destroyed. The first block saves a number,
 * draws a random value and notes its directory in variables that outlive it. The second block is
 * then compared with those, so a leftover from the first would show as a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Calendar.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(TestWorldTest, SetsUpAFixedIsolatedWorldAndRestoresTheProcessAfterwards) {
    std::filesystem::path dataDirectory;
    float firstDraw = 0;
    {
        TestWorld tw;
        EXPECT_EQ(World::Current(), &tw.World());
        EXPECT_EQ(Calendar::Now().ToIso8601(), "2026-12-23T12:00:00.0000000+08:00");
        EXPECT_EQ(Prefs::Backend(), &tw.Prefs());
        Prefs::SetInt("CoinsBalance", 5);
        ASSERT_TRUE(Prefs::Save());
        firstDraw = Random::Value();
        // Copied out because the path is needed after tw is destroyed, when the directory itself
        // must be gone.
        dataDirectory = tw.DataDirectory();
        EXPECT_EQ(Files::DataDirectory(), dataDirectory);
        Log::Warning("captured");
        EXPECT_TRUE(tw.Log().Contains(LogLevel::Warning, "captured"));
        tw.World().CreateObject("probe");
        tw.Advance(1.0);
        EXPECT_NE(tw.World().Find("probe"), nullptr);
    }
    EXPECT_FALSE(Calendar::IsFixed());
    EXPECT_FALSE(std::filesystem::exists(dataDirectory));
    EXPECT_EQ(World::Current(), nullptr);
    {
        TestWorld tw;
        EXPECT_FALSE(Prefs::HasKey("CoinsBalance"));  // every test starts from an empty store
        EXPECT_EQ(Random::Value(), firstDraw);        // and from the same seed
        EXPECT_NE(tw.DataDirectory(), dataDirectory);
    }
}

}  // namespace
