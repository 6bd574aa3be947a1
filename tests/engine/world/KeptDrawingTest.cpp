// Still shapes replay last frame's triangles: any change they are drawn from must show on the
// very next frame, exactly as a shape drawn afresh would look, and a destroyed one leaves
// nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/game/Game.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Presentation.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/Camera.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/RoadStrip.h"
#include "engine/world/StreetProp.h"
#include "engine/world/WorldPass.h"
#include "engine/world/WorldView.h"

namespace klonky {
namespace {

// Compares two lists exactly, with no tolerance: a replayed shape must give the same numbers as a
// fresh one. The sizes are compared first, which also keeps the indexing in the loops below within
// both lists.
bool SameDrawing(const DrawList& a, const DrawList& b) {
    if (a.Vertices().size() != b.Vertices().size() || a.Indices() != b.Indices() ||
        a.Commands().size() != b.Commands().size())
        return false;
    for (size_t i = 0; i < a.Vertices().size(); ++i) {
        const Vertex &u = a.Vertices()[i], &v = b.Vertices()[i];
        if (u.position != v.position || u.color != v.color || u.uv != v.uv) return false;
    }
    for (size_t i = 0; i < a.Commands().size(); ++i) {
        const DrawCommand &c = a.Commands()[i], &d = b.Commands()[i];
        // Index ranges are compared as well as textures, so triangles replayed at the wrong place
        // in the list count as a difference.
        if (c.texture != d.texture || c.firstIndex != d.firstIndex || c.indexCount != d.indexCount)
            return false;
    }
    return true;
}

// A shape on a street object, seen from across the road.
struct Street {
    // The game must stay declared before the two references, because members are initialised in
    // order and both objects are created in its scene.
    Game game;
    GameObject& street = game.GetScene().CreateObject("Street");
    GameObject& object = game.GetScene().CreateObject("Shape", &street);
    // The camera stands 4 up and 14 back, tilted by 12 degrees, with a 50 degree field of view and
    // a 300 x 400 output. The view changes below restate these values and alter one of them.
    WorldView view{{0, 4, -14}, glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0)),
                   50.0f,       0.1f,
                   200.0f,      {300, 400}};

    template <typename T>
    T& Shape() {
        // The component is dereferenced unchecked, so T has to be the type that the case's make
        // function added.
        return *object.GetComponent<T>();
    }
    // Draws into a new list on each call, so whatever carries over between two calls is held by
    // the shape itself. The small rectangle put in first means the shape's indices do not start at
    // zero, and a replay that forgot to shift them would be caught.
    DrawList Drawn(WorldShape& shape) const {
        DrawList list;
        list.AddRect({0, 0, 4, 4}, Color{1, 2, 3, 255});  // replayed triangles follow others
        shape.DrawWorld(view, list);
        return list;
    }
    // The same shape made again now, with nothing kept.
    DrawList DrawnAfresh() {
        // The copy takes the shape's present settings and hangs under the same parent, so it lands
        // in the same place. It is drawn directly instead of through a pass, then destroyed so
        // that it does not pile up in the scene.
        GameObject& copy = game.GetScene().Instantiate(object, &street);
        DrawList list = Drawn(*copy.GetComponent<WorldShape>());
        game.GetScene().Destroy(copy);
        return list;
    }
};

using Make = std::function<void(GameObject&)>;
using Change = std::function<void(Street&)>;

// Each of these makers adds one shape to an empty object. The settings are starting points that
// the cases move away from: six floors here become seven, and the road's single crossing gains a
// second.
const Make BUILDING = [](GameObject& o) {
    auto& b = o.AddComponent<BuildingModel>();
    b.Floors = 6;
    b.BuildingStyle = BuildingModel::Style::Shop;
};
const Make CAR = [](GameObject& o) {
    o.AddComponent<StreetProp>().PropKind = StreetProp::Kind::Car;
};
const Make GROUND = [](GameObject& o) { o.AddComponent<GroundPlane>().Size = {40, 40}; };
const Make ROAD = [](GameObject& o) { o.AddComponent<RoadStrip>().Crossings = {2.0f}; };

