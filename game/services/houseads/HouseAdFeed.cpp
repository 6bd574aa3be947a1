/*
 * Parses the advert feed into a list and merges that list into the adverts already known. Read
 * walks the parsed document with AdWalker, which hands each "ad" element to ReadAd and gives up at
 * the first failure, so no partial list gets out. Merge then works on complete adverts only and
 * swaps in new objects instead of editing the old ones.
 */
#include "game/services/houseads/HouseAdFeed.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <string>

namespace klonky::HouseAdFeed {
namespace {

// The whole text must be the number; blanks around it and a leading '+' are accepted, as the
// usual number readers do.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars refuses a leading '+', so "+5" is cut to "5"; "+-5" is left alone and then fails
    // to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// A missing attribute, an empty text, trailing characters and a number out of range all give none:
// " 7 " reads as 7, "7a" does not.
template <typename Number>
std::optional<Number> ParseNumber(const pugi::xml_node& ad, const char* name) {
    pugi::xml_attribute attribute = ad.attribute(name);
    if (!attribute) return std::nullopt;
    std::string_view text = Trimmed(attribute.value());
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    // from_chars also reads "inf" and "nan", which are no use as positions.
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<KrHouseAd> ReadAd(const pugi::xml_node& ad) {
    auto updateTime = ParseNumber<int>(ad, "updatetime");
    auto x = ParseNumber<float>(ad, "x");
    auto y = ParseNumber<float>(ad, "y");
    if (!updateTime || !x || !y) return std::nullopt;
    KrHouseAd advert;
    advert.UpdateTime = *updateTime;
    advert.X = *x;
    advert.Y = *y;
    // pugixml gives an empty text for a missing attribute, so unlike the three numbers above these
    // may be absent without making the advert unusable.
    advert.SlotId = ad.attribute("slotid").value();
    advert.AdURL = ad.attribute("adurl").value();
    advert.ImageURL = ad.attribute("imgurl").value();
    advert.HD = std::string_view(ad.attribute("hd").value()) == "true";
    advert.Active = std::string_view(ad.attribute("active").value()) == "1";
    return advert;
}

// Collects the "ad" elements in document order; stops at the first unusable one.
struct AdWalker final : pugi::xml_tree_walker {
    std::vector<KrHouseAd> adverts;
    bool usable = true;
    bool for_each(pugi::xml_node& node) override {
        // Returning true keeps the walk going, into children as well; false ends it.
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "ad") return true;
        std::optional<KrHouseAd> advert = ReadAd(node);
        if (!advert)
            usable = false;
        else
            adverts.push_back(std::move(*advert));
        return usable;
    }
};

}  // namespace

std::optional<std::vector<KrHouseAd>> Read(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    AdWalker walker;
    document.traverse(walker);
    if (!walker.usable) return std::nullopt;
    return std::move(walker.adverts);
}

// Any difference in update time counts, a lower one too. Adverts appended earlier in the same feed
// are known to later ones: B at 1 followed by B at 2 ends as one B at 2.
void Merge(std::vector<std::shared_ptr<KrHouseAd>>& known, std::vector<KrHouseAd> feed) {
    for (KrHouseAd& advert : feed) {
        bool slotKnown = false;
        for (std::shared_ptr<KrHouseAd>& entry : known) {
            if (entry->SlotId != advert.SlotId) continue;
            slotKnown = true;
            if (entry->UpdateTime != advert.UpdateTime) {
                // The advert is moved from here, so the loop must end: its slot id can no longer
                // be compared. Whoever still holds the old pointer keeps the old advert unchanged.
                entry = std::make_shared<KrHouseAd>(std::move(advert));
                break;
            }
        }
        if (!slotKnown) known.push_back(std::make_shared<KrHouseAd>(std::move(advert)));
    }
}

}  // namespace klonky::HouseAdFeed
