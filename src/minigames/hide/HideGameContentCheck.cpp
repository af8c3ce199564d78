/*
 * Reads the templates' JSON, without creating any game objects, and reports what would keep a hide
 * game from being playable. Run makes one Checker for a template and passes it the nodes that
 * carry the game component; Game then goes through the named parts, the characters, their
 * stackings and the phases. The characters found on the way are handed to the later steps, which
 * compare pose numbers and stacking targets with them. A reference that is given but cannot be
 * resolved is passed over without a report.
 */
#include "minigames/hide/HideGameContentCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "minigames/hide/HideGameCharacterController.h"
#include "minigames/hide/HideGameController.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = content_json::Json;

using content_json::Field;
using content_json::Index;
using content_json::IsComponent;
using content_json::Member;
using content_json::ReadObject;
using content_json::ReferencePath;
using Node = content_json::TemplateNode;

// An absent value and one that is not an integer, such as 2.5, both yield the fallback, so the
// caller's test is then applied to that number.
std::int32_t Integer(const Json& object, const char* field, std::int32_t otherwise) {
    const Json* v = Field(object, field);
    return v && v->is_number_integer() ? v->get<std::int32_t>() : otherwise;
}

// A missing or misshapen list counts as 0 points and so fails the callers' test for at least
// three.
std::size_t PointCount(const Json& polygon) {
    const Json* points = Field(polygon, "points");
    return points && points->is_array() ? points->size() : 0;
}

// Holds references to the template's root and to the problem list, so it must not outlive either;
// Run keeps it within the callback for one template.
struct Checker {
    std::string file;
    const Node& root;
    std::vector<ContentProblem>& problems;
    // Prefix of each message, naming the game; Game has to set it before the first Problem call.
    std::string who;

    void Problem(const std::string& at, const std::string& message) { problems.push_back({file, at, who + message}); }

    // Null means either that no reference is given or that its path leads nowhere. Where the
    // difference matters, callers ask ReferencePath separately.
    const Node* Resolve(const Json* value) {
        const std::optional<std::string> path = ReferencePath(value);
        return path ? root.Resolve(*path) : nullptr;
    }

    // The number of poses of the character at `node` (0 when it is none).
    static std::size_t Poses(const Node& node) {
        // Entries are counted whatever they hold, because pose numbers are positions in this list.
        const Json* c = node.Component(typeid(HideGameCharacterController));
        const Json* list = c ? Field(*c, "stateGoList") : nullptr;
        return list && list->is_array() ? list->size() : 0;
    }

    void Game(const Node& node, const Json& component, const std::string& at) {
        who = "the hide game \"" + node.name + "\": ";
        const struct {
            const char* field;
            const char* what;
        } parts[] = {
            {"counterText", "the countdown label"},
            {"tipButton", "the tip button"},
            {"tipCloseButton", "the tip's close button"},
            {"tipPanel", "the tip panel"},
            {"animItem", "the seeker"},
            {"animItemShowPos", "the seeker's looking place"},
            {"animItemHidePos", "the seeker's waiting place"},
        };
        // Tests only that a reference is written down, not that it leads to an object.
        for (const auto& part : parts)
            if (!ReferencePath(Field(component, part.field)))
                Problem(Member(at, part.field), part.what + std::string(" is not given (") + part.field + ")");

        std::vector<const Node*> characters;
        const Json* list = Field(component, "characters");
        if (!list || !list->is_array() || list->empty()) {
            Problem(Member(at, "characters"), "has no character");
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const Node* c = Resolve(&(*list)[i]);
                // A node is kept even if Character finds faults in it, so that stackings onto it
                // are not also reported as leading outside the game.
                if (c) characters.push_back(c);
                if (c) Character(*c, Index(Member(at, "characters"), i));
            }
        }
        // Needs the complete list, since a character may stack onto one that comes later in it.
        for (const Node* c : characters) Stacks(*c, characters);

