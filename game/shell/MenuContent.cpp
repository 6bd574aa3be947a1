/*
 * Reads the screens' settings from JSON into a map and copies them onto live screens on request.
 * LoadMenuContent turns each entry into a MenuSettings through ReadSettings and stops at the first
 * bad one; ApplyTo later looks a screen up by its object's name.
 */
#include "game/shell/MenuContent.h"

#include <algorithm>

#include "engine/content/ContentObject.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "game/shell/Menu.h"

namespace klonky {
namespace {

constexpr EnumNames<BGMManager::BGM, 4> MUSIC{{"MENU", "BATTLE", "REVIVE", "NONE"}};

MenuSettings ReadSettings(const ContentObject& o) {
    // "screen" is listed although it is not read here: LoadMenuContent has already taken it from
    // the same entry.
    o.RejectUnknownFields({"screen", "showAdMobBanner", "screenName", "ShowTopBar", "ShowBaseBar",
                           "ShowBackground", "CanPressBack", "PlayLines", "backgroundSound"});
    MenuSettings s;
    s.showAdMobBanner = o.Required<bool>("showAdMobBanner");
    s.screenName = o.Required<std::string>("screenName");
    s.ShowTopBar = o.Required<bool>("ShowTopBar");
    s.ShowBaseBar = o.Required<bool>("ShowBaseBar");
    s.ShowBackground = o.Required<bool>("ShowBackground");
    s.CanPressBack = o.Required<bool>("CanPressBack");
    s.PlayLines = o.Required<bool>("PlayLines");
    s.backgroundSound =
        o.Enum("backgroundSound", MUSIC, "a music name (MENU, BATTLE, REVIVE, NONE)");
    return s;
}

}  // namespace

bool MenuContent::ApplyTo(Menu& screen) const {
    auto found = Screens.find(screen.gameObject().Name());
    if (found == Screens.end()) return false;
    screen.cameraSettings = found->second;
    return true;
}

MenuContent LoadMenuContent(const std::filesystem::path& contentDir) {
    nlohmann::json document = Content::LoadJson(contentDir, MenuContent::FILE);
    ContentObject root(document, {MenuContent::FILE, ""});
    root.RejectUnknownFields({"screens"});
    MenuContent content;
    for (ContentObject& entry : root.Objects("screens")) {
        std::string name = entry.Required<std::string>("screen");
        entry.Label(name);
        if (std::find(MenuContent::SCREENS.begin(), MenuContent::SCREENS.end(), name) ==
            MenuContent::SCREENS.end())
            entry.Fail("screen", "\"" + name + "\" is not a screen of the game");
        // Checked before the emplace, which would otherwise keep the first entry and drop the
        // second without a word.
        if (content.Screens.count(name)) entry.Fail("screen", "is listed twice");
        content.Screens.emplace(name, ReadSettings(entry));
    }
    // Unknown and repeated names are already refused, so passing this loop means the map holds
    // exactly the names in SCREENS.
    for (std::string_view name : MenuContent::SCREENS)
        if (!content.Screens.count(name))
            root.Fail("screens", "has no entry for the screen " + std::string(name));
    return content;
}

}  // namespace klonky
