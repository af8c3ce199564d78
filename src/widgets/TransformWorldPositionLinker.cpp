/*
 * Copies world positions from source transforms to linked targets, using three pieces of
 * class-level state: the source map, the pending list and the refresh flag. Registering only
 * queues work and raises the flag; RunPass matches targets to sources by object name and then
 * moves them. ReleaseSource is the way back: it drops a source's entry and queues its live targets
 * again. A target without a match stays pending and is tried again only after another registration
 * raises the flag.
 */
#include "widgets/TransformWorldPositionLinker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

std::vector<TransformWorldPositionLinker::LinkEntry> TransformWorldPositionLinker::linkMap;
std::vector<Ref<TransformWorldPositionLinker>> TransformWorldPositionLinker::pendingList;
bool TransformWorldPositionLinker::refresh = false;

namespace {

bool g_passHooked = false;  // the per-frame pass is hooked into the current engine

}  // namespace

void TransformWorldPositionLinker::EnsureReset() {
    // The static local runs its initialiser once per process, so the reset callback is added once
    // however often this is called.
    static const bool registered = [] {
        Engine::AddStaticReset([] {
            linkMap.clear();
            pendingList.clear();
            refresh = false;
            // Left set, this would make the next engine's init() return before hooking its own
            // pass.
            g_passHooked = false;
        });
        return true;
    }();
    (void)registered;
}

void TransformWorldPositionLinker::init() {
    EnsureReset();
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("TransformWorldPositionLinker: init() needs a running engine; the position pass is not started");
        return;
    }
    if (g_passHooked) return;
    g_passHooked = true;
    engine->AddPhaseHook(FramePhase::LateUpdate, [] { RunPass(); });
}

TransformWorldPositionLinker::LinkEntry* TransformWorldPositionLinker::AddSource(Transform* source) {
    EnsureReset();
    refresh = true;
    const int id = source->GetInstanceID();
    for (auto& entry : linkMap)
        if (entry.sourceId == id && entry.source) return &entry;
    linkMap.push_back({Ref<Transform>(source), id, {}});
    // Points into the vector, so it holds only until linkMap next changes size.
    return &linkMap.back();
}

void TransformWorldPositionLinker::AddPending(TransformWorldPositionLinker* target) {
    EnsureReset();
    refresh = true;
    Ref<TransformWorldPositionLinker> ref(target);
    // Queueing a target twice leaves one entry, so it cannot be linked twice in one pass.
    if (std::find(pendingList.begin(), pendingList.end(), ref) == pendingList.end()) pendingList.push_back(ref);
}

void TransformWorldPositionLinker::ReleaseSource(int sourceId) {
    auto it = std::find_if(linkMap.begin(), linkMap.end(), [&](const LinkEntry& e) { return e.sourceId == sourceId; });
    if (it == linkMap.end()) return;
    // Taken out before the erase, which destroys the entry and its list.
    const std::vector<Ref<TransformWorldPositionLinker>> targets = std::move(it->targets);
    linkMap.erase(it);
    for (const auto& ref : targets) {
        TransformWorldPositionLinker* target = ref.Get();
        // A target that is itself going must not be queued again.
        if (!target || target->IsDestroyPending()) continue;
        target->linked = false;
        AddPending(target);
    }
}

void TransformWorldPositionLinker::AddLinkSource(Transform* source) {
    if (!source) return;
    // Asked before AddSource, which would make the id known. A source already in the map gets no
    // second destroy callback.
    const bool known = std::any_of(linkMap.begin(), linkMap.end(),
                                   [&](const LinkEntry& e) { return e.sourceId == source->GetInstanceID(); });
    AddSource(source);
    if (known) return;
    const int id = source->GetInstanceID();
    // Captures the id, not the pointer, because ReleaseSource finds the entry by id.
    source->AddDestroyCallback([id] { ReleaseSource(id); });
}

TransformWorldPositionLinker* TransformWorldPositionLinker::AddLinkTarget(Transform* target,
                                                                          const std::string& sourceName) {
    if (!target || !target->GetGameObject()) return nullptr;
    auto* linker = target->GetGameObject()->AddComponent<TransformWorldPositionLinker>();
    // Setting the fields after AddComponent is in time: Initialize is deferred, and the name is
    // first read in RunPass.
    linker->sourceName = sourceName;
    linker->isSource = false;
    return linker;
}

void TransformWorldPositionLinker::Initialize() {
    if (isSource)
        AddSource(GetTransform());
    else
        AddPending(this);
}

void TransformWorldPositionLinker::OnDestroy() {
    if (isSource) {
        if (const Transform* t = GetTransform()) ReleaseSource(t->GetInstanceID());
        return;
    }
    const TransformWorldPositionLinker* self = this;
    // Also matches references that no longer resolve, so dead entries are swept out along the way.
    auto isSelf = [self](const Ref<TransformWorldPositionLinker>& r) { return !r || r.Get() == self; };
    if (linked)
        for (auto& entry : linkMap) std::erase_if(entry.targets, isSelf);
    else
        std::erase_if(pendingList, isSelf);
    linked = false;
}

void TransformWorldPositionLinker::RunPass() {
    // Sources that went without telling (a transform destroyed outside a frame) free their targets.
    for (std::size_t i = 0; i < linkMap.size();) {
        if (linkMap[i].source) {
            ++i;
            continue;
        }
        // The index stays put here, because the erase moves the next entry into slot i.
        ReleaseSource(linkMap[i].sourceId);
    }
    if (refresh) {
        for (const auto& ref : pendingList) {
            TransformWorldPositionLinker* target = ref.Get();
            if (!target || target->IsDestroyPending()) continue;
            for (auto& entry : linkMap) {
                Transform* source = entry.source.Get();
                // The first live source in map order with the right name wins; the break below
                // keeps a target from joining a second source's list.
                if (!source || source->IsDestroyPending() || !source->GetGameObject() ||
                    source->GetGameObject()->Name() != target->sourceName)
                    continue;
                entry.targets.emplace_back(target);
                target->linked = true;
                Log::Info(source->GetGameObject()->Name() + " Position Linked");
                break;
            }
        }
        // Removal waits until the loop is over, since erasing inside it would invalidate the
        // iteration. Live targets without a match stay.
        std::erase_if(pendingList, [](const Ref<TransformWorldPositionLinker>& r) { return !r || r->linked; });
        refresh = false;
    }
    // Targets linked just above are moved in this same pass. Entries apply in map order, so a
    // source that is also a target hands on its new position this frame only if the entry that
    // moves it comes first.
    for (const auto& entry : linkMap) {
        const Transform* source = entry.source.Get();
        if (!source) continue;
        const Vector3 position = source->Position();
        for (const auto& ref : entry.targets)
            if (TransformWorldPositionLinker* target = ref.Get()) target->GetTransform()->SetPosition(position);
    }
}

void TransformWorldPositionLinker::Reflect(TypeInfo<TransformWorldPositionLinker>& t) {
    t.Field("isSource", &TransformWorldPositionLinker::isSource);
    t.Field("sourceName", &TransformWorldPositionLinker::sourceName);
}

}  // namespace tx
