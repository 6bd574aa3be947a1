/*
 * Picks an advert for a slot, puts its picture on screen as a texture and opens the store on a
 * press. Showing the object runs OnEnable and Fill, which passes its choice through SetAdvert to
 * ShowPicture; a picture that arrives later enters at ShowPicture directly. The texture, its
 * renderer and the picture it was made from change together, and ReleaseTexture clears all three.
 */
#include "game/services/houseads/KrAdRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Image.h"
#include "game/services/NativeBridge.h"
#include "game/services/PluginInterface.h"
#include "game/services/analytics/Analytics.h"
#include "game/services/houseads/KrHouseAdInterface.h"
#include "game/services/houseads/KrHouseAdManager.h"

namespace klonky {

const FieldList<KrAdRenderer>& KrAdRenderer::Fields() {
    static const FieldList<KrAdRenderer> fields{
        Field<&KrAdRenderer::DefaultLocationAndroid>(), Field<&KrAdRenderer::SlotName>(),
        Ref<&KrAdRenderer::PictureImage>(), Ref<&KrAdRenderer::Panel>()};
    return fields;
}

KrHouseAdManager& KrAdRenderer::Manager() {
    return PluginInterface::Service<KrHouseAdManager>("KrHouseAdManager");
}

void KrAdRenderer::OnEnable() {
    Fill();
}

// The subscription goes first, so no late picture can make a new texture after the release.
void KrAdRenderer::OnDestroy() {
    pictureArrived.Reset();
    ReleaseTexture();
}

void KrAdRenderer::Fill() {
    KrHouseAdManager& manager = Manager();
    const std::string ownGame = PluginInterface::GetPackageName();
    std::shared_ptr<KrHouseAd> next = manager.GetAdFromSlot(SlotName);
    // For the slot "interstitial" the second try is "interstitialFallBack". Its advert must pass
    // the same own-game test below, or the view falls back to its default face.
    if (!next || next->AdURL == ownGame) next = manager.GetAdFromSlot(SlotName + "FallBack");
    if (!next || next->AdURL == ownGame) next = nullptr;
    SetAdvert(std::move(next));
    // A picture still on its way shows as soon as it arrives.
    pictureArrived = manager.AdvertImageDownloaded.Subscribe([this](const std::string& slot) {
        if (advert && advert->SlotId == slot) ShowPicture();
    });
}

void KrAdRenderer::SetAdvert(std::shared_ptr<KrHouseAd> value) {
    advert = std::move(value);
    if (advert)
        Log::Info("Setting image " + std::string(advert->Picture ? "(picture)" : "(none)") + " , " +
                  advert->SlotId);
    ShowPicture();
}

void KrAdRenderer::ShowPicture() {
    std::shared_ptr<const HouseAdPicture> picture = advert ? advert->Picture : nullptr;
    // The same picture keeps its texture, so repeated calls do not upload it again; no picture
    // always releases what was there.
    if (picture != shownPicture || !picture) {
        ReleaseTexture();
        // Set after ReleaseTexture, which clears it.
        shownPicture = picture;
        Presentation* presentation = Presentation::Instance();
        if (picture && presentation) {
            Log::Info("Setting image " + std::to_string(picture->Width) + " x " +
                      std::to_string(picture->Height));
            // Remembered so that ReleaseTexture can tell whether the current renderer is the one
            // that made the texture.
            textureOwner = &presentation->GetRenderer();
            texture = textureOwner->CreateTexture(picture->Width, picture->Height,
                                                  picture->Pixels.data());
        }
    }
    if (PictureImage) {
        PictureImage->SetTexture(texture);
        // Without a texture the image is hidden, which uncovers whatever lies behind it.
        PictureImage->gameObject().SetActive(texture != 0);
    }
    // Raised last, when the advert and the image are both up to date, because listeners read them
    // back.
    Changed.Invoke();
}

void KrAdRenderer::ReleaseTexture() {
    Presentation* presentation = Presentation::Instance();
    // Textures belong to the renderer that made them; a renderer gone took them along.
    if (texture && presentation && &presentation->GetRenderer() == textureOwner)
        textureOwner->DestroyTexture(texture);
    // Cleared even when nothing was destroyed, so a second call does nothing.
    texture = 0;
    textureOwner = nullptr;
    shownPicture = nullptr;
}

// The click is logged before the store opens, and only for a feed advert; the default page is not
// counted.
void KrAdRenderer::Click() {
    if (advert) {
        Singleton<Analytics>::Instance().LogEvent("houseads", "clicked", advert->SlotId);
        KrHouseAdInterface::OpenHouseAdUrl(advert->AdURL, advert->SlotId);
        return;
    }
    // A store identifier rather than a phone store's own address, which a desktop cannot open.
    Log::Info("open default Ad");
    NativeBridge::OpenStoreToApp(DefaultLocationAndroid);
}

// Only hides the panel: the advert and its texture stay until the next showing, when OnEnable
// picks again.
void KrAdRenderer::Close() {
    (Panel ? *Panel : gameObject()).SetActive(false);
}

}  // namespace klonky
