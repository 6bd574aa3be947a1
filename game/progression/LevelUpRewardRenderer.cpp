/*
 * Runs the reward box's state: what was won, the text, and the growth of the burst and the item
 * picture. The level-up OpenBox draws coins and an item and pays them at once, and
 * GiveDoubleReward pays the same again from the kept values. The tournament OpenBox only displays
 * its coins, eggs and gems, but does give its random item. Each of them restarts the growth that
 * Update then advances, and raises Changed last, when the state is complete.
 */
#include "game/progression/LevelUpRewardRenderer.h"

#include <algorithm>

#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "game/items/Item.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<LevelUpRewardRenderer>& LevelUpRewardRenderer::Fields() {
    static const FieldList<LevelUpRewardRenderer> fields{};
    return fields;
}

void LevelUpRewardRenderer::Update() {
    const float dt = Time::DeltaTime();
    // Wrapping at 360 keeps the angle small, so float steps stay fine however long the box is
    // open.
    burstAngle = std::fmod(burstAngle + BURST_TURN_RATE * dt, 360.0f);
    if (burstShown && burstGrowth < 1.0f)
        burstGrowth = std::min(1.0f, burstGrowth + GROW_RATE * dt);
    if (reward && pictureScale < 1.0f) pictureScale = std::min(1.0f, pictureScale + GROW_RATE * dt);
}

// Grows evenly on all axes, 40 each at half growth, and takes its full depth of 850 only once
// growth reaches 1.
glm::vec3 LevelUpRewardRenderer::BurstScale() const {
    if (!burstShown) return glm::vec3(0.0f);
    if (burstGrowth >= 1.0f) return {BURST_SCALE, BURST_SCALE, BURST_DEPTH};
    return glm::vec3(BURST_SCALE * burstGrowth);
}

void LevelUpRewardRenderer::Open() {
    opened = true;
    OpeningSound.Invoke();
}

void LevelUpRewardRenderer::PlayCoins(int rate) {
    coinRate = rate;
    ++coinBursts;
}

// Keeps the address of the link, so the rewards list must not be altered while it is in use.
// Showing also gives the item, which is how doubling hands out a second one.
void LevelUpRewardRenderer::ShowReward(const ItemLink& link) {
    reward = &link;
    pictureScale = 0.0f;
    if (link.itemPrefab) link.itemPrefab->GiveAFreeOne();
}

glm::vec3 LevelUpRewardRenderer::Spin() {
    return {random.Range(-100.0f, 100.0f), random.Range(-100.0f, 100.0f),
            random.Range(-100.0f, 100.0f)};
}

Item* LevelUpRewardRenderer::OpenBox() {
    Open();
    doubled = false;
    // The + 1 lets the top step be drawn: 6 to 19 steps of 5 make 30 to 95 coins.
    coins = COIN_STEP * random.Range(MIN_COIN_STEPS, MAX_COIN_STEPS + 1);
    PlayCoins(coins);
    SaveData::SetMoney(SaveData::Money() + coins);
    Item* item = nullptr;
    if (!rewards.empty()) {
        ShowReward(rewards[random.Pick(rewards.size())]);
        item = reward->itemPrefab;
    }
    topText = FormatN0(coins) + " COINS";
    if (item) topText += "\n+ " + item->DisplayName();
    burstShown = true;
    burstGrowth = 0.0f;
    Changed.Invoke();
    return item;
}

void LevelUpRewardRenderer::GiveDoubleReward() {
    // Only a level-up box doubles: before one is opened there is nothing to repeat.
    if (coins < 0) return;
    // Only the first amount is added again: after a box of 50 another 50 is paid, and the text
    // shows the total of 100.
    PlayCoins(coins);
    SaveData::SetMoney(SaveData::Money() + coins);
    doubled = true;
    Item* item = nullptr;
    if (reward) {
        ShowReward(*reward);
        item = reward->itemPrefab;
    }
    topText = FormatN0(2 * coins) + " COINS";
    if (item) topText += "\n+ 2x " + item->DisplayName();
    burstShown = true;
    burstGrowth = 0.0f;
    Changed.Invoke();
}

void LevelUpRewardRenderer::OpenBox(int coinsShown, int eggs, int gems, bool randomItem) {
    Open();
    doubled = false;
    // The coins field is left alone, so a later doubling can't repeat this prize's amount.
    PlayCoins(coinsShown);
    for (int egg = 0; egg < eggs; ++egg)
        thrown.push_back({Thrown::Kind::Egg,
                          {random.Range(10.0f, 100.0f), THROW_UP, random.Range(10.0f, 100.0f)},
                          Spin()});
    for (int k = 0; k < gems; ++k) {
        // Spreads the gems out: the first three get x forces of -50, -30 and -10, and z forces of
        // 50, 70 and 90.
        const float side = 50.0f + 20.0f * float(k);
        thrown.push_back({Thrown::Kind::Gem, {side - 100.0f, THROW_UP, side}, Spin()});
    }
    topText = FormatN0(coinsShown) + " COINS\n+ " + FormatN0(gems) + " GEM(S)\n+ ";
    Item* item = nullptr;
    if (randomItem && !rewards.empty()) {
        ShowReward(rewards[random.Pick(rewards.size())]);
        item = reward->itemPrefab;
    }
    topText += item ? item->DisplayName() : std::string(" FREE EGG");
    burstShown = true;
    burstGrowth = 0.0f;
    Changed.Invoke();
}

}  // namespace klonky
