/*
 * Keeps one-time hint flags in Store, under keys built from each hint's name.
 */
#include "game/persistence/TutorialInfo.h"

#include "engine/core/EnumNames.h"
#include "engine/store/Store.h"

namespace klonky {
namespace {
// Listed in the enum's order, so FIRST_MOVE, value 3, is the fourth name. The names are part of
// the store keys: renaming one makes its finished hint read as not done.
constexpr EnumNames<TutorialInfo::Tutorial, 10> NAMES{
    {"NONE", "RAMPAGE", "POTION", "FIRST_MOVE", "FIRST_DAMAGE", "SECOND_MOVE", "VICTORY",
     "TOURNAMENT_INFO", "TYPE_INFO", "TAP_TRAIN"}};
}

std::string_view TutorialInfo::TutorialName(Tutorial tutorial) {
    return NAMES.At(tutorial);
}

std::string TutorialInfo::Key(Tutorial tutorial) {
    return "Tutorial" + std::string(TutorialName(tutorial));
}

bool TutorialInfo::CompletedTutorial(Tutorial tutorial) {
    return Store::Instance().GetInt(Key(tutorial), 0) == 1;
}

void TutorialInfo::SetCompletedTutorial(Tutorial tutorial) {
    Store::Instance().SetInt(Key(tutorial), 1);
}

}  // namespace klonky
