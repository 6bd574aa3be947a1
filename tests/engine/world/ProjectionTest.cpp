// Cameras, projection and the painter's order of the world pass.
#include <gtest/gtest.h>

#include "engine/game/Game.h"
#include "engine/render/NullRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/DiscShape.h"
#include "engine/world/PolygonShape.h"
#include "engine/world/WorldPass.h"
#include "engine/world/WorldView.h"

namespace klonky {
namespace {

// The numbers follow from the setup: at depth 5 the half height of 50 pixels spans 5 units, so one
// unit is 10 pixels. The point 5 right and 5 up lands at 100 + 50 = 150 across and 50 - 50 = 0
// down. At depth 10 a unit is 5 pixels, giving 125 across.
TEST(WorldViewProjection, PointsLandWhereAPinholeCameraPutsThem) {
    // 90 degrees vertical: at depth d the screen's half height spans d units.
    WorldView view({0, 0, 0}, glm::quat(1, 0, 0, 0), 90.0f, 0.1f, 100.0f, {200, 100});
    auto centre = view.Project({0, 0, 5});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->screen.x, 100, 1e-3);
    EXPECT_NEAR(centre->screen.y, 50, 1e-3);
    EXPECT_NEAR(centre->depth, 5, 1e-5);
    auto upRight = view.Project({5, 5, 5});
    ASSERT_TRUE(upRight);
    EXPECT_NEAR(upRight->screen.x, 150, 1e-3) << "x right, square pixels";
    EXPECT_NEAR(upRight->screen.y, 0, 1e-3) << "y up is screen up";
    auto farther = view.Project({5, 5, 10});
    EXPECT_NEAR(farther->screen.x, 125, 1e-3) << "twice as far, half as far from the centre";
    EXPECT_NEAR(view.PixelsPerUnit(5), 10, 1e-4);
    // A point behind the camera, or closer than the near distance of 0.1, gives an empty result,
    // so callers have to test it before reading the screen position.
    EXPECT_FALSE(view.Project({0, 0, -1}));
    EXPECT_FALSE(view.Project({0, 0, 0.05f})) << "nearer than the near plane";
}

TEST(WorldViewProjection, PolygonsReachingBehindTheCameraAreClippedNotDropped) {
    // The camera looks level along +z from a height of 1, which puts the horizon at half of the
    // 100 pixel output, y = 50.
    WorldView view({0, 1, 0}, glm::quat(1, 0, 0, 0), 60.0f, 0.1f, 100.0f, {100, 100});
    // Two corners lie 10 behind the camera and two 10 ahead. Cutting at the near plane replaces
    // the rear pair with two points on the cut, so at least four remain.
    const glm::vec3 ground[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    std::vector<glm::vec2> out;
    view.ProjectPolygon(ground, out);
    ASSERT_GE(out.size(), 4u);
    for (glm::vec2 p : out) EXPECT_GE(p.y, 50.0f - 1e-3f) << "the ground is below the horizon";
    const glm::vec3 behind[] = {{-1, 0, -5}, {1, 0, -5}, {0, 1, -4}};
    // The output vector still holds the ground's points, so this also checks that a polygon wholly
    // behind the camera empties it.
    view.ProjectPolygon(behind, out);
    EXPECT_TRUE(out.empty());
}

TEST(CameraComponent, LooksAlongItsTransformAndTheDeepestEnabledOneIsActive) {
    Game game;
    GameObject& a = game.GetScene().CreateObject("A");
    a.GetTransform().SetLocalPosition({0, 0, -10});
    a.GetTransform().LookAt({0, 0, 0});
    Camera& first = a.AddComponent<Camera>();
    GameObject& b = game.GetScene().CreateObject("B");
    b.GetTransform().SetLocalPosition({10, 0, 0});
    b.GetTransform().LookAt({0, 0, 0});
    Camera& second = b.AddComponent<Camera>();
    // The first camera keeps its default depth, so this one wins although it was added later and
    // both are enabled.
    second.Depth = 2;
    EXPECT_EQ(Camera::Active(game.GetScene()), &second);
    // Seen from +x looking at -x (up +y, forward +z as everywhere), +z is on its right.
    auto p = second.WorldToScreen({0, 0, 3}, {100, 100});
    ASSERT_TRUE(p);
    EXPECT_GT(p->x, 50.0f);
    // Switching off the object is enough to take its camera out of the choice; the component
    // itself is not touched.
    b.SetActive(false);
    EXPECT_EQ(Camera::Active(game.GetScene()), &first);
    // The camera stands at z = -10 and looks at the origin, so the target is in the middle of the
    // viewport with its distance, 10, in z.
    auto v = first.WorldToViewport({0, 0, 0}, 0.5f);
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->x, 0.5f, 1e-3);
    EXPECT_NEAR(v->y, 0.5f, 1e-3);
    EXPECT_NEAR(v->z, 10.0f, 1e-4);
}

// The colours of flat shapes, in the order their triangles were added.
std::vector<uint8_t> DrawOrderOfReds(const DrawList& list) {
    // Runs of equal reds collapse into one entry, so vertices 70, 70, 20, 20, 30 give 70, 20, 30.
    // Shapes need different reds to be told apart, since two neighbours with the same red would
    // merge. Vertices that are not fully opaque are left out.
    std::vector<uint8_t> order;
    for (const Vertex& v : list.Vertices())
        if (v.color.a == 255 && (order.empty() || order.back() != v.color.r))
            order.push_back(v.color.r);
    return order;
}

struct Capture : DrawPass {
    int DrawOrder() const override { return 1; }
    void Draw(DrawList& l, glm::ivec2) override { list = &l; }
    // Points at the presentation's list and does not copy it, so it is null before the first frame
    // and should be read straight after the frame of interest.
    const DrawList* list = nullptr;
};

TEST(WorldPassOrder, FarShapesFirstTiesInSceneOrderLayersFirstHiddenSkipped) {
    Game game;
    NullRenderer renderer({100, 100});
    Presentation presentation(renderer);
    WorldPass pass(presentation, game.GetScene());
    Capture capture;
    presentation.AddPass(capture);
    Scene& scene = game.GetScene();
    scene.CreateObject("Camera").AddComponent<Camera>();
    auto card = [&](const char* name, glm::vec3 at, uint8_t red) -> GameObject& {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        auto& s = o.AddComponent<PolygonShape>();
        s.Points = {{-0.2f, -0.2f, 0}, {0.2f, -0.2f, 0}, {0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}};
        // With outline and shading off, the card's vertices carry exactly the red it was given,
        // which is what identifies it in the result.
        s.Outline = s.Shaded = false;
        s.SharedMaterial = Material::Make(Color{red, 0, 0, 255});
        return o;
    };
    card("near", {0, 0, 3}, 10);
    card("far", {0.5f, 0, 9}, 20);
    card("tieA", {-1, 0, 6}, 30);
    card("tieB", {1, 0, 6}, 40);
    card("hidden", {0, 0, 4}, 50).SetActive(false);
    // This card lies behind the camera at the origin. Together with the hidden one it leaves five
    // of the seven shapes to be drawn.
    card("behind", {0, 0, -4}, 60);
    GameObject& shadow = scene.CreateObject("shadow");
    // At depth 2 the disc is the nearest shape of all. Sorted by distance alone it would come
    // last, so its place at the front shows that the layer is compared before the depth.
    shadow.GetTransform().SetLocalPosition({0, -1, 2});
    shadow.AddComponent<DiscShape>().SharedMaterial = Material::Make(Color{70, 0, 0, 255});
    presentation.RenderFrame({});
    ASSERT_TRUE(capture.list);
    EXPECT_EQ(pass.DrawnCount(), 5u);
    EXPECT_EQ(DrawOrderOfReds(*capture.list), (std::vector<uint8_t>{70, 20, 30, 40, 10}))
        << "the ground layer first, then far to near, equal depths in the order they were made";
}

// The pass draws the scene's list of shapes and the camera comes from its list of cameras:
// both must follow objects made and destroyed while the scene runs.
TEST(WorldPassOrder, ShapesAndCamerasMadeOrDestroyedMidSceneAreFollowed) {
    Game game;
    NullRenderer renderer({100, 100});
    Presentation presentation(renderer);
    WorldPass pass(presentation, game.GetScene());
    Capture capture;
    presentation.AddPass(capture);
    Scene& scene = game.GetScene();
    // The step comes before the drawing, so objects made or destroyed since the last frame are
    // dealt with before the pass walks the shapes.
    auto frame = [&] {
        game.Step(1.0f / 60.0f);
        presentation.RenderFrame({});
        return DrawOrderOfReds(*capture.list);
    };
    // The discs all lie at the origin, so they tie in depth and come out in the order they were
    // made.
    auto disc = [&](GameObject& o, uint8_t red) {
        o.AddComponent<DiscShape>().SharedMaterial = Material::Make(Color{red, 0, 0, 255});
    };
    GameObject& low = scene.CreateObject("LowCamera");
    low.GetTransform().SetLocalPosition({0, 2, -5});
    low.AddComponent<Camera>();
    GameObject& kept = scene.CreateObject("kept");
    disc(kept, 10);
    GameObject& doomed = scene.CreateObject("doomed");
    disc(doomed, 20);
    // A child of the doomed object, never destroyed by name: it has to leave the list of shapes
    // together with its parent.
    GameObject& child = scene.CreateObject("child", &doomed);
    disc(child, 30);
    ASSERT_EQ(frame(), (std::vector<uint8_t>{10, 20, 30}));
    EXPECT_EQ(scene.Registered<WorldShape>().size(), 3u);

    scene.Destroy(doomed);
    EXPECT_EQ(frame(), (std::vector<uint8_t>{10})) << "a destroyed shape, and those below it";
    EXPECT_EQ(scene.Registered<WorldShape>().size(), 1u) << "no entry left for freed shapes";

    GameObject& late = scene.Instantiate(kept);
    // The copy gets a material of its own in place of the one it came with, so the original keeps
    // red 10 and the two can be told apart.
    late.GetComponent<DiscShape>()->SharedMaterial = Material::Make(Color{40, 0, 0, 255});
    EXPECT_EQ(frame(), (std::vector<uint8_t>{10, 40})) << "a copy made mid-scene draws";

    // A deeper camera added later takes over; destroyed, it hands back to the first.
    GameObject& high = scene.CreateObject("HighCamera");
    high.GetTransform().SetLocalPosition({0, 30, -5});
    high.AddComponent<Camera>().Depth = 5;
    // The new camera is found at once, with no frame in between, whereas the destroyed one is
    // checked only after a frame has run.
    EXPECT_EQ(Camera::Active(scene), high.GetComponent<Camera>());
    scene.Destroy(high);
    frame();
    EXPECT_EQ(Camera::Active(scene), low.GetComponent<Camera>());
    EXPECT_EQ(scene.Registered<Camera>().size(), 1u);
}

}  // namespace
}  // namespace klonky
