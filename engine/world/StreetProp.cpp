/*
 * Builds each kind of street prop from a handful of rounded blocks and balls. DrawWorld passes the
 * frame, material and kind to the kept drawing, whose callback runs Build; Build culls by the
 * kind's box, sets up a PropPen and calls the one function that lists that kind's parts. The parts
 * are painted over each other without a depth test, so the order of pen calls within a function is
 * part of the prop's look. A new kind needs an entry in KindNamed, DefaultPaint, BoundsOf and
 * Build.
 */
#include "engine/world/StreetProp.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/world/Shading.h"

namespace klonky {
namespace {

using Kind = StreetProp::Kind;

constexpr Color DARK_METAL = Color::Rgb(0x4a5068);
constexpr Color TYRE = Color::Rgb(0x2e2c3a);
constexpr Color GLASS = Color::Rgb(0x9fd8f5);
constexpr Color WHITE = Color::Rgb(0xfdfdf8);
constexpr Color BARK = Color::Rgb(0x8a5a3a);
constexpr Color BULB = Color::Rgb(0xfff2a0);

// Draws a prop's parts, each a rounded solid or a ball, in its object's frame.
class PropPen {
  public:
    PropPen(const WorldView& v, DrawList& l, const glm::mat4& frame, const Material& m,
            std::vector<glm::vec2>& scratch)
        : view(v), list(l), toWorld(frame), material(m), footprint(scratch) {
        // The length of the frame's x axis stands for the scale of the whole prop, so ball radii
        // and outlines follow x alone.
        scale = glm::length(glm::vec3(toWorld[0]));
        float depth = view.Depth(glm::vec3(toWorld[3]));
        pixelsPerUnit = view.PixelsPerUnit(depth) * scale;
        // One width, taken at the depth of the object's origin, serves all the parts, so the
        // outline doesn't change from part to part.
        outline = Shading::OutlineWidth(pixelsPerUnit, 0.035f);
    }
    // Paint is the material's own colour, for the parts that can be recoloured; Fixed passes a
    // trim colour through the same material.
    Color Paint() const { return material.Final(); }
    Color Fixed(Color c) const { return material.Apply(c); }

    // An upright rounded block over x-z centre `at`, from y0 to y1.
    void Block(glm::vec2 at, glm::vec2 half, float y0, float y1, Color side,
               std::optional<Color> top = std::nullopt) {
        // The corner radius follows the thinner side, so slim parts stay valid: a half size of 0.4
        // by 0.04 gets 0.014. The footprint comes centred on the origin and is moved to `at`
        // afterwards.
        RoundedFootprint(half, std::min(half.x, half.y) * 0.35f, 2, footprint);
        for (glm::vec2& p : footprint) p += at;
        PrismLook look{side, top ? *top : Shading::Lighten(side, 0.15f), Shading::OUTLINE, outline};
        DrawPrism(view, list, toWorld, footprint, y0, y1, look);
    }
    // The radius is in local units and becomes pixels at the ball's own depth. A centre that can't
    // be projected, or a radius under 0.3 pixels, draws nothing.
    void Ball(glm::vec3 at, float radius, Color color) {
        auto p = view.Project(glm::vec3(toWorld * glm::vec4(at, 1.0f)));
        if (!p) return;
        float r = radius * scale * view.PixelsPerUnit(p->depth);
        if (r < 0.3f) return;
        // A larger disc goes underneath, so half the outline width shows round the ball. It takes
        // the ball's alpha to fade along with it.
        list.AddCircle(p->screen, r + outline * 0.5f, Shading::OUTLINE.WithAlpha(color.a));
        list.AddShadedEllipse(p->screen, {r, r}, 0.0f, Shading::Lighten(color, 0.25f),
                              Shading::Scale(color, 0.72f), {-0.35f, -0.4f});
    }

