#pragma once
// A view's subscriptions, kept on its root for as long as the widgets live: a view binds its
// widgets to a controller's events and hands each subscription here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class ViewBindings : public Behaviour<ViewBindings> {
  public:
    static const FieldList<ViewBindings>& Fields() {
        static const FieldList<ViewBindings> fields{};
        return fields;
    }
    void Keep(Subscription subscription) { kept.push_back(std::move(subscription)); }
    // Unbound with the widgets, not later when the scene lets the component go.
    void OnDestroy() override { kept.clear(); }

  private:
    std::vector<Subscription> kept;
};

}  // namespace klonky
