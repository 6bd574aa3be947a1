#pragma once
// The battle log: a fixed set of lines that scroll up as lines are added, the newest last.
// Battle code writes through Instance() and builds its lines only when a log exists, so a
// battle with no log on screen (the simulator) formats nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Singleton.h"

namespace klonky {

class BattleLog : public Behaviour<BattleLog> {
  public:
    static constexpr std::string_view WHITE_COLOR = "<color=#f1eded>";
    static constexpr std::string_view CHARACTER_NAME_COLOR = "<color=#93c1f6>";
    static constexpr std::string_view ATTACK_COLOR = "<color=#faca09>";
    static constexpr std::string_view HEAL_COLOR = "<color=#4ce857>";
    static constexpr std::string_view ITEM_COLOR = "<color=#37e5f5>";
    static constexpr std::string_view CRITICAL_HIT_COLOR = "<color=#f39099>";
    static constexpr std::string_view STATUS_COLOR = "<color=#a69ffb>";
    static constexpr std::string_view ENEMY_COLOR = "<color=#f75a5a>";
    static constexpr std::string_view DAMAGE_COLOR = "<color=#f75a5a>";
    // Each visible line takes this much of the log's preferred height.
    static constexpr int LINE_HEIGHT = 50;
    static constexpr int DEFAULT_LINE_COUNT = 6;

    explicit BattleLog(int lineCount = DEFAULT_LINE_COUNT);
    // A copy has as many lines as its template, all empty.
    static std::unique_ptr<BattleLog> BlankCopyOf(const BattleLog& original);
    static const FieldList<BattleLog>& Fields();
    ~BattleLog() override;

    void Awake() override;
    void OnDestroy() override;

    // The log of the current screen; null when there is none.
    static BattleLog* Instance() { return Singleton<BattleLog>::Registered(); }

    // Every line takes the text of the one after it; the last takes `text`.
    void SetNextLine(std::string_view text);
    void AppendLastLine(std::string_view text);
    void ClearLog();

    // The labels' texts, oldest first.
    const std::vector<std::string>& Lines() const { return lines; }
    const std::string& LastLine() const { return lines.back(); }

    // Shows the log with `battleLogLines` lines (the player's setting): only the newest that
    // many labels are visible, and the preferred height fits them.
    void Show(int battleLogLines);
    void Hide() { shown = false; }
    bool Shown() const { return shown; }
    bool LineVisible(size_t index) const;
    int PreferredHeight() const { return preferredHeight; }

    // Raised after every change of the lines, for the labels that show them.
    Event<> LinesChanged;

  private:
    std::vector<std::string> lines;
    bool shown = false;
    int visibleLines = 0;
    int preferredHeight = 0;
    Subscription monsterLines;
};

}  // namespace klonky
