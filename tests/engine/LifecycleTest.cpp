/*
 * Pins down when a World calls its components and how its objects are found. Probe writes each
 * callback into a list owned by the fixture, which the tests compare as a whole, so a missing,
 * extra or misplaced call shows up. Manager models a component that allows one instance of itself.
 * Awake and OnEnable come as soon as a component is added to an active object, Start and Update
 * come with Step, and Destroy takes effect during the next Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Points at the running test's list from SetUp to TearDown. Probe uses it without a null check, so
// a world holding probes must end before TearDown; being local to the test body, it does.
std::vector<std::string>* g_calls = nullptr;

class Probe : public Component {
public:
    // The tag prefixes each entry, as in "a:Awake".
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* what) { g_calls->push_back(tag_ + ":" + what); }
    std::string tag_;
};

// A singleton-style manager: a later copy destroys its own object in Awake.
class Manager : public Component {
public:
    static Manager* instance;
    int loads = 0;

protected:
    void Awake() override {
        // Returns before instance and loads are touched, so a duplicate leaves the first manager's
        // state as it was.
        if (instance && instance != this) {
            Object().GetWorld().Destroy(GetSceneObject());
            return;
        }
        instance = this;
        ++loads;
    }
    void OnDestroy() override {
        // A duplicate gets OnDestroy too; without this check its end would unregister the first
        // manager.
        if (instance == this) instance = nullptr;
    }
};
Manager* Manager::instance = nullptr;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    World world;
    SceneObject* obj = world.CreateObject("a");
    Probe* probe = obj->AddComponent<Probe>("a");
    // No Step has run yet: Start waits for the first one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                               "a:Update"}));
    calls.clear();
    obj->SetActive(false);
    world.Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable"}));
    calls.clear();
    // Enabling again brings OnEnable only; Awake and Start are not repeated, as the list below
    // shows.
    obj->SetActive(true);
    world.Destroy(obj);
    // Still 2, because Destroy by itself runs no update. Read now, since the Step below ends the
    // probe's life.
    EXPECT_EQ(probe->updates, 2);
    world.Step(0.1f);  // still updated in the frame it is destroyed, then gone
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:OnEnable", "a:Update", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndChildrenSeeFinalState) {
    World world;
    SceneObject* root = world.CreateObject("root");
    // Switched off before the child exists, so the probe is added under an inactive parent and
    // must get no callback yet.
    root->SetActive(false);
    SceneObject* child = root->CreateChild("child");
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    world.Step(0.f);
    EXPECT_EQ(calls.back(), "c:Update");
}

TEST_F(LifecycleTest, DuplicateManagerDestroysItselfWithoutTouchingTheFirst) {
    World world;
    Manager* first = world.CreateObject("m1")->AddComponent<Manager>();
    Manager* second = world.CreateObject("m2")->AddComponent<Manager>();
    // The duplicate asked for its own destruction during AddComponent, yet its pointer is still
    // returned; the Step below removes the object.
    EXPECT_NE(first, second);
    EXPECT_EQ(Manager::instance, first);
    world.Step(0.f);
    EXPECT_EQ(Manager::instance, first);
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(world.Find("m2"), nullptr);
    EXPECT_NE(world.Find("m1"), nullptr);
}

TEST_F(LifecycleTest, WorldTeardownDestroysEverything) {
    {
        // The inner block ends the world while the list is still registered, so the callbacks made
        // during teardown can be checked.
        World world;
        world.CreateObject("m")->AddComponent<Manager>();
        world.CreateObject("p")->CreateChild("q")->AddComponent<Probe>("q");
    }
    EXPECT_EQ(Manager::instance, nullptr);
    EXPECT_EQ(calls.back(), "q:OnDestroy");
}

TEST_F(LifecycleTest, FindAndHierarchy) {
    World world;
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = a->CreateChild("b");
    SceneObject* c = b->CreateChild("c");
    SceneObject* d = a->CreateChild("d");
    // A path is followed child by child from the object, while FindDeep and World::Find also
    // locate a bare name several levels down.
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(a->FindDeep("c"), c);
    EXPECT_EQ(world.Find("c"), c);
    EXPECT_EQ(world.Find("a/b/c"), c);
    // Hides c as well, though c itself was not switched off: World::Find skips whatever is
    // inactive through a parent.
    b->SetActive(false);
    EXPECT_EQ(world.Find("c"), nullptr);
    EXPECT_EQ(world.FindIncludingInactive("c"), c);
    d->SetAsFirstSibling();
    EXPECT_EQ(a->Child(0), d);
    // Moving from the inactive b to the active d makes c active again without a call on c.
    c->SetParent(d);
    EXPECT_EQ(d->Child(0), c);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(b->ChildCount(), 0);
}

// A component without an Update of its own costs the frames nothing after its first one; one
// with an Update keeps getting it, through being disabled and enabled again.
TEST_F(LifecycleTest, OnlyComponentsWithTheirOwnUpdateAreUpdated) {
    class Plain : public Component {};
    World world;
    SceneObject* object = world.CreateObject("o");
    for (int i = 0; i < 50; ++i)
        object->AddComponent<Plain>();
    Probe* probe = object->AddComponent<Probe>("p");
    world.Step(0.1f);
    world.Step(0.1f);
    // 51 components were added, but after the first frame only the probe remains in the count.
    EXPECT_EQ(world.UpdatingComponentCount(), 1);
    object->SetActive(false);
    object->SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(world.UpdatingComponentCount(), 1);
    // One update for each of the three steps: switching off and on neither loses nor doubles the
    // registration.
    EXPECT_EQ(probe->updates, 3);
}

}  // namespace