  private:
    // All references: the view, list, frame, material and scratch buffer must outlive the pen,
    // which Build keeps on its stack for one prop.
    const WorldView& view;
    DrawList& list;
    const glm::mat4& toWorld;
    const Material& material;
    std::vector<glm::vec2>& footprint;
    float scale = 1.0f, pixelsPerUnit = 1.0f, outline = 1.0f;
};

void Car(PropPen& pen) {
    Color paint = pen.Paint();
    // The wheels come first so that the body, which starts at 0.18, covers their upper part; they
    // reach up to 0.44.
    for (float x : {-0.48f, 0.48f})
        for (float z : {-0.62f, 0.62f}) pen.Ball({x, 0.22f, z}, 0.22f, pen.Fixed(TYRE));
    pen.Block({0, 0}, {0.52f, 1.0f}, 0.18f, 0.66f, paint);
    pen.Block({0, 0.1f}, {0.44f, 0.55f}, 0.66f, 1.08f, pen.Fixed(GLASS), paint);
    for (float x : {-0.32f, 0.32f}) pen.Ball({x, 0.46f, -1.0f}, 0.09f, pen.Fixed(BULB));
}

void Tree(PropPen& pen) {
    Color leaves = pen.Paint();
    pen.Block({0, 0}, {0.13f, 0.13f}, 0.0f, 1.1f, pen.Fixed(BARK));
    // The two darker side crowns go down before the large bright one, which overlaps them and
    // gives the foliage its depth.
    pen.Ball({0.38f, 1.25f, 0.15f}, 0.5f, Shading::Scale(leaves, 0.9f));
    pen.Ball({-0.36f, 1.3f, 0.05f}, 0.52f, Shading::Scale(leaves, 0.95f));
    pen.Ball({0.0f, 1.65f, -0.05f}, 0.68f, leaves);
}

void Lamp(PropPen& pen) {
    Color pole = pen.Paint();
    pen.Block({0, 0}, {0.16f, 0.16f}, 0.0f, 0.32f, pole);
    pen.Block({0, 0}, {0.07f, 0.07f}, 0.32f, 2.8f, pole);
    pen.Block({0.32f, 0}, {0.34f, 0.05f}, 2.7f, 2.8f, pole);
    pen.Block({0.6f, 0}, {0.18f, 0.13f}, 2.56f, 2.74f, pole);
    pen.Ball({0.6f, 2.5f, 0}, 0.12f, pen.Fixed(BULB));
}

void Hydrant(PropPen& pen) {
    Color paint = pen.Paint();
    pen.Block({0, 0}, {0.2f, 0.2f}, 0.0f, 0.08f, Shading::Scale(paint, 0.8f));
    // This bar is longer than the barrel is wide, 0.24 against 0.14, and is drawn before it, so
    // just the ends stick out as side caps.
    pen.Block({0, 0}, {0.24f, 0.06f}, 0.26f, 0.38f, pen.Fixed(WHITE));
    pen.Block({0, 0}, {0.14f, 0.14f}, 0.08f, 0.52f, paint);
    pen.Ball({0, 0.54f, 0}, 0.14f, paint);
}

void Sign(PropPen& pen) {
    pen.Block({0, 0}, {0.05f, 0.05f}, 0.0f, 1.5f, pen.Fixed(Color::Rgb(0x9aa3b8)));
    pen.Block({0, 0}, {0.4f, 0.04f}, 1.4f, 2.15f, pen.Paint());
    pen.Block({0, -0.05f}, {0.26f, 0.012f}, 1.7f, 1.85f, pen.Fixed(WHITE));
}

void Bench(PropPen& pen) {
    Color wood = pen.Paint();
    for (float x : {-0.62f, 0.62f})
        pen.Block({x, 0}, {0.05f, 0.2f}, 0.0f, 0.36f, pen.Fixed(DARK_METAL));
    pen.Block({0, 0.2f}, {0.8f, 0.04f}, 0.42f, 0.85f, wood);
    pen.Block({0, 0}, {0.8f, 0.22f}, 0.34f, 0.44f, wood);
}

void Cone(PropPen& pen) {
    Color orange = pen.Paint();
    // Each tier starts at the height where the one below ends and is narrower, so drawing upwards
    // lets every tier cover the top beneath it.
    pen.Block({0, 0}, {0.25f, 0.25f}, 0.0f, 0.06f, Shading::Scale(orange, 0.8f));
    pen.Block({0, 0}, {0.16f, 0.16f}, 0.06f, 0.26f, orange);
    pen.Block({0, 0}, {0.12f, 0.12f}, 0.26f, 0.36f, pen.Fixed(WHITE));
    pen.Block({0, 0}, {0.08f, 0.08f}, 0.36f, 0.56f, orange);
}

void Bollard(PropPen& pen) {
    Color paint = pen.Paint();
    pen.Block({0, 0}, {0.12f, 0.12f}, 0.0f, 0.45f, paint);
    pen.Ball({0, 0.48f, 0}, 0.14f, paint);
}

void Barrier(PropPen& pen) {
    // Stripes of the paint and white, as on a track's crash barrier.
    for (int i = 0; i < 6; ++i) {
        // Centres lie 0.4 apart and each stripe is 0.4 wide, so the six meet without gaps from
        // -1.2 to 1.2.
        float x = -1.0f + 0.4f * static_cast<float>(i);
        pen.Block({x, 0}, {0.2f, 0.15f}, 0.12f, 0.7f, i % 2 ? pen.Fixed(WHITE) : pen.Paint());
    }
    for (float x : {-0.9f, 0.9f})
        pen.Block({x, 0}, {0.08f, 0.2f}, 0.0f, 0.12f, pen.Fixed(DARK_METAL));
}

void Crate(PropPen& pen) {
    Color wood = pen.Paint();
    pen.Block({0, 0}, {0.45f, 0.45f}, 0.0f, 0.9f, wood, Shading::Lighten(wood, 0.3f));
}

void Boat(PropPen& pen) {
    Color hull = pen.Paint();
    // The hull reaches 0.1 below the object's origin, which is why this kind's box starts under 0
    // as well.
    pen.Block({0, 0}, {0.7f, 1.6f}, -0.1f, 0.45f, hull, pen.Fixed(Color::Rgb(0xe8d3a8)));
    pen.Block({0, 0.35f}, {0.45f, 0.6f}, 0.45f, 1.0f, pen.Fixed(WHITE));
    pen.Block({0, -0.6f}, {0.04f, 0.04f}, 0.45f, 2.0f, pen.Fixed(DARK_METAL));
}

}  // namespace

// Matches the whole name, case included: "Car" is found, "car" gives nullopt.
std::optional<StreetProp::Kind> StreetProp::KindNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Kind> NAMES[] = {
        {"Car", Kind::Car},         {"Tree", Kind::Tree},       {"Lamp", Kind::Lamp},
        {"Hydrant", Kind::Hydrant}, {"Sign", Kind::Sign},       {"Bench", Kind::Bench},
        {"Cone", Kind::Cone},       {"Bollard", Kind::Bollard}, {"Barrier", Kind::Barrier},
        {"Crate", Kind::Crate},     {"Boat", Kind::Boat},
    };
    for (const auto& [text, kind] : NAMES)
        if (name == text) return kind;
    return std::nullopt;
}

