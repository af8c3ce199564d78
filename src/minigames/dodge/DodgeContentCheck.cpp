/*
 * Finds mistakes in dodge game content before the game runs it. Register hands Run to the content
 * validator; Run goes through the GameObject templates of a folder and gives each dodge controller
 * in them to Checker::Game. Object paths are resolved from the root of the template that holds the
 * controller. Problems are appended to the caller's list and checking goes on, so one run can
 * report several. A path that is given but leads nowhere adds no problem here; the checks that
 * depend on it are skipped.
 */
#include "minigames/dodge/DodgeContentCheck.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "minigames/dodge/DodgeGameController.h"
#include "minigames/dodge/DodgeRules.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/core/TextFormat.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/WorldText.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = content_json::Json;

using content_json::Index;
using content_json::Member;
using content_json::Number;
using content_json::ReadObject;
using content_json::Reference;
using Node = content_json::TemplateNode;

// Keeps two cases apart: a missing field gives an empty list, which NeedTexts reports, while a
// field of the wrong shape gives nullopt, which NeedTexts passes over. One bad item makes the
// whole list nullopt.
std::optional<std::vector<std::string>> Texts(const Json& object, const char* field) {
    std::vector<std::string> out;
    auto it = object.find(field);
    if (it == object.end()) return out;
    if (!it->is_array()) return std::nullopt;
    for (const Json& item : *it) {  // language-sheet texts: {"ID": "…"}
        if (!item.is_object() || !item.contains("ID") || !item["ID"].is_string()) return std::nullopt;
        out.push_back(item["ID"].get<std::string>());
    }
    return out;
}

// At most two decimals, to keep the messages short.
std::string Show(double v) { return TextFormat::Format("{0:0.##}", v); }

// The local position of a template object ("transform": {"position": [x, y(, z)]} or {"x": …}).
Vector2 LocalPosition(const Node& node) {
    auto transform = node.json->find("transform");
    if (transform == node.json->end() || !transform->is_object()) return {};
    auto position = transform->find("position");
    if (position == transform->end()) return {};
    // A third number is ignored, as the field is measured in x and y only.
    if (position->is_array() && position->size() >= 2 && (*position)[0].is_number() && (*position)[1].is_number())
        return {(*position)[0].get<float>(), (*position)[1].get<float>()};
    // In the object form a missing axis counts as 0. A position of neither form falls through to
    // the origin.
    if (position->is_object())
        return {static_cast<float>(Number(*position, "x", 0)), static_cast<float>(Number(*position, "y", 0))};
    return {};
}

// Checks the controllers of one template. It refers to the template root and the problem list
// without owning them, so it must not outlive the callback in Run that creates it.
struct Checker {
    std::string file;
    const Node& root;
    std::vector<ContentProblem>& problems;

    void Problem(const std::string& at, const std::string& message) { problems.push_back({file, at, message}); }

