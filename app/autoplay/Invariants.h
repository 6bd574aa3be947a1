#pragma once
// What must hold in a save at every step of play, whatever the player did: checked by the
// autoplayer after each action, and on any store (a test edits one to break each rule).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace klonky {

class Store;
struct GameContent;

struct Violation {
    std::string key;   // the store key (or the file, or the screen) at fault
    std::string what;  // what is wrong with it
};

class Invariants {
  public:
    explicit Invariants(const GameContent& content);

    // Currencies, counts, levels, energy and tournament progress; progress is also compared
    // with the last call's, so it may only rise.
    std::optional<Violation> CheckStore(const Store& store);
    // SQLite's own check of the save file, read beside the game's open connection.
    static std::optional<Violation> CheckSaveFile(const std::filesystem::path& file);

  private:
    struct Ladder {
        std::string key;
        int rounds = 0;
    };
    struct Species {
        std::string name;
        int maxLevel = 0;
    };
    std::vector<Ladder> ladders;
    std::vector<Species> species;
    std::vector<std::string> countKeys;
    std::map<std::string, int> lastProgress;
};

}  // namespace klonky
