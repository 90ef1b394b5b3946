/*
 * Works out what one object asks of its parent's layout when several of its components report
 * sizes. Min, preferred and flexible are picked separately, so one component can decide the
 * minimum while another decides the preferred size. An object without an enabled LayoutElement
 * takes the plain GetLayoutSizes route.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine {

void LayoutElement::Fields(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth_);
    v.Field("minHeight", minHeight_);
    v.Field("preferredWidth", preferredWidth_);
    v.Field("preferredHeight", preferredHeight_);
    v.Field("flexibleWidth", flexibleWidth_);
    v.Field("flexibleHeight", flexibleHeight_);
    v.Field("layoutPriority", layoutPriority);
}

namespace {

struct Pick {
    float value = 0;
    int priority = 0;
    bool set = false;
    void Offer(float v, int prio) {
        // A negative value is no offer at all, so it cannot block a lower priority: -1 at priority
        // 1 and 80 at priority 0 leave 80.
        if (v < 0) return;
        if (!set || prio > priority) {
            value = v;
            priority = prio;
            set = true;
        } else if (prio == priority) {
            value = std::max(value, v);
        }
    }
};

} // namespace

LayoutSizes GetPrioritizedLayoutSizes(GameObject* go, bool horizontal) {
    bool anyOverride = false;
    go->ForEachComponent<LayoutElement>([&](LayoutElement* le, Component*) {
        if (le->isActiveAndEnabled()) anyOverride = true;
    });
    if (!anyOverride) return GetLayoutSizes(go, horizontal);

    Pick min, preferred, flexible;
    go->ForEachComponent<ILayoutElement>([&](ILayoutElement* e, Component* c) {
        if (!c->isActiveAndEnabled()) return;
        auto* le = dynamic_cast<LayoutElement*>(c);
        // Other components count as priority 0, so a LayoutElement below 0 yields to them.
        int prio = le ? le->layoutPriority : 0;
        min.Offer(horizontal ? e->minWidth() : e->minHeight(), prio);
        preferred.Offer(horizontal ? e->preferredWidth() : e->preferredHeight(), prio);
        flexible.Offer(horizontal ? e->flexibleWidth() : e->flexibleHeight(), prio);
    });
    LayoutSizes s{min.value, preferred.value, flexible.value};
    // The two may come from different components: min 100 with preferred 60 becomes 100 and 100.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

bool IgnoresLayout(const GameObject* go) {
    bool ignores = false;
    go->ForEachComponent<LayoutElement>([&](LayoutElement* le, Component*) {
        if (le->isActiveAndEnabled() && le->ignoreLayout) ignores = true;
    });
    return ignores;
}

} // namespace engine
