/*
 * Defines the sample records, components and data assets that the content tests load and validate.
 * The Reflect functions tie field names used in JSON to member pointers, and
 * RegisterContentTestTypes ties type names and base classes to the C++ types, so it has to run
 * before content naming them is loaded. LifeProbe's event log and Touchy's refusal flag are
 * function-local statics, shared by all instances and kept until the process ends.
 */
#include "platform/content/ContentTestTypes.h"

#include <stdexcept>

namespace tx::test {

void Stat::Reflect(TypeInfo<Stat>& t) {
    t.Field("key", &Stat::key);
    t.Field("count", &Stat::count);
}
void Shape::Reflect(TypeInfo<Shape>& t) { t.Field("label", &Shape::label); }
void Circle::Reflect(TypeInfo<Circle>& t) { t.Field("radius", &Circle::radius); }
void Square::Reflect(TypeInfo<Square>& t) {
    t.Field("side", &Square::side);
    t.Field("marks", &Square::marks);
}

LifeProbe::LifeProbe() { Events().push_back("constructed"); }
// One log for all probes, in call order. It outlives a test, so a test that checks its content
// must clear it first.
std::vector<std::string>& LifeProbe::Events() {
    static std::vector<std::string> events;
    return events;
}
// The callbacks dereference GetGameObject(), so they may run only on a probe that has one; the
// constructor logs no object name.
void LifeProbe::Awake() { Events().push_back(GetGameObject()->Name() + ".Awake"); }
void LifeProbe::OnEnable() { Events().push_back(GetGameObject()->Name() + ".OnEnable"); }
void LifeProbe::Start() { Events().push_back(GetGameObject()->Name() + ".Start"); }
void LifeProbe::OnDisable() { Events().push_back(GetGameObject()->Name() + ".OnDisable"); }
void LifeProbe::Reflect(TypeInfo<LifeProbe>& t) {
    t.Field("value", &LifeProbe::value);
    t.Field("other", &LifeProbe::other);
    t.Field("target", &LifeProbe::target);
}
void LabelProbe::Reflect(TypeInfo<LabelProbe>& t) { t.Field("label", &LabelProbe::label); }

// Returns a reference so that a test can switch the flag, which stays set for later tests until
// put back to false.
bool& Touchy::Refuse() {
    static bool refuse = false;
    return refuse;
}
Touchy::Touchy() {
    if (Refuse()) throw std::runtime_error("not today");
}

void AllKinds::Reflect(TypeInfo<AllKinds>& t) {
    // The result of Field can take another Field call, hence the chain. An AssetKind argument
    // marks a field as holding asset keys and limits their kind: a data asset's key in panelKey is
    // a problem, while keys, with Any, accepts it.
    t.Field("flag", &AllKinds::flag)
        .Field("i8", &AllKinds::i8)
        .Field("u8", &AllKinds::u8)
        .Field("i16", &AllKinds::i16)
        .Field("u16", &AllKinds::u16)
        .Field("i32", &AllKinds::i32)
        .Field("u32", &AllKinds::u32)
        .Field("i64", &AllKinds::i64)
        .Field("u64", &AllKinds::u64)
        .Field("f", &AllKinds::f)
        .Field("d", &AllKinds::d)
        .Field("text", &AllKinds::text)
        .Field("fruit", &AllKinds::fruit)
        .Field("v2", &AllKinds::v2)
        .Field("v3", &AllKinds::v3)
        .Field("color", &AllKinds::color)
        .Field("when", &AllKinds::when)
        .Field("icon", &AllKinds::icon, AssetKind::Sprite)
        .Field("panelKey", &AllKinds::panelKey, AssetKind::Template)
        .Field("numbers", &AllKinds::numbers)
        .Field("switches", &AllKinds::switches)
        .Field("keys", &AllKinds::keys, AssetKind::Any)
        .Field("fruits", &AllKinds::fruits)
        .Field("grid", &AllKinds::grid)
        .Field("stat", &AllKinds::stat)
        .Field("stats", &AllKinds::stats)
        .Field("shape", &AllKinds::shape)
        .Field("shapes", &AllKinds::shapes)
        .Field("object", &AllKinds::object)
        .Field("place", &AllKinds::place)
        .Field("probe", &AllKinds::probe)
        .Field("labelled", &AllKinds::labelled)
        .Field("anyComponent", &AllKinds::anyComponent)
        .Field("probes", &AllKinds::probes);
}

void TestScene::Reflect(TypeInfo<TestScene>& t) {
    t.Field("childKeys", &TestScene::childKeys, AssetKind::Any);
    t.Field("related", &TestScene::related);
    t.Field("back", &TestScene::back);
    t.Field("state", &TestScene::state);
}
// scenes owns the data assets written inside the file, first refers to one of them by name, and
// config holds the key of another asset.
void TestSceneList::Reflect(TypeInfo<TestSceneList>& t) {
    t.Field("scenes", &TestSceneList::scenes);
    t.Field("shapes", &TestSceneList::shapes);
    t.Field("first", &TestSceneList::first);
    t.Field("config", &TestSceneList::config, AssetKind::DataAsset);
}
void TestConfig::Reflect(TypeInfo<TestConfig>& t) {
    t.Field("lives", &TestConfig::lives);
    t.Field("title", &TestConfig::title);
    t.Field("icon", &TestConfig::icon, AssetKind::Sprite);
    t.Field("click", &TestConfig::click, AssetKind::AudioClip);
    t.Field("panel", &TestConfig::panel, AssetKind::Template);
    t.Field("notice", &TestConfig::notice, AssetKind::Text);
    t.Field("stats", &TestConfig::stats);
}

// Test fixtures call this in SetUp, so it can run many times in one process, and registering the
// same types again must do no harm.
void RegisterContentTestTypes() {
    // Files write the names on the left: "Pear" loads as Fruit::Pear, and a text outside the list,
    // such as "Banana", is a problem.
    ContentTypes::RegisterEnum<Fruit>("TestFruit",
                                      {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"Plum", Fruit::Plum}});
    ContentTypes::RegisterEnum<SceneState>(
        "TestSceneState",
        {{"Unload", SceneState::Unload}, {"Loading", SceneState::Loading}, {"Loaded", SceneState::Loaded}});
    ContentTypes::RegisterRecord<Stat>("TestStat");
    ContentTypes::RegisterRecord<Shape>("TestShape");
    // The second type is the base, which lets a list of Shape take a TestCircle.
    ContentTypes::RegisterRecord<Circle, Shape>("TestCircle");
    ContentTypes::RegisterRecord<Square, Shape>("TestSquare");
    ContentTypes::RegisterComponent<LifeProbe>("TestProbe");
    ContentTypes::RegisterComponent<LabelProbe, LifeProbe>("TestLabelProbe");
    ContentTypes::RegisterComponent<AllKinds>("TestAllKinds");
    ContentTypes::RegisterComponent<Touchy>("TestTouchy");
    ContentTypes::RegisterDataAsset<TestScene>("TestScene");
    ContentTypes::RegisterDataAsset<TestSceneList>("TestSceneList");
    ContentTypes::RegisterDataAsset<TestConfig>("TestConfig");
}

}  // namespace tx::test
