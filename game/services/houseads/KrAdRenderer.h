#pragma once
// The house-advert view: each time it is shown it takes the next advert of its slot (or of the
// slot's fallback when that one has none or advertises this game itself) and shows its picture
// in its image element; a press opens the advertised app's store page. Without an advert it
// shows its default face and a press opens the default store page.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "game/services/houseads/KrHouseAd.h"

namespace klonky {

template <typename T>
class FieldList;
class Image;
class KrHouseAdManager;
class Renderer;

class KrAdRenderer : public Behaviour<KrAdRenderer> {
  public:
    static const FieldList<KrAdRenderer>& Fields();

    // The store identifier opened when the view has no feed advert.
    std::string DefaultLocationAndroid;
    std::string SlotName;
    // Shows the advert's picture; the builder sets it.
    Image* PictureImage = nullptr;
    // Hidden by Close; none: this object.
    GameObject* Panel = nullptr;

    void OnEnable() override;
    void OnDestroy() override;

    // Takes the next advert as the view does each time it is shown.
    void Fill();
    void Click();
    void Close();
    void SetAdvert(std::shared_ptr<KrHouseAd> value);
    const std::shared_ptr<KrHouseAd>& Advert() const { return advert; }
    // Raised when the advert or its picture changes.
    Event<> Changed;

  private:
    KrHouseAdManager& Manager();
    void ShowPicture();
    void ReleaseTexture();

    std::shared_ptr<KrHouseAd> advert;
    std::shared_ptr<const HouseAdPicture> shownPicture;
    TextureId texture = 0;
    Renderer* textureOwner = nullptr;
    Subscription pictureArrived;
};

}  // namespace klonky
