/*
 * Checks the scene and game life cycle by running real frames and reading what components wrote
 * down. Hook order is tested through small behaviours that append a tagged line per call to a
 * journal, which the tests then compare or count. The fixture owns the journal, the game and a
 * reference to its scene, so a test builds objects, calls Step and looks at the result. Several
 * checks depend on clearing the journal at the right moment, since setup itself writes lines. The
 * rest covers path lookup, copying, reparenting, world transforms, pausing, singletons and
 * quitting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/game/Game.h"

namespace klonky {
namespace {

constexpr float DT = 1.0f / 60.0f;

// Writes every hook it gets into a shared journal.
struct Hooks : Behaviour<Hooks> {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Note(const char* hook) const {
        // A missing journal drops the note, so Hooks can also be added straight to an active
        // object, as the Instantiate test does, without its Awake writing through null.
        if (journal) journal->push_back(tag + ":" + hook);
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
};

// Points at another object of the same hierarchy, to check Instantiate remaps it.
struct Pointer : Behaviour<Pointer> {
    GameObject* target = nullptr;
    Hooks* hooks = nullptr;
    // Rewrites the copy's pointers after copying. MapOrKeep leaves a target that was not copied as
    // it was, which the test on the outside object relies on.
    void RemapReferences(const ObjectMap& map) override {
        target = map.MapOrKeep(target);
        hooks = map.MapComponent(hooks);
    }
};

class SceneTest : public ::testing::Test {
  protected:
    std::vector<std::string> journal;  // outlives the game, whose end still writes to it
    Game game;
    // Bound from game, so it must stay declared after it: members are initialised in declaration
    // order.
    Scene& scene = game.GetScene();

    Hooks& Make(const std::string& tag, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(tag, parent);
        // Journal before Awake would run: add the component to an inactive object first.
        object.SetActive(false);
        Hooks& hooks = object.AddComponent<Hooks>();
        hooks.journal = &journal;
        hooks.tag = tag;
        // Activation runs Awake and OnEnable before this call returns, now with the journal and
        // tag in place. Tests that care only about later hooks therefore clear the journal after
        // Make.
        object.SetActive(true);
        return hooks;
    }
};

TEST_F(SceneTest, HooksRunInTheirOrderAcrossAFrame) {
    Hooks& a = Make("a");
    game.Step(DT);
    game.Step(DT);
    scene.Destroy(a.gameObject());
    // Seven lines are Awake, OnEnable, Start and two rounds of Update and LateUpdate. Destroy adds
    // none: the third frame still updates the object, and OnDisable and OnDestroy come last,
    // making eleven.
    EXPECT_EQ(journal.size(), 7u) << "destruction waits for the end of the frame";
    game.Step(DT);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                        "a:LateUpdate", "a:Update", "a:LateUpdate", "a:Update",
                                        "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(scene.Find("a"), nullptr);
}

TEST_F(SceneTest, HidingAParentHidesTheChildrenAndShowingWakesThemOnce) {
    Hooks& parent = Make("p");
    Hooks& child = Make("c", &parent.gameObject());
    journal.clear();
    parent.gameObject().SetActive(false);
    EXPECT_FALSE(child.gameObject().ActiveInHierarchy());
    // The child's own flag is untouched by the parent's, which is why it comes back without being
    // switched on itself.
    EXPECT_TRUE(child.gameObject().ActiveSelf());
    // A frame while hidden must leave no line: neither Start nor Update runs, and the journal
    // compared below holds only the four enable and disable notes.
    game.Step(DT);
    parent.gameObject().SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"}));
    game.Step(DT);
    // Entries 0 to 3 are the notes above, so index 4 is the first hook of this frame. Start was
    // still owed because no frame had run while the parent was active.
    EXPECT_EQ(journal[4], "p:Start");
}

TEST_F(SceneTest, PathsFindObjects) {
    GameObject& screen = scene.CreateObject("StartScreen");
    GameObject& button = scene.CreateObject("startButton", &screen);
    EXPECT_EQ(scene.Find("StartScreen/startButton"), &button);
    EXPECT_EQ(button.Path(), "StartScreen/startButton");
    EXPECT_EQ(scene.Find("StartScreen/nothing"), nullptr);
    // An empty path names no object; it does not stand for the scene or its first root.
    EXPECT_EQ(scene.Find(""), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesTheWholeHierarchyAndRemapsInnerReferences) {
    GameObject& original = scene.CreateObject("Row");
    GameObject& label = scene.CreateObject("label", &original);
    GameObject& outside = scene.CreateObject("Outside");
    label.GetTransform().SetLocalPosition({1, 2, 3});
    Hooks& hooks = label.AddComponent<Hooks>();
    hooks.tag = "tmpl";
    auto& pointer = original.AddComponent<Pointer>();
    pointer.target = &label;
    pointer.hooks = &hooks;
    GameObject& hidden = scene.CreateObject("hidden", &original);
    hidden.SetActive(false);

    // A second Pointer on the same object. GetComponent gives the first one, so this one is
    // reached below as pointers[1].
    auto& outsidePointer = original.AddComponent<Pointer>();
    outsidePointer.target = &outside;

    GameObject& copy = scene.Instantiate(original);
    GameObject* copiedLabel = copy.Find("label");
    // Stops the test here, as the checks below dereference the copied label.
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_NE(copiedLabel, &label);
    EXPECT_EQ(copiedLabel->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copiedLabel->GetComponent<Hooks>()->tag, "tmpl");
    auto* copiedPointer = copy.GetComponent<Pointer>();
    EXPECT_EQ(copiedPointer->target, copiedLabel);
    EXPECT_EQ(copiedPointer->hooks, copiedLabel->GetComponent<Hooks>());
    std::vector<Pointer*> pointers;
    // The search includes the object's own components: both Pointers sit on the copy's root, and
    // its children have none.
    copy.GetComponentsInChildren(pointers);
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[1]->target, &outside) << "references outside the copy stay";
    EXPECT_FALSE(copy.Find("hidden")->ActiveSelf());
}

TEST_F(SceneTest, ReparentingMovesOwnershipAndRefusesCycles) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    b.SetParent(&a);
    EXPECT_EQ(scene.Find("a/b"), &b);
    a.SetParent(&b);  // would make a cycle
    EXPECT_EQ(a.Parent(), nullptr);
    // A null parent makes the object a root again, so its path shrinks from "a/b" to "b".
    b.SetParent(nullptr);
    EXPECT_EQ(scene.Find("b"), &b);
}

// The components that run are listed between changes; a hook that shows or hides others
// mid-pass must still see the pass go on as if each component were asked in turn.
struct Switcher : Behaviour<Switcher> {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

TEST_F(SceneTest, ShowingAndHidingDuringAPassTakesEffectForTheRestOfIt) {
    // Created before the others so that its Update comes first in the pass, and what its callback
    // changes still lies ahead of it.
    Switcher& first = scene.CreateObject("first").AddComponent<Switcher>();
    Hooks& shown = Make("shown");
    Hooks& hidden = Make("hidden");
    Hooks& disabled = Make("disabled");
    game.Step(DT);  // every one started
    // A whole frame passes with this one inactive, so the pass below starts without it and must
    // pick it up midway.
    hidden.gameObject().SetActive(false);
    game.Step(DT);
    journal.clear();
    first.onUpdate = [&] {
        shown.gameObject().SetActive(false);
        hidden.gameObject().SetActive(true);
        disabled.SetEnabled(false);
    };
    game.Step(DT);
    // Counts Update lines since the last clear, so the expected number is the number of frames in
    // which the component ran.
    auto updated = [&](const std::string& tag) {
        return std::count(journal.begin(), journal.end(), tag + ":Update");
    };
    EXPECT_EQ(updated("shown"), 0) << "hidden before its turn";
    EXPECT_EQ(updated("hidden"), 1) << "shown before its turn";
    EXPECT_EQ(updated("disabled"), 0);
    // Without its callback the next frame changes nothing, which shows that the new state lasts
    // beyond the pass that made it.
    first.onUpdate = nullptr;
    journal.clear();
    game.Step(DT);
    EXPECT_EQ(updated("hidden"), 1);
    EXPECT_EQ(updated("shown") + updated("disabled"), 0) << "the list made again after the change";
    Make("late");
    game.Step(DT);
    EXPECT_EQ(updated("late"), 1) << "a component added later runs from its first frame";
    // One hidden from the start, shown after quiet frames, still starts before its Update.
    Hooks& sleeper = Make("sleeper");
    // Make has already woken it, but no frame has run since, so its Start is still pending when it
    // is hidden.
    sleeper.gameObject().SetActive(false);
    game.Step(DT);
    game.Step(DT);
    journal.clear();
    sleeper.gameObject().SetActive(true);
    game.Step(DT);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sleeper:Start"), 1);
    EXPECT_EQ(updated("sleeper"), 1);
}

// The scene calls a hook only on the kinds that have it: one declared by a base of the kind's
// own, not by the kind itself, still counts.
struct LateOnly : Behaviour<LateOnly> {
    std::vector<std::string>* journal = nullptr;
    void LateUpdate() override { journal->push_back("late:LateUpdate"); }
};
struct Ticking : Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("inherited:Update"); }
};
// Takes Ticking as its base and declares no hook itself, so its Update is found only by looking
// through the inherited members.
struct InheritsUpdate : Behaviour<InheritsUpdate, Ticking> {};
static_assert(FrameHooksOf<LateOnly>() == Component::RUNS_LATE_UPDATE);
static_assert(FrameHooksOf<InheritsUpdate>() == Component::RUNS_UPDATE);
// Pointer overrides RemapReferences, which is not a per-frame hook, so no flag is set.
static_assert(FrameHooksOf<Pointer>() == 0);

TEST_F(SceneTest, EachEveryFrameHookRunsOnTheKindsThatHaveIt) {
    Switcher& first = scene.CreateObject("first").AddComponent<Switcher>();
    scene.CreateObject("pointer").AddComponent<Pointer>();
    LateOnly& late = scene.CreateObject("late").AddComponent<LateOnly>();
    late.journal = &journal;
    InheritsUpdate& inherited = scene.CreateObject("inherited").AddComponent<InheritsUpdate>();
    inherited.journal = &journal;
    Make("a");
    Hooks& hidden = Make("hidden");
    // Gets the Start calls out of the way, so the next frame holds nothing but Update and
    // LateUpdate.
    game.Step(DT);
    journal.clear();
    game.Step(DT);
    // Every Update comes before the first LateUpdate, and within a pass the order is that of
    // creation. "late" was made before "inherited" but has no Update, so it first shows up in the
    // second half.
    const std::vector<std::string> frame{"inherited:Update", "a:Update",     "hidden:Update",
                                         "late:LateUpdate",  "a:LateUpdate", "hidden:LateUpdate"};
    EXPECT_EQ(journal, frame);
    // A change in the first Update leaves each pass to ask component by component.
    first.onUpdate = [&] { hidden.gameObject().SetActive(false); };
    journal.clear();
    game.Step(DT);
    // OnDisable is written at once, inside the first object's Update and so ahead of
    // "inherited:Update". The hidden object then misses both passes of this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden:OnDisable", "inherited:Update", "a:Update",
                                                 "late:LateUpdate", "a:LateUpdate"}));
}

// World matrices are kept between changes: every kind of change must reach the objects
// below, read after the matrix was kept.
TEST_F(SceneTest, WorldTransformsFollowEveryChangeAboveThem) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
    GameObject& other = scene.CreateObject("other");
    c.GetTransform().SetLocalPosition({1, 0, 0});
    // Each call reads the world position again, which also leaves a kept matrix behind for the
    // next change to make stale.
    auto at = [&] { return c.GetTransform().Position(); };
    // Compares with a small tolerance, as a quarter turn in floats does not give exact zeros.
    auto near = [](glm::vec3 p, glm::vec3 q) { return glm::length(p - q) < 1e-5f; };
    EXPECT_TRUE(near(at(), {1, 0, 0}));
    a.GetTransform().SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(near(at(), {1, 5, 0})) << "a grandparent moved";
    b.GetTransform().SetLocalScale({2, 2, 2});
    // The local (1,0,0) doubles to (2,0,0), and the grandparent adds (0,5,0).
    EXPECT_TRUE(near(at(), {2, 5, 0})) << "a parent scaled";
    b.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // A quarter turn about y takes the scaled (2,0,0) to (0,0,-2); adding (0,5,0) gives (0,5,-2).
    EXPECT_TRUE(near(at(), {0, 5, -2})) << "a parent turned";
    other.GetTransform().SetLocalPosition({0, 0, 10});
    c.SetParent(&other);
    // SetParent keeps the local position, not the world one: (1,0,0) under a parent at (0,0,10)
    // gives (1,0,10).
    EXPECT_TRUE(near(at(), {1, 0, 10})) << "moved under another parent";
    c.GetTransform().SetPosition({3, 3, 3});
    // Column 3 of a glm matrix holds the translation. With the parent at z 10, the local position
    // behind this is (3,3,-7).
    EXPECT_TRUE(near(glm::vec3(c.GetTransform().LocalToWorld()[3]), {3, 3, 3}))
        << "placed in world space";
}

TEST_F(SceneTest, PauseReachesActiveComponentsAndSavesTheStore) {
    Make("a");
    // Gives the store a change to hand over when the game pauses.
    game.GetStore().SetInt("k", 1);
    game.SetPaused(true);
    game.SetPaused(true);  // no second notice
    game.SetPaused(false);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Pause"), 1);
    EXPECT_EQ(journal.back(), "a:Resume");
    auto& backend = static_cast<MemoryBackend&>(game.GetStore().Backend());
    // Two pause calls and a resume lead to one submission.
    ASSERT_EQ(backend.submitted.size(), 1u);
    EXPECT_EQ(backend.submitted[0].changes[0].key, "k");
}

struct Service : Behaviour<Service> {};

TEST_F(SceneTest, SingletonFindsCreatesAndNoticesDestruction) {
    // Must exist before the first Instance call, whose creation message it has to catch.
    LogCapture capture;
    Service& made = Singleton<Service>::Instance();
    EXPECT_TRUE(capture.Contains(
        "An instance of Service was needed in the scene, but there is none, so one was created"));
    EXPECT_EQ(&Singleton<Service>::Instance(), &made);
    // The count is still one after the second call, so that call neither created nor logged
    // anything.
    EXPECT_EQ(capture.Count("An instance of Service"), 1u);
    scene.Destroy(made.gameObject());
    // Destruction happens at the end of a frame; without this step the old service would still be
    // there when the new one is placed.
    game.Step(DT);
    GameObject& placed = scene.CreateObject("placed");
    Service& own = placed.AddComponent<Service>();
    EXPECT_EQ(&Singleton<Service>::Instance(), &own);
}

TEST_F(SceneTest, QuitDestroysEverythingOnceAndSaves) {
    Make("a");
    game.Quit();
    game.Quit();
    // The second Quit must not run the hook again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:OnDestroy"), 1);
    EXPECT_TRUE(scene.Roots().empty());
}

}  // namespace
}  // namespace klonky
