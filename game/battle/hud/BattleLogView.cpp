#include "game/battle/hud/BattleLogView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleLog.h"

namespace klonky {

const FieldList<BattleLogView>& BattleLogView::Fields() {
    static const FieldList<BattleLogView> fields{Ref<&BattleLogView::lines>(),
                                                 Ref<&BattleLogView::panel>()};
    return fields;
}

void BattleLogView::Bind(BattleLog& bound) {
    log = &bound;
    changed = bound.LinesChanged.Subscribe([this] { dirty = true; });
    dirty = true;
}

void BattleLogView::Update() {
    if (!log) return;
    if (dirty) Refresh();
}

void BattleLogView::Refresh() {
    dirty = false;
    const std::vector<std::string>& texts = log->Lines();
    // The newest line sits in the bottom label; older ones above it.
    size_t label = lines.size();
    for (size_t i = texts.size(); i-- > 0 && label > 0;) {
        if (!log->LineVisible(i)) continue;
        Label* l = lines[--label];
        l->SetText(texts[i]);
        l->gameObject().SetActive(true);
    }
    while (label > 0) lines[--label]->gameObject().SetActive(false);
    // The panel hugs the lines shown, and goes when there are none.
    size_t shown = 0;
    for (Label* l : lines) shown += l->gameObject().ActiveSelf() && !l->Text().empty() ? 1 : 0;
    if (!panel) return;
    panel->SetActive(log->Shown() && shown > 0);
    if (auto* rect = panel->GetComponent<RectTransform>()) {
        float height = LINE_HEIGHT * static_cast<float>(shown) + 24.0f;
        rect->Place({0, 0}, {0, 0}, {rect->SizeDelta().x, height}, {0, 0});
        // The newest line stays at the bottom of the hugging panel: lines move up with it.
        float top = LINE_HEIGHT * static_cast<float>(lines.size() - shown);
        for (size_t i = 0; i < lines.size(); ++i)
            if (auto* r = lines[i]->gameObject().GetComponent<RectTransform>())
                r->SetAnchoredPosition(
                    {r->AnchoredPosition().x, 12.0f + LINE_HEIGHT * static_cast<float>(i) - top});
    }
}

}  // namespace klonky