        const Json* phases = Field(component, "gamePhases");
        // The phases come last, so returning here skips no other check.
        if (!phases || !phases->is_array() || phases->empty()) {
            Problem(Member(at, "gamePhases"), "has no phase");
            return;
        }
        for (std::size_t p = 0; p < phases->size(); ++p)
            if ((*phases)[p].is_object()) Phase((*phases)[p], Index(Member(at, "gamePhases"), p), characters);
    }

    // Stops where the next test would have nothing to look at: no controller, or no poses. A
    // missing SortingGroup is reported and the poses are still checked. Only the first fault is
    // placed at the game's list entry; the others are placed at the character or pose itself.
    void Character(const Node& node, const std::string& at) {
        const Json* c = node.Component(typeid(HideGameCharacterController));
        if (!c) {
            Problem(at, "\"" + node.path + "\" has no HideGameCharacterController");
            return;
        }
        if (!node.Has(typeid(SortingGroup)))
            Problem(node.at,
                    "the character \"" + node.name + "\" has no SortingGroup, so its parts are not drawn as one");
        const Json* poses = Field(*c, "stateGoList");
        if (!poses || !poses->is_array() || poses->empty()) {
            Problem(node.at, "the character \"" + node.name + "\" has no pose (stateGoList)");
            return;
        }
        for (std::size_t i = 0; i < poses->size(); ++i) {
            const Node* pose = Resolve(&(*poses)[i]);
            if (!pose) continue;
            const Json* polygon = pose->Component(typeid(PolygonCollider2D));
            // A box is not enough here, unlike for hiding places: CheckInside accepts only a
            // polygon collider as a character's outline.
            if (!polygon || PointCount(*polygon) < 3)
                Problem(pose->at, "the pose \"" + pose->path + "\" of \"" + node.name +
                                      "\" has no polygon collider of three points or more (its outline)");
        }
    }

    void Stacks(const Node& node, const std::vector<const Node*>& characters) {
        const Json* c = node.Component(typeid(HideGameCharacterController));
        const Json* entries = c ? Field(*c, "stackData") : nullptr;
        if (!entries || !entries->is_array()) return;
        const std::size_t poses = Poses(node);
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const Json& entry = (*entries)[i];
            if (!entry.is_object()) continue;
            const std::string at = Index(Member(node.at, "stackData"), i);
            const Node* target = Resolve(Field(entry, "stackTarget"));
            // Tests the reference and not the resolved node, so "no target" is reported only where
            // none is given.
            if (!ReferencePath(Field(entry, "stackTarget"))) {
                Problem(Member(at, "stackTarget"), "a stacking of \"" + node.name + "\" has no target");
            } else if (target == &node) {
                // At run time checksStack skips such an entry, so it could never take effect.
                Problem(Member(at, "stackTarget"), "\"" + node.name + "\" cannot stand on itself");
            } else if (target && std::find(characters.begin(), characters.end(), target) == characters.end()) {
                Problem(Member(at, "stackTarget"), "\"" + target->path + "\" is not one of the game's characters");
            }
            if (!ReferencePath(Field(entry, "stackPosTr")))
                Problem(Member(at, "stackPosTr"), "a stacking of \"" + node.name + "\" has no stacking point");
            // An entry without this field is judged as pose 0. With two poses, 0 and 1 pass while
            // 2 and -1 are reported; a character without poses fails for any number.
            const std::int32_t own = Integer(entry, "thisStarkIndex", 0);
            if (own < 0 || static_cast<std::size_t>(own) >= poses)
                Problem(Member(at, "thisStarkIndex"), "\"" + node.name + "\" has no pose " + std::to_string(own));
            const std::int32_t theirs = Integer(entry, "targetStackIndex", 0);
            // An entry that targets the character itself was reported above and is not measured a
            // second time.
            if (target && target != &node && (theirs < 0 || static_cast<std::size_t>(theirs) >= Poses(*target)))
                Problem(Member(at, "targetStackIndex"),
                        "\"" + target->name + "\" has no pose " + std::to_string(theirs));
        }
    }

    void Phase(const Json& phase, const std::string& at, const std::vector<const Node*>& characters) {
        // A phase without the field is taken as 10 and passes; with 0 the seeker would set out as
        // soon as the phase begins.
        if (Integer(phase, "phaseDuration", 10) < 1)
            Problem(Member(at, "phaseDuration"), "a phase lasts at least one second");
        // Counts poses, so 3 allows the poses 0, 1 and 2.
        const std::int32_t maxIndex = Integer(phase, "phaseMaxIndex", 1);
        if (maxIndex < 1) Problem(Member(at, "phaseMaxIndex"), "a phase allows at least one pose");
        for (const Node* c : characters) {
            const std::size_t poses = Poses(*c);
            // Characters without poses and limits below 1 already have their own report. A limit
            // of 3 for a character with 2 poses is reported here, although SetUp would cut it down
            // to 2.
            if (poses > 0 && maxIndex > 0 && static_cast<std::size_t>(maxIndex) > poses)
                Problem(Member(at, "phaseMaxIndex"), "allows " + std::to_string(maxIndex) + " poses, but \"" + c->name +
                                                         "\" has " + std::to_string(poses));
        }
        const Json* places = Field(phase, "phaseColliders");
        if (!places || !places->is_array() || places->empty()) {
            Problem(Member(at, "phaseColliders"), "a phase has no hiding place");
            return;
        }
        for (std::size_t i = 0; i < places->size(); ++i) {
            const std::string placeAt = Index(Member(at, "phaseColliders"), i);
            const Node* place = Resolve(&(*places)[i]);
            if (!place) continue;
            const Json* polygon = place->Component(typeid(PolygonCollider2D));
            // A box needs no count of points; only a polygon goes through the test below.
            if (!polygon && !place->Has(typeid(BoxCollider2D))) {
                Problem(placeAt, "the hiding place \"" + place->path + "\" has no polygon or box collider");
                continue;
            }
            if (polygon && PointCount(*polygon) < 3)
                Problem(placeAt, "the hiding place \"" + place->path + "\" is a polygon of fewer than three points");
            bool sprite = place->Has(typeid(SpriteRenderer));
            // Searches the whole tree for the node that has this place among its children,
            // comparing addresses, which works because the nodes belong to the one tree under
            // root. Only the direct parent counts, matching where SetUp looks for the sprite.
            if (!sprite)
                for (const Node* n : root.Flatten())
                    for (const Node& child : n->children)
                        if (&child == place) sprite = n->Has(typeid(SpriteRenderer));
            if (!sprite)
                Problem(placeAt, "the hiding place \"" + place->path + "\" has no sprite renderer on it or above it");
        }
    }
};

}  // namespace

void HideGameContentCheck::Register() { ContentValidator::AddFolderCheck("hide game", &Run); }

void HideGameContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    content_json::ForEachTemplate(folder, "GameObject", [&](const std::string& file, const Node& root) {
        // A fresh Checker for each template, as its references are resolved against that
        // template's root.
        Checker checker{file, root, problems, {}};
        content_json::ForEachComponent(
            root, typeid(HideGameController),
            [&](const Node& node, const Json& component, const std::string& at) { checker.Game(node, component, at); });
    });
}

}  // namespace tx
