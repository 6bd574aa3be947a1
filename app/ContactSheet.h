#pragma once
// `--contact-sheet KIND FILE`: one PNG that shows a whole set of the game's art at once, for
// looking over the cast side by side. Kinds are named in CONTACT_SHEET_KINDS.
#include <filesystem>
#include <string_view>

namespace klonky {

struct GameContent;

// "species": every species in four poses; "icon": the desktop icon, one monster in 256 x 256.
inline constexpr std::string_view CONTACT_SHEET_KINDS[] = {"species", "icon"};

// 0 when the sheet was written; 1 (and a message on stderr) when it could not be.
int WriteContactSheet(std::string_view kind, const std::filesystem::path& file,
                      const GameContent& content);

}  // namespace klonky
