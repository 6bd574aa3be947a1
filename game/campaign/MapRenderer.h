#pragma once
// The campaign's 3D city map: one flag per tournament along a winding road through the blocks,
// in map order left to right. The world holder moves under a fixed camera; the flag nearest the
// camera's focus is the selected one, and while the player is not dragging the map glides until
// that flag stands under the camera.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class FlagModel;
class GameObject;
class MapTile;
class PathRenderer;
class Scene;
class Tournament;

class MapRenderer : public Behaviour<MapRenderer> {
  public:
    // Along the road from one flag to the next, and how far the road winds to either side.
    static constexpr float FLAG_SPACING = 4.5f;
    static constexpr float ROAD_WIND = 1.5f;
    // A drag across the whole screen moves the map this far.
    static constexpr float DRAG_SCALE = 20.0f;
    static constexpr float PAN_DELAY = 1.0f;
    // The completed path grows by this many footprint steps this often.
    static constexpr int EXTEND_STEPS = 4;
    static constexpr float EXTEND_INTERVAL = 0.3f;
    // The endless scenery: this many pieces of the city this wide, side by side, wider together
    // than the camera sees with a piece to spare.
    static constexpr int TILE_COUNT = 5;
    static constexpr float TILE_WIDTH = 8.0f;

    struct TournamentFlag {
        int tournamentID = 0;
        GameObject* object = nullptr;
        GameObject* pin = nullptr;
        FlagModel* model = nullptr;
        // The way to the right-hand neighbour, plain and completed; none on the last flag.
        PathRenderer* path = nullptr;
        PathRenderer* completedPath = nullptr;
        // Indices of the neighbours; -1 at the ends.
        int left = -1;
        int right = -1;
    };

    // Nothing is declared: the map is built in code once, with the scene.
    static const FieldList<MapRenderer>& Fields();

    // The map under `parent` with a flag for each of `tournaments`, the first selected. The list
    // is read live, never copied: its entry 0 is swapped for the hatched colour's starter.
    static MapRenderer& Build(Scene& scene, GameObject& parent,
                              const std::vector<Tournament*>& tournaments);

    // Limits of the world holder's depth while dragging.
    float minMapY = -2.0f;
    float maxMapY = 2.0f;
    // The point under the camera, in world units.
    glm::vec3 cameraFocusPoint{0.0f};
    // Width of the screen the drag is measured on, in the pointer's units.
    float screenWidth = 1080.0f;

    const std::vector<TournamentFlag>& Flags() const { return flags; }
    const std::vector<MapTile*>& Tiles() const { return tiles; }
    const TournamentFlag& CurrentFlag() const { return flags[static_cast<size_t>(current)]; }
    const Tournament& CurrentTournament() const;
    const Tournament& TournamentOf(const TournamentFlag& flag) const;
    // The selected flag is locked: see Tournaments::Unlocked; the first flag never is.
    bool CurrentLocked() const;
    bool CanLeft() const { return !flags.empty() && CurrentFlag().left >= 0; }
    bool CanRight() const { return !flags.empty() && CurrentFlag().right >= 0; }
    bool Dragging() const { return dragging; }
    glm::vec3 WorldPosition() const;
    glm::vec3 FlagPosition(const TournamentFlag& flag) const;

    void GoToLeftTournament();
    void GoToRightTournament();
    void SetCurrentTournamentFlag(int index);
    // Grows the completed path from flag `index` to its right-hand neighbour, step by step.
    void ExtendPath(int index);
    bool Extending() const { return extendFlag >= 0; }
    // Back to the first flag at the origin, the flags' colours read afresh; then selects as
    // SetTournament does.
    void SetDefaultTournament(const Tournament* target, bool panToNextTournament);
    // With no target, the first flag not complete (none: the selection stays); the map is moved
    // so the selected flag is under the camera; with pan, after a second, the next flag on.
    void SetTournament(const Tournament* target, bool pan);
    // A moving pointer, in screen units; the first event of a drag only takes its position.
    void OnDrag(glm::vec2 pointer);
    void EndDrag() { dragging = false; }

    void Update() override;

    // Raised whenever the selected flag changes.
    Event<> FlagChanged;

  private:
    bool Locked(const TournamentFlag& flag) const;
    void PickNearestFlag();
    void RefreshFlags();
    bool DrawPath(PathRenderer& path, const TournamentFlag& from, int maxSteps) const;
    void MoveTo(glm::vec3 position);

    const std::vector<Tournament*>* tournaments = nullptr;
    std::vector<TournamentFlag> flags;
    std::vector<MapTile*> tiles;
    GameObject* worldHolder = nullptr;
    GameObject* cameraHolder = nullptr;
    int current = 0;
    bool dragging = false;
    glm::vec2 lastPosition{0.0f};
    // Time left before the pending pan moves on; below 0: no pan pending.
    float panTimer = -1.0f;
    // The completed path being grown (-1: none), its steps so far and the time to the next.
    int extendFlag = -1;
    int extendSteps = 0;
    float extendTimer = 0.0f;
};

}  // namespace klonky
