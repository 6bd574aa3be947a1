#pragma once
// One-time hint flags, one store integer each under "Tutorial" + the hint's name. A flag goes
// from not done to done once; nothing clears it.
#include <string>
#include <string_view>

namespace klonky {

class TutorialInfo {
  public:
    enum class Tutorial {
        NONE = 0,
        RAMPAGE = 1,
        POTION = 2,
        FIRST_MOVE = 3,
        FIRST_DAMAGE = 4,
        SECOND_MOVE = 5,
        VICTORY = 6,
        TOURNAMENT_INFO = 7,
        TYPE_INFO = 8,
        TAP_TRAIN = 9,
    };

    // True only when the stored integer is exactly 1.
    static bool CompletedTutorial(Tutorial tutorial);
    static void SetCompletedTutorial(Tutorial tutorial);

    // The member name, e.g. "FIRST_MOVE".
    static std::string_view TutorialName(Tutorial tutorial);
    // "TutorialFIRST_MOVE".
    static std::string Key(Tutorial tutorial);
};

}  // namespace klonky
