/*
 * Keeps a fixed number of battle-log lines, scrolls them as text comes in and works out which ones
 * show. Battle code writes through the registered instance, while the monsters' own lines arrive
 * through a subscription held from Awake to OnDestroy. Both end up in the same buffers, and
 * LinesChanged is raised after a change.
 */
#include "game/battle/BattleLog.h"

#include <algorithm>

#include "game/monsters/Monster.h"

namespace klonky {

// At least one line is kept, because SetNextLine and AppendLastLine use lines.back(), which an
// empty vector does not have.
BattleLog::BattleLog(int lineCount) : lines(static_cast<size_t>(std::max(lineCount, 1))) {}

std::unique_ptr<BattleLog> BattleLog::BlankCopyOf(const BattleLog& original) {
    return std::make_unique<BattleLog>(static_cast<int>(original.lines.size()));
}

const FieldList<BattleLog>& BattleLog::Fields() {
    static const FieldList<BattleLog> fields{};
    return fields;
}

BattleLog::~BattleLog() {
    Singleton<BattleLog>::Unregister(this);
}

void BattleLog::Awake() {
    Singleton<BattleLog>::Register(this);
    // Wake-ups and poison or regeneration ticks are written by the monsters themselves.
    monsterLines =
        Monster::BattleLogLine.Subscribe([this](const std::string& text) { SetNextLine(text); });
}

void BattleLog::OnDestroy() {
    monsterLines.Reset();
    Singleton<BattleLog>::Unregister(this);
}

void BattleLog::SetNextLine(std::string_view text) {
    // Rotating keeps every label's buffer, so a long battle stops allocating once warm.
    std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    lines.back().assign(text);
    LinesChanged.Invoke();
}

void BattleLog::AppendLastLine(std::string_view text) {
    lines.back().append(text);
    LinesChanged.Invoke();
}

void BattleLog::ClearLog() {
    for (std::string& line : lines) line.clear();
    LinesChanged.Invoke();
}

void BattleLog::Show(int battleLogLines) {
    shown = true;
    visibleLines = battleLogLines;
    preferredHeight = battleLogLines * LINE_HEIGHT;
}

// Counts from the newest end: of 6 lines with 2 visible, index 4 shows (4 + 2 >= 6) and index 3
// does not.
bool BattleLog::LineVisible(size_t index) const {
    if (!shown || index >= lines.size()) return false;
    return index + static_cast<size_t>(std::max(visibleLines, 0)) >= lines.size();
}

}  // namespace klonky
