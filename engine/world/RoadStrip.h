#pragma once
// A street on its object's x-z plane, running along z: pavements, kerbs and the carriageway,
// with painted markings (a dashed centre line, lane edges, zebra crossings). Drawn over the
// main ground in slabs along its length, each clipped at the near plane and hazed with depth
// like the ground, so a street reaching behind the camera still draws.
#include <vector>

#include "engine/world/KeptDrawing.h"
#include "engine/world/WorldShape.h"

namespace klonky {

class RoadStrip : public Shape<RoadStrip> {
  public:
    enum class Markings { None, Centre, Lanes };
    float Length = 40.0f;
    float Width = 6.0f;     // the carriageway
    float Kerb = 0.18f;     // each side
    float Pavement = 1.2f;  // each side, outside the kerb; 0 for none
    float SlabLength = 2.0f;
    Markings Lines = Markings::Centre;
    std::vector<float> Crossings;  // z of each zebra crossing's middle
    Color Asphalt = Color::Rgb(0x5d6275);
    Color KerbColor = Color::Rgb(0xe6e2d8);
    Color PavementColor = Color::Rgb(0xcfc8b8);
    Color PaintColor = Color::Rgb(0xfdfbf2);
    Color HazeColor = Color::Rgb(0xcfeaff);
    float HazeStart = 25.0f;
    float HazeEnd = 90.0f;

    int SortLayer() const override { return LAYER_GROUND + 1; }
    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    void Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list);
    // Everything of the street's own that its drawing is made from.
    struct Look {
        float length, width, kerb, pavement, slabLength;
        Markings lines;
        std::vector<float> crossings;
        Color asphalt, kerbColor, pavementColor, paint, haze;
        float hazeStart, hazeEnd;
        bool operator==(const Look&) const = default;
    };
    KeptDrawing<Look> kept;
    void Quad(const WorldView& view, DrawList& list, const glm::mat4& toWorld, glm::vec2 from,
              glm::vec2 to, Color color);
    std::vector<glm::vec2> screen;
};

}  // namespace klonky