TEST(KeptShapes, ShowEveryChangeOnTheVeryNextFrameAsIfDrawnAfresh) {
    // Only the position differs, by half a unit sideways; rotation, lens and output size are
    // repeated. Each camera change alters one input of the view, so a failing case names the input
    // that was missed.
    auto moveCamera = [](Street& s) {
        s.view = WorldView({0.5f, 4, -14}, s.view.Rotation(), 50.0f, 0.1f, 200.0f, {300, 400});
    };
    auto turnCamera = [](Street& s) {
        s.view = WorldView(s.view.CameraPosition(),
                           s.view.Rotation() * glm::angleAxis(0.05f, glm::vec3(0, 1, 0)), 50.0f,
                           0.1f, 200.0f, {300, 400});
    };
    auto zoom = [](Street& s) {
        s.view =
            WorldView(s.view.CameraPosition(), s.view.Rotation(), 45.0f, 0.1f, 200.0f, {300, 400});
    };
    // Widens the output from 300 to 320 pixels and leaves the camera alone, so a shape that
    // watches only the camera's place and direction would fail.
    auto resize = [](Street& s) {
        s.view =
            WorldView(s.view.CameraPosition(), s.view.Rotation(), 50.0f, 0.1f, 200.0f, {320, 400});
    };
    auto moveShape = [](Street& s) { s.object.GetTransform().SetLocalPosition({0.3f, 0, 0}); };
    // The shape's own local position is untouched here. The change reaches it only through its
    // parent, so comparing local transforms would not be enough.
    auto moveParent = [](Street& s) { s.street.GetTransform().SetLocalPosition({0, 0, 0.4f}); };
    auto tint = [](Street& s) {
        auto& shape = *s.object.GetComponent<WorldShape>();
        // The shape gets a material of its own before the tint is written, so this case covers a
        // replaced material as well as a new colour.
        shape.InstantiateMaterial();
        shape.GetMaterial().Tint = Color{255, 200, 200, 255};
    };
    auto glowShared = [](Street& s) {
        // The material is edited in place and stays the same object, so a shape has to notice
        // changed contents and not just a different material.
        s.object.GetComponent<WorldShape>()->GetMaterial().Glow = Color{255, 255, 255, 90};
    };
    struct Case {
        const char* what;
        Make make;
        Change change;
    };
    const Case cases[] = {
        {"building, camera moves", BUILDING, moveCamera},
        {"building, camera turns", BUILDING, turnCamera},
        {"building, field of view", BUILDING, zoom},
        {"building, output size", BUILDING, resize},
        {"building moves", BUILDING, moveShape},
        {"building's parent moves", BUILDING, moveParent},
        {"building tinted", BUILDING, tint},
        {"building's shared material glows", BUILDING, glowShared},
        {"building grows a floor", BUILDING,
         [](Street& s) { s.Shape<BuildingModel>().Floors = 7; }},
        {"building's footprint", BUILDING,
         [](Street& s) {
             s.Shape<BuildingModel>().Footprint = {3.0f, 2.0f};
         }},
        {"building's seed", BUILDING, [](Street& s) { s.Shape<BuildingModel>().Seed = 9; }},
        {"building starts falling", BUILDING,
         [](Street& s) {
             s.Shape<BuildingModel>().KnockDown();
             // One step of a sixtieth of a second lets the fall advance before the two drawings
             // are compared.
             s.game.Step(1.0f / 60.0f);
         }},
        {"car, camera moves", CAR, moveCamera},
        {"car's parent moves", CAR, moveParent},
        {"car repainted", CAR, tint},
        {"car becomes a tree", CAR,
         [](Street& s) { s.Shape<StreetProp>().PropKind = StreetProp::Kind::Tree; }},
        {"ground, camera turns", GROUND, turnCamera},
        {"ground moves", GROUND, moveShape},
        {"ground scrolls", GROUND,
         [](Street& s) {
             s.Shape<GroundPlane>().GetMaterial().TextureOffset = {0.0f, 1.0f};
         }},
        {"ground's tiles", GROUND, [](Street& s) { s.Shape<GroundPlane>().TileSize = 3.0f; }},
        {"ground's haze", GROUND, [](Street& s) { s.Shape<GroundPlane>().HazeStart = 5.0f; }},
        {"road, camera moves", ROAD, moveCamera},
        {"road's parent moves", ROAD, moveParent},
        {"road gains a crossing", ROAD,
         [](Street& s) { s.Shape<RoadStrip>().Crossings.push_back(-4.0f); }},
        {"road's paint", ROAD,
         [](Street& s) { s.Shape<RoadStrip>().PaintColor = Color::Rgb(0xffd000); }},
    };
    for (const Case& c : cases) {
        // A new street for each case keeps moved objects and changed views from reaching the next
        // one.
        Street s;
        c.make(s.object);
        auto& shape = *s.object.GetComponent<WorldShape>();
        DrawList before = s.Drawn(shape);
        // The rectangle drawn ahead of the shape accounts for the four vertices; more than that
        // means the shape itself was drawn.
        ASSERT_GT(before.Vertices().size(), 4u) << c.what << ": the shape is in view";
        for (int still = 0; still < 2; ++still)  // kept, then replayed
            EXPECT_TRUE(SameDrawing(s.Drawn(shape), before)) << c.what << ": still frame";
        c.change(s);
        DrawList afresh = s.DrawnAfresh();
        // Guards the check after it: if the change made no visible difference, stale triangles
        // would match the fresh copy and the case would prove nothing.
        ASSERT_FALSE(SameDrawing(afresh, before)) << c.what << ": the change shows at all";
        EXPECT_TRUE(SameDrawing(s.Drawn(shape), afresh)) << c.what;
    }
}

