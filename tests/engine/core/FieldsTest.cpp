/*
 * Checks what Scene::Instantiate does with components that list their members in a static
 * Fields(). A value listed with Field is carried over, a pointer listed with Ref is redirected
 * when it points into the copied tree, and an unlisted member keeps the default of a fresh
 * component. The small component types at the top give the tests different shapes of list: mixed,
 * extended, inherited, and one whose component needs a constructor argument. Each test adds a
 * component to the fixture's root, instantiates root and compares the copy with what the template
 * held.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/game/Game.h"

namespace klonky {
namespace {

// The id is itself a declared field, so a copied Marker keeps its number and a test can tell which
// original it came from.
struct Marker : Behaviour<Marker> {
    int id = 0;
    static const FieldList<Marker>& Fields() {
        // Built on the first call and then shared by all Markers; being static, it can be returned
        // by reference.
        static const FieldList<Marker> fields{Field<&Marker::id>()};
        return fields;
    }
};

// Settings and references of every declared kind, and runtime state left undeclared.
struct Rig : Behaviour<Rig> {
    float speed = 1.0f;
    std::string title;
    GameObject* object = nullptr;
    Marker* marker = nullptr;
    const GameObject* prefab = nullptr;
    std::vector<Marker*> markers;
    // The braces start both pointers at null, so a slot that a test does not set is a null
    // reference.
    std::array<GameObject*, 2> slots{};
    // Runtime: a copy starts without them.
    int hits = 0;
    // Has the same type as marker but is not in the list below, which shows that the list and not
    // the type decides what is copied.
    Marker* bound = nullptr;

    static const FieldList<Rig>& Fields() {
        // Field takes the plain values. Ref takes the pointers, whether single, to const, in a
        // vector or in an array.
        static const FieldList<Rig> fields{
            Field<&Rig::speed>(), Field<&Rig::title>(), Ref<&Rig::object>(), Ref<&Rig::marker>(),
            Ref<&Rig::prefab>(),  Ref<&Rig::markers>(), Ref<&Rig::slots>()};
        return fields;
    }
};

// The same members with one more declared: the declaration alone carries it over.
struct FullRig : Behaviour<FullRig> {
    float speed = 1.0f;
    Marker* marker = nullptr;
    Marker* bound = nullptr;
    static const FieldList<FullRig>& Fields() {
        static const FieldList<FullRig> fields{Field<&FullRig::speed>(), Ref<&FullRig::marker>(),
                                               Ref<&FullRig::bound>()};
        return fields;
    }
};

// A base's declaration comes first; the class adds its own.
struct BaseRig : Component {
    int level = 0;
    GameObject* home = nullptr;
    static const FieldList<BaseRig>& Fields() {
        static const FieldList<BaseRig> fields{Field<&BaseRig::level>(), Ref<&BaseRig::home>()};
        return fields;
    }
};

// BaseRig is passed as the base, so level and home are inherited and Instantiate has to fill them
// along with marker.
struct DerivedRig : Behaviour<DerivedRig, BaseRig> {
    Marker* marker = nullptr;
    static const FieldList<DerivedRig>& Fields() {
        // The first argument hands over the whole base list and the braces add this class's own
        // entries. BaseRig::Fields() builds its list on demand, so the order in which the two are
        // first used does not matter.
        static const FieldList<DerivedRig> fields{BaseRig::Fields(), {Ref<&DerivedRig::marker>()}};
        return fields;
    }
};

// Made from its template's size, as a component with no default constructor would be.
struct Sized : Behaviour<Sized> {
    // Declaring this constructor removes the default one, so a new Sized cannot be made without a
    // count. That is why BlankCopyOf exists.
    explicit Sized(size_t count) : items(count) {}
    std::vector<int> items;
    int tag = 0;
    // Takes only the size from the template. A template with items {5, 6, 7} gives a vector of
    // three zeros, and tag stays 0 until the declared fields are copied in.
    static std::unique_ptr<Sized> BlankCopyOf(const Sized& original) {
        return std::make_unique<Sized>(original.items.size());
    }
    static const FieldList<Sized>& Fields() {
        static const FieldList<Sized> fields{Field<&Sized::tag>()};
        return fields;
    }
};

class FieldsTest : public ::testing::Test {
  protected:
    Game game;
    // Initialisers run in declaration order: the scene needs the game, the objects need the scene,
    // and the Markers need their objects. Moving one of these above what it uses would read an
    // unbound reference.
    Scene& scene = game.GetScene();
    // A template: root (Rig) with children a and b, each with Markers; an outside object.
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& b = scene.CreateObject("b", &root);
    GameObject& outside = scene.CreateObject("outside");
    Marker& aMarker = a.AddComponent<Marker>();
    Marker& bFirst = b.AddComponent<Marker>();
    // Added after bFirst, so it is at index 1 of b's components, and the copy is checked at that
    // same index.
    Marker& bSecond = b.AddComponent<Marker>();
    Marker& outsideMarker = outside.AddComponent<Marker>();

    void SetUp() override {
        // Distinct ids, so that a reference mapped to the wrong Marker shows up as a wrong number.
        aMarker.id = 1;
        bFirst.id = 2;
        bSecond.id = 3;
        outsideMarker.id = 4;
    }
};

// One Rig holds references into the tree, out of it and to nothing, so a single Instantiate covers
// the different outcomes.
TEST_F(FieldsTest, DeclaredSettingsAreCopiedAndReferencesInTheTreeMapToTheCopy) {
    Rig& rig = root.AddComponent<Rig>();
    rig.speed = 2.5f;
    rig.title = "city";
    rig.object = &b;
    rig.marker = &bSecond;
    rig.prefab = &a;
    // Inside, outside, null, and a second reference to the target of rig.marker. The copy must
    // keep the length and the positions, and both references to bSecond must end at the same
    // copied Marker.
    rig.markers = {&aMarker, &outsideMarker, nullptr, &bSecond};
    rig.slots = {&root, &outside};
    rig.hits = 7;
    rig.bound = &aMarker;

    GameObject& copy = scene.Instantiate(root);
    auto* copied = copy.GetComponent<Rig>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, &rig);
    GameObject* copyA = copy.Child("a");
    GameObject* copyB = copy.Child("b");
    ASSERT_TRUE(copyA && copyB);

    EXPECT_EQ(copied->speed, 2.5f);
    EXPECT_EQ(copied->title, "city");
    EXPECT_EQ(copied->object, copyB);
    // The second Marker on b maps to the second on b's copy, not the first.
    EXPECT_EQ(copied->marker, copyB->Components()[1].get());
    // The number arrives through Marker's own list, so copying also reached the components of the
    // children.
    EXPECT_EQ(copied->marker->id, 3);
    EXPECT_EQ(copied->prefab, copyA);
    ASSERT_EQ(copied->markers.size(), 4u);
    EXPECT_EQ(copied->markers[0], copyA->GetComponent<Marker>());
    EXPECT_EQ(copied->markers[1], &outsideMarker) << "outside the copied tree: kept";
    EXPECT_EQ(copied->markers[2], nullptr);
    EXPECT_EQ(copied->markers[3], copied->marker);
    EXPECT_EQ(copied->slots[0], &copy) << "the copied root itself maps to the copy";
    EXPECT_EQ(copied->slots[1], &outside);
    EXPECT_EQ(copied->hits, 0) << "runtime state is not declared, so not copied";
    EXPECT_EQ(copied->bound, nullptr);

    // The template keeps its own links.
    EXPECT_EQ(rig.object, &b);
    EXPECT_EQ(rig.marker, &bSecond);
    EXPECT_EQ(rig.markers[0], &aMarker);
}

// Both components point bound at the same Marker and are copied in the same call, so the different
// results come from the lists alone.
TEST_F(FieldsTest, AMemberAddedToTheDeclarationIsCopiedAndRemappedWithNoFurtherCode) {
    Rig& partial = root.AddComponent<Rig>();
    partial.bound = &aMarker;
    FullRig& full = root.AddComponent<FullRig>();
    full.speed = 3.0f;
    full.marker = &outsideMarker;
    full.bound = &aMarker;

    GameObject& copy = scene.Instantiate(root);
    Marker* copyMarker = copy.Child("a")->GetComponent<Marker>();
    EXPECT_EQ(copy.GetComponent<Rig>()->bound, nullptr) << "undeclared";
    auto* copied = copy.GetComponent<FullRig>();
    EXPECT_EQ(copied->bound, copyMarker) << "declared: copied and remapped";
    EXPECT_EQ(copied->marker, &outsideMarker);
    EXPECT_EQ(copied->speed, 3.0f);
}

// level and home are handled by the base list and marker by the class's own. Both pointers lead
// into root's tree, so both must end in the copy.
TEST_F(FieldsTest, ABaseDeclarationIsCopiedAndRemappedBeforeTheClassOwn) {
    DerivedRig& rig = root.AddComponent<DerivedRig>();
    rig.level = 9;
    rig.home = &a;
    rig.marker = &aMarker;

    GameObject& copy = scene.Instantiate(root);
    auto* copied = copy.GetComponent<DerivedRig>();
    GameObject* copyA = copy.Child("a");
    EXPECT_EQ(copied->level, 9);
    EXPECT_EQ(copied->home, copyA);
    EXPECT_EQ(copied->marker, copyA->GetComponent<Marker>());
}

TEST_F(FieldsTest, ABlankCopyIsMadeFromItsTemplateThenGetsTheDeclaredFields) {
    Sized& sized = root.AddComponent<Sized>(3);
    sized.items = {5, 6, 7};
    sized.tag = 11;

    // The copied object belongs to the scene, so the component pointer stays valid after this
    // statement.
    auto* copied = scene.Instantiate(root).GetComponent<Sized>();
    EXPECT_EQ(copied->items, (std::vector<int>{0, 0, 0}))
        << "sized like the template, contents fresh";
    EXPECT_EQ(copied->tag, 11);
}

// The enabled state is not in Rig's list, yet the copy must have it. The Marker on child a was
// left enabled and must not be affected.
TEST_F(FieldsTest, ADisabledComponentIsCopiedDisabled) {
    Rig& rig = root.AddComponent<Rig>();
    rig.SetEnabled(false);
    GameObject& copy = scene.Instantiate(root);
    EXPECT_FALSE(copy.GetComponent<Rig>()->Enabled());
    EXPECT_TRUE(copy.Child("a")->GetComponent<Marker>()->Enabled());
}

}  // namespace
}  // namespace klonky