// Drawing never reads this: the pen takes its paint from the material, so the colour shows only
// once it has been put there.
Color StreetProp::DefaultPaint(Kind kind) {
    switch (kind) {
        case Kind::Car:
            return Color::Rgb(0xe8384f);
        case Kind::Tree:
            return Color::Rgb(0x4cbf56);
        case Kind::Lamp:
            return DARK_METAL;
        case Kind::Hydrant:
            return Color::Rgb(0xe63b2e);
        case Kind::Sign:
            return Color::Rgb(0x2f7de1);
        case Kind::Bench:
            return Color::Rgb(0xc98a4b);
        case Kind::Cone:
            return Color::Rgb(0xff7a1a);
        case Kind::Bollard:
            return Color::Rgb(0x3b3f52);
        case Kind::Barrier:
            return Color::Rgb(0xe23b3b);
        case Kind::Crate:
            return Color::Rgb(0xc08a52);
        case Kind::Boat:
            return Color::Rgb(0x2f6fd6);
    }
    return WHITE;
}

// Build skips the whole prop on this box, so a part reaching past it could vanish while still in
// view. The tree's top crown ends at 1.65 + 0.68 = 2.33, just under its 2.35. Resize the box along
// with the parts.
StreetProp::Bounds StreetProp::BoundsOf(Kind kind) {
    switch (kind) {
        case Kind::Car:
            return {{-0.55f, 0, -1.1f}, {0.55f, 1.1f, 1.1f}};
        case Kind::Tree:
            return {{-0.9f, 0, -0.8f}, {0.9f, 2.35f, 0.7f}};
        case Kind::Lamp:
            return {{-0.2f, 0, -0.2f}, {0.8f, 2.85f, 0.2f}};
        case Kind::Hydrant:
            return {{-0.25f, 0, -0.25f}, {0.25f, 0.7f, 0.25f}};
        case Kind::Sign:
            return {{-0.42f, 0, -0.1f}, {0.42f, 2.2f, 0.1f}};
        case Kind::Bench:
            return {{-0.85f, 0, -0.25f}, {0.85f, 0.9f, 0.25f}};
        case Kind::Cone:
            return {{-0.26f, 0, -0.26f}, {0.26f, 0.6f, 0.26f}};
        case Kind::Bollard:
            return {{-0.15f, 0, -0.15f}, {0.15f, 0.65f, 0.15f}};
        case Kind::Barrier:
            return {{-1.22f, 0, -0.22f}, {1.22f, 0.72f, 0.22f}};
        case Kind::Crate:
            return {{-0.46f, 0, -0.46f}, {0.46f, 0.92f, 0.46f}};
        case Kind::Boat:
            return {{-0.75f, -0.1f, -1.65f}, {0.75f, 2.05f, 1.65f}};
    }
    return {{-1, 0, -1}, {1, 2, 1}};
}

