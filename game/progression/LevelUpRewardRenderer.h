#pragma once
// The reward box: a level-up box (coins and a random item, doubled after a rewarded video) or
// a completed tournament's prize (coins, thrown eggs and gems, maybe an item). The renderer
// keeps the last box's coins and item so that doubling repeats them, and animates the star
// burst behind the box and the growth of the item's picture; a view draws that state.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"

namespace klonky {

class Item;

class LevelUpRewardRenderer : public Behaviour<LevelUpRewardRenderer> {
  public:
    static constexpr int COIN_STEP = 5;
    static constexpr int MIN_COIN_STEPS = 6;   // 30 coins
    static constexpr int MAX_COIN_STEPS = 19;  // 95 coins
    static constexpr float GROW_RATE = 3.0f;
    static constexpr float BURST_SCALE = 80.0f;
    static constexpr float BURST_DEPTH = 850.0f;
    static constexpr float BURST_TURN_RATE = 90.0f;  // degrees a second
    static constexpr float THROW_UP = 400.0f;

    struct ItemLink {
        std::string reward;        // its picture
        std::string doubleReward;  // its picture when doubled
        Item* itemPrefab = nullptr;
    };
    // A picture thrown out of the box.
    struct Thrown {
        enum class Kind { Egg, Gem } kind;
        glm::vec3 force;
        glm::vec3 torque;
    };

    static const FieldList<LevelUpRewardRenderer>& Fields();

    std::vector<ItemLink> rewards;
    // The box's draws; the scene seeds it from the cosmetic source.
    Random random{Random::Cosmetic().NextU32()};

    void Update() override;

    // A level-up box: coins and a random item, paid at once. Null when no item is set.
    Item* OpenBox();
    void GiveDoubleReward();
    // A completed tournament's prize; its screen pays the coins, eggs and gems itself.
    void OpenBox(int coinsShown, int eggs, int gems, bool randomItem);

    const std::string& TopText() const { return topText; }
    int Coins() const { return coins; }
    const ItemLink* Reward() const { return reward; }
    bool Opened() const { return opened; }
    bool Doubled() const { return doubled; }
    // Coins the emitter was asked for, and how often it played.
    int CoinRate() const { return coinRate; }
    int CoinBursts() const { return coinBursts; }
    const std::vector<Thrown>& ThrownPictures() const { return thrown; }
    // The item picture's scale, 0 to 1 while it grows.
    float PictureScale() const { return pictureScale; }
    glm::vec3 BurstScale() const;
    float BurstAngle() const { return burstAngle; }

    // Something shown changed: the box opened, the text, the pictures.
    Event<> Changed;
    Event<> OpeningSound;

  private:
    void Open();
    void PlayCoins(int rate);
    void ShowReward(const ItemLink& link);
    glm::vec3 Spin();

    std::string topText = "TAP TO OPEN";
    int coins = -1;
    const ItemLink* reward = nullptr;
    bool opened = false;
    bool doubled = false;
    int coinRate = 0;
    int coinBursts = 0;
    std::vector<Thrown> thrown;
    float pictureScale = 0.0f;
    bool burstShown = false;
    float burstGrowth = 0.0f;
    float burstAngle = 0.0f;
};

}  // namespace klonky
