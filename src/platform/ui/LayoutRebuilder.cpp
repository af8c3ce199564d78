/*
 * Keeps layouts up to date by rebuilding marked rectangles once per canvas pass, or at once on
 * request. Marks collect in pending_, each moved up to the root of its chain of groups; watched
 * controllers are also compared with a stored signature, which catches changes nobody marked.
 * Rebuild then lays out the tree below a root, width before height, and Remember stores fresh
 * signatures so that the result does not count as a new change.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

// Bounds layouts that keep marking each other. Marks left after the last round stay in pending_
// for the next pass.
constexpr int kMaxRounds = 4;

LayoutGroup* ActiveGroup(const GameObject& go) {
    auto* group = go.GetComponent<LayoutGroup>();
    return group && group->IsActiveAndEnabled() ? group : nullptr;
}

ContentSizeFitter* ActiveFitter(const GameObject& go) {
    auto* fitter = go.GetComponent<ContentSizeFitter>();
    return fitter && fitter->IsActiveAndEnabled() ? fitter : nullptr;
}

// At least one pointer is set. They are plain pointers, held just for the length of one Rebuild.
struct Node {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};

// Lists parents before their children, the order Rebuild depends on. An inactive object hides its
// whole subtree, while an active one without a RectTransform is merely passed through.
void Collect(Transform& t, std::vector<Node>& out) {
    GameObject* go = t.GetGameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    if (go->GetComponent<RectTransform>()) {
        LayoutGroup* group = ActiveGroup(*go);
        ContentSizeFitter* fitter = ActiveFitter(*go);
        if (group || fitter) out.push_back({group, fitter});
    }
    for (Transform* child : t.Children()) Collect(*child, out);
}

class Hasher {
public:
    // The result depends on the order of the values, so swapping two siblings changes the
    // signature.
    void Add(std::uint64_t v) { h_ = (h_ ^ v) * 1099511628211ull; }
    void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    std::size_t Value() const { return static_cast<std::size_t>(h_); }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

void AddLayoutFacts(Hasher& h, const RectTransform& rect) {
    h.Add(rect.Size());
    h.Add(rect.Pivot());
    if (const auto* element = rect.GetComponent<LayoutElement>(); element && element->Enabled()) {
        // The marker separates an ignored child from one taking part, and both from a child
        // without an enabled element, which adds nothing here.
        h.Add(std::uint64_t{element->IgnoreLayout() ? 2u : 1u});
        for (int axis = 0; axis < 2; ++axis) {
            h.Add(element->Min(axis));
            h.Add(element->Preferred(axis));
            h.Add(element->Flexible(axis));
        }
    }
    const GameObject* go = rect.GetGameObject();
    for (std::size_t i = 0; go && i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (dynamic_cast<LayoutGroup*>(c)) continue;  // its results are recomputed by the rebuild
        if (const auto* source = dynamic_cast<const LayoutSizeSource*>(c); source && c->Enabled()) {
            h.Add(source->PreferredWidth());
            h.Add(source->PreferredHeight());
        }
    }
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(Engine& engine) : engine_(engine) {
    // In the canvas pass: after the canvases are fitted to the screen, before the rectangles
    // are refreshed for drawing and raycasts.
    hook_ = engine.Service<UiRenderer>().AddPreDrawHook([this] { RebuildDirtyLayouts(); });
}

LayoutRebuilder::~LayoutRebuilder() {
    // The hook captures this object, so it must not outlive it. The lookup may find no renderer,
    // and then there is nothing to remove.
    if (UiRenderer* ui = engine_.FindService<UiRenderer>()) ui->RemovePreDrawHook(hook_);
}

LayoutRebuilder& LayoutRebuilder::Get() { return Engine::Current().Service<LayoutRebuilder>(); }

// Starts at the given rectangle itself; unlike a mark, it does not climb to the enclosing groups.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !Engine::TryCurrent()) return;
    Get().Rebuild(*rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !Engine::TryCurrent()) return;
    Get().Mark(rect);
}

void LayoutRebuilder::Mark(RectTransform* rect) {
    // Up to the topmost rectangle of an unbroken chain of layout groups.
    RectTransform* root = rect;
    // A change inside a nested group can alter the sizes its parents compute. For a row inside a
    // column, marking the row queues the column. The climb stops at the first parent without an
    // active group, even if that parent has a fitter.
    for (Transform* t = rect->GetTransform() ? rect->GetTransform()->Parent() : nullptr; t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        auto* parentRect = go ? go->GetComponent<RectTransform>() : nullptr;
        if (!parentRect || !ActiveGroup(*go)) break;
        root = parentRect;
    }
    // Several marks under one root lead to a single rebuild.
    for (const auto& pending : pending_)
        if (pending.Get() == root) return;
    pending_.emplace_back(root);
}

void LayoutRebuilder::Watch(Component* controller) {
    for (const auto& w : watched_)
        if (w.controller.Get() == controller) return;
    // Starts as not known, so the next pass marks the controller whatever its signature.
    watched_.push_back({Ref<Component>(controller), 0, false});
}

void LayoutRebuilder::Unwatch(Component* controller) {
    std::erase_if(watched_, [&](const Watched& w) { return !w.controller || w.controller.Get() == controller; });
}

// Covers the controller's rectangle and its direct children. Instance ids in sibling order reveal
// added, removed and reordered children, and the active flag reveals switched ones.
std::size_t LayoutRebuilder::Signature(const Component& controller) {
    Hasher h;
    if (const auto* rect = controller.GetComponent<RectTransform>()) AddLayoutFacts(h, *rect);
    if (const Transform* t = controller.GetTransform()) {
        for (const Transform* child : t->Children()) {
            const GameObject* go = child->GetGameObject();
            h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(child->GetInstanceID())));
            h.Add(std::uint64_t{go && go->ActiveInHierarchy() ? 1u : 0u});
            if (const auto* rect = go ? go->GetComponent<RectTransform>() : nullptr) AddLayoutFacts(h, *rect);
        }
    }
    return h.Value();
}

void LayoutRebuilder::RebuildDirtyLayouts() {
    // Keeps a pass from starting inside another pass or inside a forced rebuild.
    if (rebuilding_ > 0) return;
    ++rebuilding_;
    std::erase_if(watched_, [](const Watched& w) { return !w.controller; });
    for (auto& w : watched_) {
        Component* c = w.controller.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!w.known || w.signature != Signature(*c))
            if (auto* rect = c->GetComponent<RectTransform>()) Mark(rect);
    }
    // A rebuild may mark other layouts (code reacting to a size); a few rounds settle them.
    for (int round = 0; round < kMaxRounds && !pending_.empty(); ++round) {
        // Taking the list out first lets code run by Rebuild add marks for the next round without
        // disturbing this loop. The entries are references, so a root destroyed by an earlier
        // rebuild is skipped.
        std::vector<Ref<RectTransform>> roots;
        roots.swap(pending_);
        for (const auto& root : roots)
            if (RectTransform* rect = root.Get()) Rebuild(*rect);
    }
    --rebuilding_;
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // A counter rather than a flag, because rebuilds nest: a pass calls this method, and so can
    // code running during it.
    ++rebuilding_;
    std::vector<Node> nodes;
    if (Transform* t = root.GetTransform()) Collect(*t, nodes);
    for (int axis = 0; axis < 2; ++axis) {
        // The reverse of Collect's order, so a parent adds up totals its children have just
        // computed. Finishing width before height lets heights that depend on width, such as
        // wrapped text, use the final one.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        for (const Node& node : nodes) {
            // The fitter goes before the group on the same object, because the group aligns its
            // children within the rectangle's current size.
            if (node.fitter) node.fitter->SetLayout(axis);
            if (node.group) node.group->SetLayout(axis);
        }
    }
    root.RefreshHierarchy();
    // Must follow the layout: signatures taken earlier would differ from the final sizes and cause
    // another rebuild in the next pass.
    Remember(root);
    // Whatever the rebuild itself marked inside this root is done.
    std::erase_if(pending_, [&](const Ref<RectTransform>& p) {
        const RectTransform* r = p.Get();
        return !r || (r->GetTransform() && r->GetTransform()->IsChildOf(root.GetTransform()));
    });
    --rebuilding_;
}

void LayoutRebuilder::Remember(RectTransform& root) {
    const Transform* top = root.GetTransform();
    for (auto& w : watched_) {
        const Component* c = w.controller.Get();
        // Controllers outside this root keep their old signature, so their own changes are still
        // found.
        if (!c || !c->GetTransform() || !c->GetTransform()->IsChildOf(top)) continue;
        w.signature = Signature(*c);
        w.known = true;
    }
}

}  // namespace tx
