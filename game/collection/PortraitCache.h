#pragma once
// The monsters' faces for tiles, round slots and the overlay: each species' procedural model
// drawn once, from the front, over a disc in its type's colour, into a texture of the
// renderer on show; later asks get the same texture. Without a renderer (headless tests)
// there is nothing to draw into and every ask answers 0.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/DrawList.h"
#include "game/monsters/CharacterId.h"

namespace klonky {

class Monster;
class MonsterModel;
class Renderer;

class PortraitCache : public Behaviour<PortraitCache> {
  public:
    static constexpr int SIZE = 160;

    static const FieldList<PortraitCache>& Fields();
    static PortraitCache* Instance();

    void Awake() override;
    void OnDestroy() override;

    TextureId Portrait(const Monster& species);
    size_t Drawn() const { return textures.size(); }

    // The face in RGBA pixels (SIZE x SIZE), clear outside the disc.
    std::vector<uint32_t> DrawPixels(const Monster& species);

  private:
    MonsterModel& Sitter();

    std::map<CharacterId, TextureId> textures;
    Renderer* renderer = nullptr;  // the one the textures belong to
    MonsterModel* sitter = nullptr;
    DrawList scratch;
};

}  // namespace klonky