// Sorts by the middle of the box instead of the origin at the foot: a lamp is measured at (0.3,
// 1.425, 0), halfway up and towards its arm.
float StreetProp::SortDepth(const WorldView& view) const {
    Bounds b = BoundsOf(PropKind);
    return view.Depth(glm::vec3(transform().LocalToWorld() * glm::vec4((b.min + b.max) * 0.5f, 1)));
}

void StreetProp::DrawWorld(const WorldView& view, DrawList& list) {
    glm::mat4 toWorld = transform().LocalToWorld();
    // Build depends on the view, frame, material and kind, and those are what is passed here; a
    // new property that changes the drawing belongs in this key too.
    kept.Draw(view, toWorld, GetMaterial(), PropKind, list,
              [&](DrawList& into) { Build(view, toWorld, into); });
}

void StreetProp::Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list) {
    Bounds b = BoundsOf(PropKind);
    // The 8 pixel margin leaves room for outlines, which Shading::OutlineWidth caps at 7 and which
    // lie outside the box.
    if (view.BoxOffScreen(toWorld, b.min, b.max, 8.0f)) return;
    PropPen pen(view, list, toWorld, GetMaterial(), footprint);
    switch (PropKind) {
        case Kind::Car:
            Car(pen);
            break;
        case Kind::Tree:
            Tree(pen);
            break;
        case Kind::Lamp:
            Lamp(pen);
            break;
        case Kind::Hydrant:
            Hydrant(pen);
            break;
        case Kind::Sign:
            Sign(pen);
            break;
        case Kind::Bench:
            Bench(pen);
            break;
        case Kind::Cone:
            Cone(pen);
            break;
        case Kind::Bollard:
            Bollard(pen);
            break;
        case Kind::Barrier:
            Barrier(pen);
            break;
        case Kind::Crate:
            Crate(pen);
            break;
        case Kind::Boat:
            Boat(pen);
            break;
    }
}

}  // namespace klonky