    // The object a path names, and its position summed over the objects on the way.
    const Node* Resolve(const std::optional<std::string>& path) const { return path ? root.Resolve(*path) : nullptr; }
    // Adds the root's position and that of each object along the path; rotation and scale are not
    // considered. With the root at (1, 0), "Field" at (0, 2) and "Field/Left" at (-5, 0), the path
    // "Field/Left" gives (-4, 2). An empty path gives the root's position alone.
    Vector2 Position(const std::string& path) const {
        Vector2 sum = LocalPosition(root);
        std::string prefix;
        std::size_t from = 0;
        while (from <= path.size() && !path.empty()) {
            const std::size_t slash = path.find('/', from);
            // Grows by one name per round, "Field" and then "Field/Left", because Resolve takes a
            // path from the root. In the last round slash is npos, so substr takes the whole path.
            prefix = path.substr(0, slash);
            if (const Node* node = root.Resolve(prefix)) sum += LocalPosition(*node);
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return sum;
    }

    void Positive(const Json& object, const std::string& at, const char* field, const std::string& who,
                  double otherwise) {
        // The fallback stands in for a missing field. The callers here pass fallbacks above 0, so
        // leaving a field out is not a problem, while writing 0 or less is.
        const double v = Number(object, field, otherwise);
        // Written as !(v > 0), not v <= 0, so that a NaN is caught as well; infinity needs the
        // second test.
        if (!(v > 0) || !std::isfinite(v))
            Problem(Member(at, field), who + field + " is " + Show(v) + "; it must be above 0");
    }

    void NeedTexts(const Json& object, const std::string& at, const std::string& who) {
        const auto texts = Texts(object, "enemyText");
        if (!texts) return;
        bool blank = texts->empty();
        // A single empty text among good ones is enough to report the list. Only a length of 0
        // counts, so a text of spaces passes.
        for (const std::string& t : *texts) blank = blank || t.empty();
        if (blank)
            Problem(Member(at, "enemyText"), who + "a text is blank or there is none, so a threat shows nothing");
    }

    // A threat template: given, with a collider (or made by the game) and a WorldText.
    void Template(const Json& object, const std::string& at, const std::string& who, bool needsCollider) {
        // Of the three threat kinds that come here, only chasers are tested for a template
        // beforehand, so the missing-template message can appear for lane runners and fan
        // shooters.
        const auto path = Reference(object, "enemy");
        if (!path) {
            Problem(Member(at, "enemy"), who + "no template (enemy), so nothing is spawned");
            return;
        }
        const Node* node = root.Resolve(*path);
        if (!node) return;  // the reader reports it
        // Lane runners pass false for needsCollider, so a template without a collider is accepted
        // for them; chasers and fan shooters need one.
        if (needsCollider && node->CountBelow(typeid(Collider2D)) == 0)
            Problem(node->at, who + "the template \"" + node->name + "\" has no 2D collider, so it cannot hit");
        if (node->CountBelow(typeid(WorldText)) == 0)
            Problem(node->at, who + "the template \"" + node->name + "\" has no WorldText, so its word does not show");
    }

    // Checks one controller: player, field, general numbers, then the four sorts of threat. The
    // field comes before the threats because the chaser check needs its size. The sections do not
    // stop each other, so a broken player does not hide a broken lane group.
    void Game(const Node& node, const Json& c, const std::string& at) {
        const std::string who = "the dodge game \"" + node.name + "\": ";
        // The player.
        const auto playerPath = Reference(c, "player");
        if (!playerPath) {
            Problem(Member(at, "player"), who + "no player (player), so nothing can be hit");
        } else if (const Node* p = root.Resolve(*playerPath)) {
            if (!p->Has(typeid(Rigidbody2D)))
                Problem(p->at, who + "the player \"" + p->name + "\" has no Rigidbody2D, so no threat can touch it");
            if (!p->Has(typeid(Collider2D)))
                Problem(p->at, who + "the player \"" + p->name + "\" has no 2D collider, so no threat can touch it");
            if (p->CountBelow(typeid(WorldText)) == 0)
                Problem(p->at, who + "the player \"" + p->name + "\" has no WorldText, so it cannot blink");
        }
        // The field.
        DodgeField field;
        // Stays true only while all four borders are given and resolve. Otherwise field still
        // holds a default on some side, and judging its size would report a problem that is not in
        // the content.
        bool borders = true;
        // Each row ties a content field to the DodgeField member it fills and to the axis that
        // counts: x for left and right, y for up and down. The other coordinate of a border object
        // has no effect.
        const struct {
            const char* name;
            float DodgeField::*value;
            bool x;
        } sides[] = {{"left", &DodgeField::left, true},
                     {"right", &DodgeField::right, true},
                     {"up", &DodgeField::up, false},
                     {"down", &DodgeField::down, false}};
        for (const auto& side : sides) {
            const auto path = Reference(c, side.name);
            if (!path) {
                Problem(Member(at, side.name), who + "the " + side.name + " border is not given");
                borders = false;
                continue;
            }
            // Nothing is reported for a dead path here, but the size checks below still have to be
            // called off.
            if (!root.Resolve(*path)) {
                borders = false;
                continue;
            }
            const Vector2 p = Position(*path);
            field.*side.value = side.x ? p.x : p.y;
        }
        if (borders && (field.Width() <= 0 || field.Height() <= 0))
            Problem(at, who + "the field (x " + Show(field.left) + " to " + Show(field.right) + ", y " +
                            Show(field.down) + " to " + Show(field.up) + ") leaves no room inside its margin of " +
                            Show(DodgeField::kMargin));
        // The last argument is the value assumed when the field is absent, so a game without a
        // timer is checked as 30 and passes.
        Positive(c, at, "timer", who, 30);
        Positive(c, at, "playerSpeed", who, 1);
        Positive(c, at, "maxPlayerSpeed", who, 1);

        // Chasers.
        if (auto e1 = c.find("enemyData1"); e1 != c.end() && e1->is_object() && Reference(*e1, "enemy")) {
            const std::string where = Member(at, "enemyData1");
            const std::string what = who + "the chasers: ";
            Template(*e1, where, what, true);
            NeedTexts(*e1, where, what);
            Positive(*e1, where, "enemyInterval", what, 1);
            Positive(*e1, where, "enemySpeed", what, 1);
            // Equal times count as wrong too. If both fields are missing they read 0 and 0, so the
            // problem is reported.
            if (Number(*e1, "startTime", 0) >= Number(*e1, "endTime", 0))
                Problem(Member(where, "endTime"), what + "the end (" + Show(Number(*e1, "endTime", 0)) +
                                                      " s) is not after the start, so none appears");
            // These values hold when enemyPosRange is missing, has fewer than two entries or does
            // not start with a number.
            float minDistance = 3, maxOffset = 5;
            if (auto range = c.find("enemyPosRange");
                range != c.end() && range->is_array() && range->size() >= 2 && (*range)[0].is_number())
                minDistance = (*range)[0].get<float>(), maxOffset = (*range)[1].get<float>();
            // Asked only of a field that has room at all; a field without any has already been
            // reported above, and one mistake should not give two messages.
            if (borders && field.Width() > 0 && field.Height() > 0 && !field.RoomForChasers(minDistance, maxOffset))
                Problem(Member(at, "enemyPosRange"),
                        what + "a chaser must appear at least " + Show(minDistance) + " from the player and at most " +
                            Show(maxOffset) + " away on each axis, but the field (" + Show(field.Width()) + " × " +
                            Show(field.Height()) + " inside its margin) has no such place around its middle");
        }
        // Lane runners.
        if (auto e2 = c.find("enemyData2"); e2 != c.end() && e2->is_array())
            for (std::size_t g = 0; g < e2->size(); ++g) {
                const Json& group = (*e2)[g];
                if (!group.is_object()) continue;
                // The location uses the index from 0, as the content does, while the message
                // counts from 1: the first group is at index 0 and is called group 1.
                const std::string where = Index(Member(at, "enemyData2"), g);
                const std::string what = who + "lane runner group " + std::to_string(g + 1) + ": ";
                Template(group, where, what, false);
                NeedTexts(group, where, what);
                Positive(group, where, "enemyInterval", what, 1);
                Positive(group, where, "enemySpeed", what, 1);
                // The cast drops the fraction, so a length of 0.5 becomes 0 and is reported.
                const int length = static_cast<int>(Number(group, "length", 0));
                if (length <= 0) {
                    Problem(Member(where, "length"), what + "no lanes (length " + std::to_string(length) + ")");
                    // The checks below all compare with the number of lanes, so without lanes they
                    // would only repeat this problem in other words.
                    continue;
                }
                for (const char* points : {"startPosRoot", "endPosRoot"}) {
                    // Start and end points are the direct children of these objects, and there
                    // must be at least one per lane: 3 children for 4 lanes are reported, 5 are
                    // accepted. A root that does not resolve leaves r null and is skipped.
                    const Node* r = Resolve(Reference(group, points));
                    if (!Reference(group, points))
                        Problem(Member(where, points), what + points + " is not given, so no runner can set off");
                    else if (r && r->children.size() < static_cast<std::size_t>(length))
                        Problem(Member(where, points), what + "\"" + r->name + "\" has " +
                                                           std::to_string(r->children.size()) + " points for " +
                                                           std::to_string(length) + " lanes");
                }
                // A missing count means no first wave, which is allowed.
                const int first = static_cast<int>(Number(group, "initEnemyCount", 0));
                if (first > length)
                    Problem(Member(where, "initEnemyCount"), what + "the first wave of " + std::to_string(first) +
                                                                 " runners is larger than its " +
                                                                 std::to_string(length) + " lanes");
                const double speed = Number(group, "enemySpeed", 1), interval = Number(group, "enemyInterval", 1);
                // Both numbers are divided by below, so they must be above 0; Positive has already
                // reported them if not. A first wave that is too large has its own message above,
                // and would fail this test as well.
                if (speed > 0 && interval > 0 && first <= length) {
                    const double hold = LaneHoldSeconds(speed, 3.0 / speed);
                    // Estimates the lanes in use at once: the first wave plus the runners that set
                    // off while one lane is held. With a hold of 4.5 s and an interval of 2 s,
                    // ceil(2.25) gives 3 more; a first wave of 2 makes 5, which is too many for 4
                    // lanes and just enough for 5. A negative first wave counts as 0.
                    const int out = std::max(first, 0) + static_cast<int>(std::ceil(hold / interval));
                    if (out > length)
                        Problem(Member(where, "enemyInterval"),
                                what + "a lane is held " + Show(hold) + " s after its runner sets off; one every " +
                                    Show(interval) + " s empties the " + std::to_string(length) +
                                    " lanes before they come back");
                }
            }
        // Fan shooters.
        if (auto e3 = c.find("enemyData3"); e3 != c.end() && e3->is_array())
            for (std::size_t s = 0; s < e3->size(); ++s) {
                const Json& shooter = (*e3)[s];
                if (!shooter.is_object()) continue;
                const std::string where = Index(Member(at, "enemyData3"), s);
                const std::string what = who + "fan shooter " + std::to_string(s + 1) + ": ";
                Template(shooter, where, what, true);
                NeedTexts(shooter, where, what);
                // Both points are needed for a direction. Only their presence is tested, not
                // whether the paths resolve.
                for (const char* point : {"startPos", "endPos"})
                    if (!Reference(shooter, point))
                        Problem(Member(where, point), what + point + " is not given, so it cannot aim");
                // A missing fireCount reads 0 and is reported, unlike the three fields below,
                // whose fallback of 1 passes.
                if (Number(shooter, "fireCount", 0) < 1)
                    Problem(Member(where, "fireCount"), what + "no volleys (fireCount)");
                Positive(shooter, where, "fireInterval", what, 1);
                Positive(shooter, where, "moveSpeed", what, 1);
                Positive(shooter, where, "lifeTime", what, 1);
            }
        // Custom groups.
        if (auto groups = c.find("customEnemies"); groups != c.end() && groups->is_array())
            for (std::size_t g = 0; g < groups->size(); ++g) {
                const Json& group = (*groups)[g];
                if (!group.is_object()) continue;
                const std::string where = Index(Member(at, "customEnemies"), g);
                const std::string what = who + "custom group " + std::to_string(g + 1) + ": ";
                // A custom group is checked for its root and a collider only; texts, speeds and
                // intervals are not looked at.
                const auto path = Reference(group, "root");
                if (!path) {
                    Problem(Member(where, "root"), what + "no root (root)");
                    continue;
                }
                // One collider anywhere below the root is enough, so single objects in the group
                // may lack one unnoticed.
                if (const Node* r = root.Resolve(*path); r && r->CountBelow(typeid(Collider2D)) == 0)
                    Problem(Member(where, "root"),
                            what + "\"" + r->name + "\" has no 2D collider below it, so it cannot hit");
            }
    }
};

}  // namespace

void DodgeContentCheck::Register() { ContentValidator::AddFolderCheck("dodge game", &Run); }

// Adds to the list it is given and does not clear it, so problems found by earlier checks stay.
void DodgeContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    content_json::ForEachTemplate(folder, "GameObject", [&](const std::string& file, const Node& root) {
        // One Checker per template, because paths are resolved from that template's root. It keeps
        // no results of its own, so several controllers in one template can share it.
        Checker checker{file, root, problems};
        content_json::ForEachComponent(
            root, typeid(DodgeGameController),
            [&](const Node& node, const Json& component, const std::string& at) { checker.Game(node, component, at); });
    });
}

}  // namespace tx
