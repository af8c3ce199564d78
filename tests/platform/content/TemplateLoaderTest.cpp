/*
 * Checks how template JSON is built into a GameObject tree and how its faults are reported. A load
 * fills component fields by type, resolves references written as paths from the template root, and
 * leaves the tree lifeless in the holder scene. Each fault is given as a ContentProblem with the
 * place in the JSON where it lies, or goes to the error log when the caller passes no list. A
 * wrong value or an unknown component costs only that part, while text that is not valid JSON
 * gives no tree at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentHolder.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using test::AllKinds;
using test::LifeProbe;

// Keeps the problems of the latest load next to the fixture's Engine, so that a test can check
// them and print them when an assertion fails. The parameterized suite below builds on it as well.
class TemplateLoaderTest : public ::testing::Test {
protected:
    // The probes' event list is static, so it is emptied here to keep one test's events out of the
    // next.
    void SetUp() override {
        test::RegisterContentTestTypes();
        LifeProbe::Events().clear();
    }
    // Clears the list first, so a test may load several times and count only the latest problems.
    // The asset path matters too: a root without a name is called "Sample" after it.
    GameObject* Load(const std::string& json) {
        problems.clear();
        return TemplateLoader::Load(json, "Assets/Test/Sample.template", &problems);
    }
    // Joins all problems into one text for failure messages, since a bare count would not tell
    // which fault appeared.
    std::string Problems() const {
        std::string all;
        for (const auto& p : problems) all += p.ToString() + "\n";
        return all;
    }
    Engine engine;
    std::vector<ContentProblem> problems;
};

// Each integer field gets a limit of its type, which exposes a reader that narrows too early or
// goes through a double. Several kinds are given in more than one notation: vectors as a list or
// as named axes, enums by name or number, references as a path or as an object with a component
// name.
constexpr const char* EveryKind = R"({
  "name": "Root",
  "components": [{
    "$type": "TestAllKinds",
    "flag": true, "i8": -128, "u8": 255, "i16": -32768, "u16": 65535,
    "i32": -2147483648, "u32": 4294967295, "i64": -9223372036854775808, "u64": 18446744073709551615,
    "f": 1.5, "d": 0.1, "text": "你好", "fruit": "Plum",
    "v2": [1, 2], "v3": {"x": 3, "y": 4, "z": 5}, "color": "#FF800040",
    "when": "2026-01-31T08:00:00Z", "icon": "Assets/Sprites/btn.png", "panelKey": "Assets/UI/Panel.template",
    "numbers": [3, 1, 2], "switches": [true, false, true], "keys": ["Assets/a.png"],
    "fruits": ["Pear", 5], "grid": [[1, 2], [], [3]],
    "stat": {"key": "lives", "count": 3},
    "stats": [{"key": "a", "count": 1}, {"key": "b"}],
    "shape": {"$type": "TestCircle", "label": "c", "radius": 2},
    "shapes": [{"$type": "TestSquare", "side": 3, "marks": [{"key": "m", "count": 9}]}, null],
    "object": "Panel/Button",
    "place": "Panel",
    "probe": {"path": "Panel/Button", "component": "TestProbe"},
    "labelled": "Panel/Button",
    "anyComponent": {"path": "", "component": "TestAllKinds"},
    "probes": ["Panel/Button", {"path": "Panel/Button", "component": "TestLabelProbe"}]
  }],
  "children": [
    {"name": "Panel", "children": [
      {"name": "Button", "components": [{"$type": "TestProbe", "value": 7}, {"$type": "TestLabelProbe", "label": "ok"}]}
    ]}
  ]
})";

TEST_F(TemplateLoaderTest, ReadsEveryFieldKind) {
    GameObject* root = Load(EveryKind);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(problems.empty()) << Problems();
    auto* k = root->GetComponent<AllKinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->i8, -128);
    EXPECT_EQ(k->u8, 255);
    EXPECT_EQ(k->i16, -32768);
    EXPECT_EQ(k->u16, 65535);
    // The 32-bit and 64-bit limits come back unchanged, including the u64 maximum, which does not
    // fit a signed 64-bit integer.
    EXPECT_EQ(k->i32, INT32_MIN);
    EXPECT_EQ(k->u32, UINT32_MAX);
    EXPECT_EQ(k->i64, INT64_MIN);
    EXPECT_EQ(k->u64, UINT64_MAX);
    EXPECT_FLOAT_EQ(k->f, 1.5f);
    EXPECT_DOUBLE_EQ(k->d, 0.1);
    EXPECT_EQ(k->text, "你好");
    EXPECT_EQ(k->fruit, test::Fruit::Plum);
    EXPECT_EQ(k->v2, Vector2(1, 2));
    EXPECT_EQ(k->v3, Vector3(3, 4, 5));
    EXPECT_FLOAT_EQ(k->color.r, 1.0f);
    // The colour text #FF800040 holds two hex digits per channel in the order red, green, blue,
    // alpha: 0x80 is 128 and 0x40 is 64, each divided by 255.
    EXPECT_NEAR(k->color.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(k->color.b, 0.0f);
    EXPECT_NEAR(k->color.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(k->when, DateTime(2026, 1, 31, 8, 0, 0, DateTimeKind::Utc));
    // The kind is checked on its own, so the test does not depend on whether comparing two times
    // takes it into account.
    EXPECT_EQ(k->when.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(k->icon.key, "Assets/Sprites/btn.png");
    EXPECT_EQ(k->panelKey, "Assets/UI/Panel.template");
    EXPECT_EQ(k->numbers, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(k->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k->keys, (std::vector<std::string>{"Assets/a.png"}));
    // The second entry was written as the number 5, which is the value of Plum.
    EXPECT_EQ(k->fruits, (std::vector<test::Fruit>{test::Fruit::Pear, test::Fruit::Plum}));
    // An empty inner list stays as an empty row and is not dropped.
    EXPECT_EQ(k->grid, (std::vector<std::vector<float>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(k->stat.key, "lives");
    EXPECT_EQ(k->stat.count, 3);
    ASSERT_EQ(k->stats.size(), 2u);
    EXPECT_EQ(k->stats[1].key, "b");
    // The record in the JSON has no count, so the field keeps its default.
    EXPECT_EQ(k->stats[1].count, 0);
    // The owned record's "$type" decides which class is made, so the cast must find a Circle
    // behind the base pointer.
    auto* circle = dynamic_cast<test::Circle*>(k->shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->label, "c");
    EXPECT_FLOAT_EQ(circle->radius, 2);
    ASSERT_EQ(k->shapes.size(), 2u);
    auto* square = dynamic_cast<test::Square*>(k->shapes[0].get());
    ASSERT_NE(square, nullptr);
    EXPECT_FLOAT_EQ(square->side, 3);
    ASSERT_EQ(square->marks.size(), 1u);
    EXPECT_EQ(square->marks[0].count, 9);
    // A null in a list of owned records is a valid entry and keeps its slot.
    EXPECT_EQ(k->shapes[1], nullptr);

    Transform* panel = root->GetTransform()->Find("Panel");
    Transform* button = root->GetTransform()->Find("Panel/Button");
    ASSERT_NE(button, nullptr);
    // The paths lead to children that stand later in the JSON than the component naming them, so a
    // reference can resolve only once the tree has been built.
    EXPECT_EQ(k->object.Get(), button->GetGameObject());
    EXPECT_EQ(k->place.Get(), panel);
    EXPECT_EQ(k->probe.Get(), button->GetGameObject()->GetComponent<LifeProbe>());
    EXPECT_EQ(k->probe->value, 7);
    EXPECT_EQ(k->labelled.Get(), button->GetGameObject()->GetComponent<test::LabelProbe>());
    EXPECT_EQ(k->labelled->label, "ok");
    // The empty path means the template root, which is the object carrying this component.
    EXPECT_EQ(k->anyComponent.Get(), k);
    ASSERT_EQ(k->probes.size(), 2u);
    // Without "component" the first component of the field's type: the LifeProbe, not the LabelProbe.
    EXPECT_EQ(k->probes[0].Get(), button->GetGameObject()->GetComponents<LifeProbe>()[0]);
    // Naming the component picks the LabelProbe, although the field's type would also accept the
    // LifeProbe in front of it.
    EXPECT_EQ(k->probes[1].Get(), k->labelled.Get());
}

// Covers the short forms of a transform and the defaults for what is left out, then lets frames
// pass to show that nothing in the holder scene wakes up.
TEST_F(TemplateLoaderTest, BuildsTheTreeLifelessInTheHolderScene) {
    GameObject* root = Load(R"({
      "active": false,
      "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
      "components": [{"$type": "TestProbe", "$enabled": false}],
      "children": [
        {"name": "A", "transform": {"rotation": [0, 0, 45], "scale": [2, 3]}, "components": [{"$type": "TestProbe"}]},
        {"name": "B", "active": false},
        {"name": "C", "transform": {"position": {"x": 1, "z": 4}, "scale": {"x": 2}}}
      ]
    })");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(problems.empty()) << Problems();
    EXPECT_EQ(root->Name(), "Sample");  // named after the asset by default
    EXPECT_EQ(root->GetScene(), &ContentHolder::Get().Templates());
    EXPECT_FALSE(root->GetScene()->IsLive());
    EXPECT_FALSE(root->ActiveSelf());
    Transform* t = root->GetTransform();
    // Two numbers set x and y; z falls back to 0.
    EXPECT_EQ(t->LocalPosition(), Vector3(1, 2, 0));
    // A single number for the rotation is an angle in degrees about z, while child A gives all
    // three angles.
    EXPECT_NEAR(t->LocalEulerAngles().z, 90, 1e-3);
    // A single number scales all three axes, unlike the list of two on child A, which leaves z at
    // 1.
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
    ASSERT_EQ(t->ChildCount(), 3u);
    EXPECT_EQ(t->GetChild(0)->GetGameObject()->Name(), "A");
    EXPECT_EQ(t->GetChild(1)->GetGameObject()->Name(), "B");
    EXPECT_EQ(t->GetChild(2)->GetGameObject()->Name(), "C");
    EXPECT_NEAR(t->GetChild(0)->LocalEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(t->GetChild(0)->LocalScale(), Vector3(2, 3, 1));
    EXPECT_FALSE(t->GetChild(1)->GetGameObject()->ActiveSelf());
    // With named axes the missing ones take their defaults: 0 for a position and 1 for a scale.
    EXPECT_EQ(t->GetChild(2)->LocalPosition(), Vector3(1, 0, 4));
    EXPECT_EQ(t->GetChild(2)->LocalScale(), Vector3(2, 1, 1));
    EXPECT_FALSE(root->GetComponent<LifeProbe>()->Enabled());
    // The enabled switch belongs to the component and not to the tree: A's probe reads as enabled
    // although the root is inactive.
    EXPECT_TRUE(t->GetChild(0)->GetGameObject()->GetComponent<LifeProbe>()->Enabled());

    // Constructors ran; no lifecycle call did, even frames later.
    engine.StepFrames(3);
    // One entry for each of the two probes, on the root and on A.
    EXPECT_EQ(LifeProbe::Events(), (std::vector<std::string>{"constructed", "constructed"}));
}

// One faulty template, with the path expected in the JSON and a part of the expected message. The
// label becomes part of the test's name.
struct BadCase {
    const char* label;
    const char* json;
    const char* path;
    const char* message;
};

// Joins the loader fixture with a BadCase parameter, so every row of the table runs as a test of
// its own with a fresh Engine.
class TemplateProblemTest : public TemplateLoaderTest, public ::testing::WithParamInterface<BadCase> {};

// The load's result is not used, because a fault may still leave a usable tree; only the report
// counts here.
TEST_P(TemplateProblemTest, NamesThePlaceAndTheFault) {
    const BadCase& c = GetParam();
    Load(c.json);
    // Exactly one problem for each fault: a value that cannot be read must not bring further
    // messages about the same place.
    ASSERT_EQ(problems.size(), 1u) << Problems();
    EXPECT_EQ(problems[0].file, "Assets/Test/Sample.template");
    EXPECT_EQ(problems[0].path, c.path) << Problems();
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << Problems();
}

// One TestAllKinds on the root, beside a child "Panel" with a grandchild "Button" (a TestProbe
// and a TestLabelProbe).
#define ONE(fields)                                                      \
    R"({"components": [{"$type": "TestAllKinds", )" fields R"(}],)"      \
    R"("children": [{"name": "Panel", "children": [{"name": "Button", )" \
    R"("components": [{"$type": "TestProbe"}, {"$type": "TestLabelProbe"}]}]}]})"

// Paths use the JSON's own keys and count list entries from 0, so a wrong second entry of "fruits"
// is at components[0].fruits[1]. The path goes down to the key at fault where there is one; a
// component without "$type" has no such key and is named itself. A fault in the document as a
// whole has an empty path. In the "did you mean" cases the wrong word is close to a registered
// name, field or child, and the message has to offer it.
const BadCase BadCases[] = {
    {"unknown_type", R"({"components": [{"$type": "TestProbee"}]})", "components[0].$type",
     "unknown component type \"TestProbee\" (did you mean \"TestProbe\"?)"},
    {"record_as_component", R"({"components": [{"$type": "TestStat"}]})", "components[0].$type",
     "is a record type, not a component"},
    {"missing_type", R"({"components": [{"value": 1}]})", "components[0]", "needs \"$type\""},
    {"transform_component", R"({"components": [{"$type": "Transform"}]})", "components[0].$type",
     "set it under \"transform\""},
    {"unknown_field", R"({"components": [{"$type": "TestProbe", "valeu": 1}]})", "components[0].valeu",
     "unknown field \"valeu\" on TestProbe (did you mean \"value\"?)"},
    {"unknown_dollar_key", R"({"components": [{"$type": "TestProbe", "$enable": false}]})", "components[0].$enable",
     "unknown key"},
    {"unknown_node_key", R"({"childs": []})", "childs", "unknown key \"childs\" on an object"},
    {"bad_bool", ONE(R"("flag": 1)"), "components[0].flag", "expected true or false, found the number 1"},
    {"int_range", ONE(R"("u8": 256)"), "components[0].u8", "256 is out of range for this field (0 to 255)"},
    {"negative_unsigned", ONE(R"("u32": -1)"), "components[0].u32", "out of range"},
    {"fraction_for_int", ONE(R"("i32": 1.5)"), "components[0].i32", "expected a whole number"},
    {"text_for_number", ONE(R"("f": "1.5")"), "components[0].f", "expected a number, found the text \"1.5\""},
    {"number_for_text", ONE(R"("text": 3)"), "components[0].text", "expected text"},
    {"enum_name", ONE(R"("fruit": "plum")"), "components[0].fruit",
     "\"plum\" is not a TestFruit (did you mean \"Plum\"?)"},
    {"enum_number", ONE(R"("fruit": 3)"), "components[0].fruit",
     "3 is not a value of TestFruit (Apple = 0, Pear = 2, Plum = 5)"},
    {"enum_in_list", ONE(R"("fruits": ["Apple", "Kiwi"])"), "components[0].fruits[1]", "\"Kiwi\" is not a TestFruit"},
    {"vector_size", ONE(R"("v3": [1, 2, 3, 4])"), "components[0].v3", "found a list of 4"},
    {"vector_axis", ONE(R"("v2": {"x": 1, "w": 2})"), "components[0].v2.w", "unknown key \"w\""},
    {"colour_text", ONE(R"("color": "#12345")"), "components[0].color", "expected a colour"},
    {"date", ONE(R"("when": "31/01/2026")"), "components[0].when", "expected a date and time"},
    {"key_prefix", ONE(R"("icon": "Sprites/btn.png")"), "components[0].icon", "does not start with \"Assets/\""},
    {"list_expected", ONE(R"("numbers": 3)"), "components[0].numbers", "expected a list, found the number 3"},
    {"nested_list_element", ONE(R"("grid": [[1], [2, "x"]])"), "components[0].grid[1][1]", "expected a number"},
    {"record_field", ONE(R"("stats": [{"key": "a"}, {"kee": "b"}])"), "components[0].stats[1].kee",
     "unknown field \"kee\" on TestStat (did you mean \"key\"?)"},
    {"record_type", ONE(R"("stat": {"$type": "TestCircle"})"), "components[0].stat.$type",
     "holds a TestStat and nothing else"},
    {"abstract_owned", ONE(R"("shape": {"label": "x"})"), "components[0].shape", "TestShape is only a base"},
    {"wrong_derived", ONE(R"("shape": {"$type": "TestStat"})"), "components[0].shape.$type",
     "a TestStat is not a TestShape"},
    {"unknown_derived", ONE(R"("shapes": [{"$type": "TestCirkle"}])"), "components[0].shapes[0].$type",
     "unknown type \"TestCirkle\" (did you mean \"TestCircle\"?)"},
    {"ref_missing_child", ONE(R"("object": "Panel/Buton")"), "components[0].object",
     "no object \"Panel/Buton\" in this template: \"Panel\" has no child \"Buton\" (did you mean \"Button\"?)"},
    {"ref_missing_root_child", ONE(R"("object": "Nothing")"), "components[0].object",
     "the template root has no child \"Nothing\""},
    {"ref_missing_component", ONE(R"("probe": "Panel")"), "components[0].probe",
     "object \"Panel\" has no TestProbe (it has: Transform)"},
    {"ref_named_missing", ONE(R"("probe": {"path": "Panel", "component": "TestLabelProbe"})"), "components[0].probe",
     "object \"Panel\" has no TestLabelProbe"},
    {"ref_wrong_kind", ONE(R"("labelled": {"path": "Panel/Button", "component": "TestAllKinds"})"),
     "components[0].labelled.component", "a TestAllKinds is not a TestLabelProbe"},
    {"ref_component_on_object", ONE(R"("object": {"path": "Panel", "component": "TestProbe"})"),
     "components[0].object.component", "leave out \"component\""},
    {"ref_key", ONE(R"("object": {"path": "Panel", "name": "x"})"), "components[0].object.name",
     "unknown key \"name\" in a reference"},
    {"ref_number", ONE(R"("place": 3)"), "components[0].place", "expected a reference to a Transform"},
    {"duplicate_key", R"({"name": "A", "name": "B"})", "name", "the key \"name\" appears twice"},
    {"duplicate_nested_key", R"({"children": [{}, {"components": [{"$type": "TestProbe", "value": 1, "value": 2}]}]})",
     "children[1].components[0].value", "appears twice"},
    {"slash_in_name", R"({"children": [{"name": "a/b"}]})", "children[0].name", "may not contain '/'"},
    {"not_an_object", R"([1, 2])", "", "a template is a JSON object"},
};

#undef ONE

// gtest builds test names from the labels, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateProblemTest, ::testing::ValuesIn(BadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.label); });

// Two children of A share the name B, which is allowed in a tree but leaves the path A/B without a
// single target. The loader reports this instead of quietly taking the first.
TEST_F(TemplateLoaderTest, AmbiguousPathsAreReported) {
    Load(R"({"components": [{"$type": "TestAllKinds", "object": "A/B"}],
             "children": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})");
    ASSERT_EQ(problems.size(), 1u) << Problems();
    EXPECT_EQ(problems[0].path, "components[0].object");
    EXPECT_NE(problems[0].message.find("ambiguous"), std::string::npos);
}

TEST_F(TemplateLoaderTest, BadJsonGivesLineAndColumn) {
    GameObject* root = Load("{\n  \"name\": \"A\",\n  \"active\" true\n}");
    // Unlike a wrong value, text that cannot be parsed leaves nothing to build from.
    EXPECT_EQ(root, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 3);
    // The third line has two blanks, eight characters for "active" with its quotes and one more
    // blank, so "true" covers columns 12 to 15.
    EXPECT_EQ(problems[0].column, 15);  // where the reader stopped: the end of the unexpected "true"
    EXPECT_NE(problems[0].message.find("bad JSON"), std::string::npos);
    // The JSON library starts its messages with an exception tag of its own, which must not reach
    // the reader of the problem.
    EXPECT_EQ(problems[0].message.find("json.exception"), std::string::npos) << problems[0].message;
}

// Leaves out the list of problems, which sends them to the error log, each with the asset path in
// front.
TEST_F(TemplateLoaderTest, BuildsWhatIsSoundAndLogsTheRest) {
    test::LogCapture log({LogLevel::Error});
    GameObject* root = TemplateLoader::Load(
        R"({"name": "R", "components": [{"$type": "Nope"}, {"$type": "TestProbe", "value": "x"},
        {"$type": "TestProbe", "value": 4}], "children": [{"name": "Kept"}]})",
        "Assets/T.template");
    ASSERT_NE(root, nullptr);
    auto probes = root->GetComponents<LifeProbe>();
    // Only the component of unknown type is missing. The one with the bad value is still made, and
    // so is everything after it.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->value, 0);  // the wrong value is left at its default
    EXPECT_EQ(probes[1]->value, 4);
    EXPECT_NE(root->GetTransform()->Find("Kept"), nullptr);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("Assets/T.template: components[0].$type: unknown component type \"Nope\""));
    // The index is the position in the JSON, so it stays 1 although the component at 0 was never
    // made.
    EXPECT_TRUE(log.Contains("Assets/T.template: components[1].value: expected a whole number"));
}

TEST_F(TemplateLoaderTest, ContentNestedAbsurdlyDeepIsRefusedNotFollowed) {
    // A typed field reads only as deep as its type goes.
    std::string grid = std::string(1000, '[') + std::string(1000, ']');
    // The field is a list of lists of numbers. At grid[0][0] a number is due and another list is
    // found, so reading stops there with one problem and does not follow the remaining levels.
    Load(std::string(R"({"components": [{"$type": "TestAllKinds", "grid": )") + grid + "}]}");
    ASSERT_EQ(problems.size(), 1u) << Problems();
    EXPECT_EQ(problems[0].path, "components[0].grid[0][0]");
    // A tree has no such bound of its own.
    std::string tree;
    // Each of the 1000 levels is an object holding a children list, all of it valid JSON. Children
    // may hold children without end, so the loader needs a limit of its own.
    for (int i = 0; i < 1000; ++i) tree += R"({"children": [)";
    for (int i = 0; i < 1000; ++i) tree += "]}";
    Load(tree);
    // The limit is reported once, not again for each level on the way back up.
    ASSERT_EQ(problems.size(), 1u) << Problems();
    EXPECT_NE(problems[0].message.find("nest more than"), std::string::npos);
}

// The same loader starting from a path on disk. The fixture lies under the source directory, so
// the test does not depend on the directory it is run from.
TEST_F(TemplateLoaderTest, LoadsFromAFile) {
    const std::string file = std::string(TANXUN_SOURCE_DIR) +
                             "/tests/fixtures/content/clean/Assets/UI/StartPanel.template.json";
    GameObject* root = TemplateLoader::LoadFile(file, &problems);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(problems.empty()) << Problems();
    EXPECT_EQ(root->Name(), "StartPanel");
    std::vector<ContentProblem> missing;
    // A file that cannot be opened gives null and one entry in the same list of problems, so
    // callers handle it like any other fault.
    EXPECT_EQ(TemplateLoader::LoadFile("/nonexistent/X.template.json", &missing), nullptr);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].message.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace tx
