/*
 * Pins down how the static Prefs layer works over a backend that can be swapped. Sets and
 * deletions are seen by readers at once, but reach the backend only when Save commits them as one
 * batch, and a refused commit leaves them pending. Reads are typed and fetch a key from the
 * backend the first time it is asked for. Prefs keeps its state statically, so every test begins
 * with a TestWorld, whose in-memory store is inspected through tw.Prefs().
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(PrefsTest, SetIsVisibleAtOnceAndSaveCommitsEveryChangeTogether) {
    TestWorld tw;
    Prefs::SetInt("BoardSize", 1);
    Prefs::SetFloat("BGMVolume", 0.25f);
    Prefs::SetString("MainPlayer", "{\"name\":\"玩家\"}");
    EXPECT_EQ(Prefs::GetInt("BoardSize"), 1);
    EXPECT_EQ(Prefs::GetFloat("BGMVolume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("MainPlayer"), "{\"name\":\"玩家\"}");
    EXPECT_TRUE(Prefs::HasKey("BoardSize"));
    // The getters above were answered from pending changes, as nothing has reached the store yet.
    EXPECT_TRUE(tw.Prefs().Stored().empty());

    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(tw.Prefs().CommitCount(), 1);
    EXPECT_EQ(tw.Prefs().Stored().size(), 3u);
    // std::get throws if the variant holds another alternative, so this checks the stored type as
    // well as the value.
    EXPECT_EQ(std::get<float>(tw.Prefs().Stored().at("BGMVolume")), 0.25f);

    EXPECT_TRUE(Prefs::Save());  // nothing pending: nothing to commit
    EXPECT_EQ(tw.Prefs().CommitCount(), 1);
    Prefs::SetInt("BoardSize", 1);  // the same value is still written
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(tw.Prefs().CommitCount(), 2);
}

TEST(PrefsTest, ValuesKeepTheirTypes) {
    TestWorld tw;
    Prefs::SetString("s", "12");
    Prefs::SetFloat("f", 3.0f);
    Prefs::SetInt("i", 7);
    // A read of the wrong type converts nothing and returns the caller's default: the string "12"
    // read as an int gives -1, not 12.
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(Prefs::GetString("i", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
    Prefs::SetFloat("i", 1.5f);  // a set replaces the type too
    EXPECT_EQ(Prefs::GetFloat("i"), 1.5f);
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
}

TEST(PrefsTest, DeletionsArePendingUntilSave) {
    TestWorld tw;
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());

    Prefs::DeleteKey("a");
    // Deleting an unknown key is harmless, and the Save below still succeeds.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(tw.Prefs().Stored().count("a"), 1u);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(tw.Prefs().Stored().count("a"), 0u);

    Prefs::DeleteAll();
    Prefs::SetInt("c", 3);
    EXPECT_FALSE(Prefs::HasKey("b"));
    // Readers no longer see b, yet the store keeps it until the commit.
    EXPECT_EQ(tw.Prefs().Stored().count("b"), 1u);
    ASSERT_TRUE(Prefs::Save());
    // Order matters within one batch: c was set after DeleteAll and survives it, while b goes.
    EXPECT_EQ(tw.Prefs().Stored(), (std::map<std::string, PrefValue>{{"c", 3}}));
}

TEST(PrefsTest, RefusedSaveKeepsChangesPendingAndLogsAnError) {
    TestWorld tw;
    tw.Prefs().SetFailCommits(true);
    Prefs::SetInt("CoinsBalance", 100);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(tw.Log().Contains(LogLevel::Error, "[Prefs.Save]"));
    EXPECT_EQ(Prefs::GetInt("CoinsBalance"), 100);
    EXPECT_TRUE(tw.Prefs().Stored().empty());

    tw.Prefs().SetFailCommits(false);
    // No value is set again before this Save, so the 100 it commits must have stayed pending
    // through the refusal.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(std::get<int>(tw.Prefs().Stored().at("CoinsBalance")), 100);
}

TEST(PrefsTest, InstallingABackendLoadsItAndDropsUnsavedChanges) {
    TestWorld tw;
    Prefs::SetInt("unsaved", 1);
    Prefs::SetBackend(std::make_unique<MemoryPrefsBackend>(
        std::map<std::string, PrefValue>{{"CoinsBalance", 250}, {"Name", std::string("甲")}}));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
    EXPECT_EQ(Prefs::GetInt("CoinsBalance"), 250);
    EXPECT_EQ(Prefs::GetString("Name"), "甲");

    Prefs::SetBackend(nullptr);  // falls back to an empty in-memory store
    ASSERT_NE(Prefs::Backend(), nullptr);
    EXPECT_FALSE(Prefs::HasKey("CoinsBalance"));
}

}  // namespace

namespace {

// The game reads the keys it asks for: a store holding many others costs nothing at start.
TEST(PrefsTest, KeysAreReadWhenAskedForAndOnceEach) {
    TestWorld tw;
    std::map<std::string, engine::PrefValue> stored;
    for (int i = 0; i < 200000; ++i)
        stored.emplace("Foreign_" + std::to_string(i), i);
    stored.emplace("BoardSize", 0);
    auto backend = std::make_unique<engine::MemoryPrefsBackend>(std::move(stored));
    // Taken before the move below, which hands over ownership without moving the object, so the
    // reference stays valid while Prefs holds this backend.
    engine::MemoryPrefsBackend& store = *backend;
    engine::Prefs::SetBackend(std::move(backend));
    EXPECT_EQ(store.LoadCount(), 0);

    // The stored 0 differs from the default 1, so getting 0 proves the key was really read.
    EXPECT_EQ(engine::Prefs::GetInt("BoardSize", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("BoardSize", 1), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Missing"));
    EXPECT_FALSE(engine::Prefs::HasKey("Missing"));
    // One load for BoardSize and one for Missing: the absence of a key is remembered too.
    EXPECT_EQ(store.LoadCount(), 2);

    // Deleted keys stay deleted, and after DeleteAll nothing is read from the store any more.
    engine::Prefs::DeleteKey("Foreign_7");
    EXPECT_FALSE(engine::Prefs::HasKey("Foreign_7"));
    engine::Prefs::DeleteAll();
    EXPECT_FALSE(engine::Prefs::HasKey("Foreign_8"));
    // Foreign_7 cost one load at most across its deletion and lookup, and Foreign_8 cost none
    // after DeleteAll.
    EXPECT_EQ(store.LoadCount(), 3);
    ASSERT_TRUE(engine::Prefs::Save());
    // DeleteAll also clears entries that were never loaded, here nearly all of the 200001.
    EXPECT_TRUE(store.Stored().empty());
}

}  // namespace
