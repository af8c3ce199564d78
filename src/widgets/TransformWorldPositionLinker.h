#pragma once
// Keeps objects at the world position of a named source object.
//
// A linker is a source (isSource: its own transform is a source) or a target that follows
// the first source whose object is named `sourceName`. Sources register in the class-level
// `linkMap` (in the order they were added, each with the set of targets following it),
// targets wait in `pendingList` until a matching source exists. Both register in their
// deferred initialisation (see BehaviourInit); `AddLinkSource` makes any transform a source.
//
// After init() (called once at start-up, after the first scene loaded) a pass runs every
// frame after the LateUpdate calls: when something registered since the last pass, pending
// targets link to their source ("<source name> Position Linked" is logged); then every
// linked target is moved to its source's world position.
//
// A source that goes sends its targets back to pending (not linked); a target that goes
// leaves its source's set or the pending list. The class-level state is reset with each engine.
//
// Content: "isSource", "sourceName".
#include <string>
#include <vector>

#include "base/BehaviourInit.h"
#include "platform/content/TypeInfo.h"

namespace tx {

class Transform;

class TransformWorldPositionLinker : public BehaviourInit {
public:
    bool isSource = false;
    std::string sourceName;
    bool linked = false;  // run-time: following a source

    struct LinkEntry {
        Ref<Transform> source;
        int sourceId = 0;  // instance id of the source transform (found even while it is being destroyed)
        std::vector<Ref<TransformWorldPositionLinker>> targets;
    };
    static std::vector<LinkEntry> linkMap;
    static std::vector<Ref<TransformWorldPositionLinker>> pendingList;
    static bool refresh;

    // Starts the per-frame pass on the current engine (again: nothing).
    static void init();
    // Makes `source` a source (with no targets yet); when it is destroyed its targets go back
    // to pending and it leaves the map.
    static void AddLinkSource(Transform* source);
    // Adds a target linker for `sourceName` to the object of `target`.
    static TransformWorldPositionLinker* AddLinkTarget(Transform* target, const std::string& sourceName);

    // The pass init() runs every frame.
    static void RunPass();

    static void Reflect(TypeInfo<TransformWorldPositionLinker>& t);

protected:
    void Initialize() override;
    void OnDestroy() override;

private:
    static void EnsureReset();
    static LinkEntry* AddSource(Transform* source);
    static void ReleaseSource(int sourceId);
    static void AddPending(TransformWorldPositionLinker* target);
};

}  // namespace tx
