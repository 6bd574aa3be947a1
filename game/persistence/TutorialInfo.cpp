/*
 * Keeps each hint's done flag as a store integer, reached through a key made from the hint's name.
 * The name table and the key list are both indexed by the enum's number.
 */
#include "game/persistence/TutorialInfo.h"

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/store/Store.h"

namespace klonky {
namespace {
// The order must match the enum's values, because a name also forms its store key: swapping two
// would swap the saved flags.
constexpr EnumNames<TutorialInfo::Tutorial, 10> NAMES{
    {"NONE", "RAMPAGE", "POTION", "FIRST_MOVE", "FIRST_DAMAGE", "SECOND_MOVE", "VICTORY",
     "TOURNAMENT_INFO", "TYPE_INFO", "TAP_TRAIN"}};

// The battle asks for its tutorial flags every turn: their keys are built and hashed once.
const StoreKey& StoreKeyOf(TutorialInfo::Tutorial tutorial) {
    // Filled on the first call, in enum order.
    static const auto keys = [] {
        std::vector<StoreKey> all;
        for (size_t i = 0; i < NAMES.names.size(); ++i)
            all.emplace_back(TutorialInfo::Key(static_cast<TutorialInfo::Tutorial>(i)));
        return all;
    }();
    // A value outside the table throws std::out_of_range.
    return keys.at(static_cast<size_t>(tutorial));
}
}  // namespace

std::string_view TutorialInfo::TutorialName(Tutorial tutorial) {
    return NAMES.At(tutorial);
}

std::string TutorialInfo::Key(Tutorial tutorial) {
    return "Tutorial" + std::string(TutorialName(tutorial));
}

bool TutorialInfo::CompletedTutorial(Tutorial tutorial) {
    return Store::Instance().GetInt(StoreKeyOf(tutorial), 0) == 1;
}

void TutorialInfo::SetCompletedTutorial(Tutorial tutorial) {
    Store::Instance().SetInt(StoreKeyOf(tutorial), 1);
}

}  // namespace klonky
