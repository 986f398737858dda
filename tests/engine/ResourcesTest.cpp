/*
 * Exercises the static Resources registry with objects registered in code and with records read
 * from JSON files. The fixture points the assets root into TestWorld's data directory, so
 * WriteAsset can create files that Load then finds by the same path. A loaded or registered object
 * is kept and handed out as the same pointer until it is replaced or cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "support/TestWorld.h"

namespace restest {

// Both defaults differ from the values in the test's JSON, so matching fields can only come from
// parsing.
struct Catalog {
    std::string version = "0";
    int itemCount = 0;
};
FZ_JSON_RECORD(Catalog, version, itemCount)

}  // namespace restest

using engine::Resources;
using engine::Sprite;
using restest::Catalog;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so tw is ready although it is declared last.
    ResourcesTest() { Resources::SetAssetsRoot(tw.DataDirectory() / "assets"); }
    // The registry is static and outlives the fixture: without this, objects and the root
    // directory would leak into later tests. The body runs before tw is destroyed.
    ~ResourcesTest() override {
        Resources::Clear();
        Resources::SetAssetsRoot("assets");
    }

    // Takes the path as Load does, without the extension, and creates its folders first. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void WriteAsset(const std::string& path, const std::string& text) {
        const auto file = tw.DataDirectory() / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::Files::WriteBytes(
            file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    }

    TestWorld tw;
};

TEST_F(ResourcesTest, RegisteredObjectsAreFoundByPathAndType) {
    Sprite* a = Resources::Register("Avatars/avatar_0", std::make_unique<Sprite>("avatar_0", 4, 4));
    Resources::Register("Avatars/avatar_1", std::make_unique<Sprite>("avatar_1", 4, 4));
    Resources::Register("AvatarsExtra/x", std::make_unique<Sprite>("x", 1, 1));
    Resources::Register("Avatars/sub/deep", std::make_unique<Sprite>("deep", 1, 1));
    Resources::Register("Avatars/config", std::make_unique<Catalog>());

    EXPECT_EQ(Resources::Load<Sprite>("Avatars/avatar_0"), a);
    EXPECT_EQ(Resources::Load<Sprite>("Avatars/config"), nullptr);  // registered as another type
    EXPECT_TRUE(tw.Log().Contains(engine::LogLevel::Error, "Avatars/config"));

    std::vector<std::string> names;
    for (Sprite* s : Resources::LoadAll<Sprite>("Avatars"))
        names.push_back(s->name);
    // The folder matches as a whole path segment: AvatarsExtra/x is left out, the nested sub/deep
    // is included, and the Catalog is skipped for its type. The order is that of registration.
    EXPECT_EQ(names, (std::vector<std::string>{"avatar_0", "avatar_1", "deep"}));
    EXPECT_EQ(Resources::LoadAll<Sprite>("Avatars/").size(), 3u);
    EXPECT_TRUE(Resources::LoadAll<Sprite>("None").empty());

    // Registering again replaces the object but keeps its place in the order.
    Resources::Register("Avatars/avatar_0", std::make_unique<Sprite>("avatar_0b", 4, 4));
    EXPECT_EQ(Resources::LoadAll<Sprite>("Avatars").front()->name, "avatar_0b");

    Resources::Clear();
    EXPECT_EQ(Resources::Load<Sprite>("Avatars/avatar_1"), nullptr);
}

TEST_F(ResourcesTest, DataAssetsAreReadFromJsonOnceAndKept) {
    // Catalog has no field called extra, and the unknown key does not make loading fail.
    WriteAsset("Config/StoreCatalog", "{\"version\":\"1.2\",\"itemCount\":7,\"extra\":true}");
    Catalog* catalog = Resources::Load<Catalog>("Config/StoreCatalog");
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->version, "1.2");
    EXPECT_EQ(catalog->itemCount, 7);
    // With the files gone, the loads below can only be answered from memory, and must give the
    // same pointer.
    std::filesystem::remove_all(tw.DataDirectory() / "assets");
    EXPECT_EQ(Resources::Load<Catalog>("Config/StoreCatalog"), catalog);
    EXPECT_EQ(Resources::LoadAll<Catalog>("Config"), (std::vector<Catalog*>{catalog}));
}

TEST_F(ResourcesTest, MissingOrBrokenAssetsGiveNullAndAnError) {
    EXPECT_EQ(Resources::Load<Catalog>("Config/Missing"), nullptr);
    EXPECT_TRUE(tw.Log().Contains(engine::LogLevel::Error, "Config/Missing"));
    // A string where an int belongs fails the whole record: the caller gets null, not a Catalog
    // with defaults.
    WriteAsset("Config/Broken", "{\"itemCount\":\"seven\"}");
    EXPECT_EQ(Resources::Load<Catalog>("Config/Broken"), nullptr);
    EXPECT_TRUE(tw.Log().Contains(engine::LogLevel::Error, "could not be parsed"));
    EXPECT_EQ(Resources::Load<Sprite>("Avatars/none"), nullptr);
}

}  // namespace
