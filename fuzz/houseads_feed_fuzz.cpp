// Arbitrary bytes into the house-advert feed reader, the text that comes from the feed's
// server. Beyond surviving: the answer is the same for the same text, an accepted feed merged
// into no adverts leaves one per slot id, merging it again adds none, and no picture file name
// it yields can leave its folder.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game/services/houseads/HouseAdFeed.h"

namespace {

using namespace klonky;

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<KrHouseAd>> feed = HouseAdFeed::Read(text);
    std::optional<std::vector<KrHouseAd>> again = HouseAdFeed::Read(text);
    Require(feed.has_value() == again.has_value());
    if (!feed) return 0;
    Require(feed->size() == again->size());
    std::vector<std::shared_ptr<KrHouseAd>> known;
    HouseAdFeed::Merge(known, *feed);
    std::set<std::string> slots;
    for (const auto& advert : known) {
        Require(slots.insert(advert->SlotId).second);
        if (std::optional<std::string> name = advert->PictureFileName()) {
            const std::string_view stem(name->data(), name->size() - 4);
            Require(name->size() <= 255 && name->ends_with(".png"));
            Require(stem.find_first_of("/\\.") == std::string_view::npos);
            for (unsigned char c : *name) Require(c >= 0x20 && c < 0x7f);
        }
    }
    // A second merge of the same feed adds nothing; with one advert per slot id it changes
    // nothing at all (two versions of a slot in one feed replace each other at every merge).
    std::vector<const KrHouseAd*> before;
    for (const auto& advert : known) before.push_back(advert.get());
    HouseAdFeed::Merge(known, *feed);
    Require(known.size() == before.size());
    if (slots.size() == feed->size())
        for (size_t i = 0; i < known.size(); ++i) Require(known[i].get() == before[i]);
    return 0;
}
