#include "game/services/houseads/KrHouseAd.h"

#include <cctype>

#include "game/services/houseads/KrHouseAdInterface.h"

namespace klonky {
namespace {

// Longer names are refused by the usual file systems.
constexpr size_t MAX_FILE_NAME = 255;

}  // namespace

std::optional<std::string> KrHouseAd::PictureFileName() const {
    // The slot id comes from the feed: anything but letters, digits, '-' and '_' is written as
    // %XX, so no separator, dot or control character reaches the name and it stays in its
    // folder, while two different ids never share a file.
    if (SlotId.empty()) return std::nullopt;
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string name;
    for (unsigned char c : SlotId) {
        if (c < 0x80 && (std::isalnum(c) || c == '-' || c == '_')) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += HEX[c >> 4];
            name += HEX[c & 15];
        }
    }
    name += std::to_string(UpdateTime) + ".png";
    if (name.size() > MAX_FILE_NAME) return std::nullopt;
    return name;
}

void KrHouseAd::AdvertPressed() const {
    KrHouseAdInterface::OpenHouseAdUrl(AdURL, SlotId);
}

}  // namespace klonky