// Runs the whole path of scene, world pass and presentation, where the test above calls the shapes
// directly. Vertex totals tell whether triangles of a destroyed building are still in the frame.
TEST(KeptShapes, ADestroyedShapeLeavesNothingBehind) {
    Game game;
    Scene& scene = game.GetScene();
    NullRenderer renderer({300, 400});
    Presentation presentation(renderer);
    WorldPass pass(presentation, scene);
    struct Capture : DrawPass {
        // Placed to run after the world pass, so the vertices counted include everything the world
        // has drawn.
        int DrawOrder() const override { return 1; }
        void Draw(DrawList& l, glm::ivec2) override { vertices = l.Vertices().size(); }
        size_t vertices = 0;
    } capture;
    presentation.AddPass(capture);
    GameObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 4, -14});
    camera.AddComponent<Camera>();
    GameObject& street = scene.CreateObject("Street");
    GameObject& road = scene.CreateObject("Road", &street);
    ROAD(road);
    GameObject& block = scene.CreateObject("Block", &street);
    block.GetTransform().SetLocalPosition({0, 0, 6});
    BUILDING(block);
    auto frame = [&] {
        game.Step(1.0f / 60.0f);
        presentation.RenderFrame({});
        return capture.vertices;
    };
    size_t both = frame();
    // The second frame has nothing new to draw from, so it must add up to the same total as the
    // first.
    EXPECT_EQ(frame(), both) << "replayed alike";
    scene.Destroy(block);
    size_t roadOnly = frame();
    EXPECT_EQ(pass.DrawnCount(), 1u);
    DrawList alone;
    // The copy is made only after the road's frame was counted, so it cannot add to that total. It
    // is drawn with the scene camera's view at the renderer's own 300 x 400 size, which makes the
    // two totals comparable.
    GameObject& copy = scene.Instantiate(road, &street);
    copy.GetComponent<RoadStrip>()->DrawWorld(camera.GetComponent<Camera>()->View({300, 400}),
                                              alone);
    EXPECT_LT(roadOnly, both);
    EXPECT_EQ(roadOnly, alone.Vertices().size()) << "the road alone, as a new one draws";
}

}  // namespace
}  // namespace klonky
