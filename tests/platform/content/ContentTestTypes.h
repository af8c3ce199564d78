/*
 * Declares types that between them cover the forms a content field can take: plain values,
 * enumerations, nested and polymorphic records, asset keys, references to objects and components,
 * and lists of these. Those with content fields have a static Reflect, defined in the matching
 * source file, which has to be kept in step with the members. Some further components are there
 * for their behaviour, to log life-cycle calls or to fail while being built.
 */
#pragma once
// Small component, data asset and record types for the content tests, registered by
// RegisterContentTestTypes() (safe to call in every test).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentTypes.h"

namespace tx::test {

// The values have gaps so that value and position differ: Pear is the second name but has the
// value 2. Code that took an index for a value would be caught.
enum class Fruit { Apple = 0, Pear = 2, Plum = 5 };

struct Stat {
    std::string key;
    std::int32_t count = 0;
    static void Reflect(TypeInfo<Stat>& t);
};

// An abstract record with two kinds.
struct Shape {
    // Shapes are deleted through pointers to Shape, as in AllKinds::shape, so the destructor has
    // to be virtual.
    virtual ~Shape() = default;
    // Being pure virtual, it is what makes the registry mark TestShape as abstract.
    virtual float Area() const = 0;
    std::string label;
    static void Reflect(TypeInfo<Shape>& t);
};
struct Circle : Shape {
    float radius = 0;
    float Area() const override { return 3.14159f * radius * radius; }
    static void Reflect(TypeInfo<Circle>& t);
};
// Goes one level deeper than Circle, with a list of records inside a record that is itself held by
// pointer.
struct Square : Shape {
    float side = 0;
    std::vector<Stat> marks;
    float Area() const override { return side * side; }
    static void Reflect(TypeInfo<Square>& t);
};

// Records what happens to it in a shared log ("name.Awake", ...).
class LifeProbe : public Component {
public:
    LifeProbe();
    static std::vector<std::string>& Events();
    std::int32_t value = 0;
    Ref<LifeProbe> other;
    Ref<GameObject> target;
    static void Reflect(TypeInfo<LifeProbe>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

// Overrides no life-cycle method, so it logs to the same list as its base.
class LabelProbe : public LifeProbe {
public:
    std::string label;
    static void Reflect(TypeInfo<LabelProbe>& t);
};

// Not registered: cannot be copied or named in content.
class StrayComponent : public Component {
public:
    int data = 0;
};

// Its constructor throws while `refuse` is set.
class Touchy : public Component {
public:
    static bool& Refuse();
    Touchy();
};

// Every field kind content knows.
class AllKinds : public Component {
public:
    bool flag = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    Fruit fruit = Fruit::Apple;
    Vector2 v2;
    Vector3 v3;
    Color color;
    DateTime when;
    // icon holds its key in an AssetKey and panelKey in a plain string, so that both ways of
    // storing a key are covered.
    AssetKey icon;
    std::string panelKey;
    std::vector<std::int32_t> numbers;
    // std::vector<bool> packs its elements and hands out proxies in place of real bool references,
    // so generic list code cannot treat it like the other vectors.
    std::vector<bool> switches;
    std::vector<std::string> keys;
    std::vector<Fruit> fruits;
    std::vector<std::vector<float>> grid;
    Stat stat;
    std::vector<Stat> stats;
    // Held by pointer because Shape is abstract. The object behind it has to be a concrete kind
    // such as Circle or Square.
    std::unique_ptr<Shape> shape;
    std::vector<std::shared_ptr<Shape>> shapes;
    Ref<GameObject> object;
    Ref<Transform> place;
    Ref<LifeProbe> probe;
    // Narrower than probe: an object that has a TestProbe but no TestLabelProbe does not satisfy
    // it and is reported.
    Ref<LabelProbe> labelled;
    Ref<Component> anyComponent;
    std::vector<Ref<LifeProbe>> probes;
    static void Reflect(TypeInfo<AllKinds>& t);
};

enum class SceneState { Unload = 0, Loading = 1, Loaded = 2 };

// Scenes are owned by TestSceneList::scenes. related and back only refer to scenes, which lets two
// of them point at each other.
class TestScene : public DataAsset {
public:
    std::vector<std::string> childKeys;
    std::vector<Ref<TestScene>> related;
    Ref<TestScene> back;
    SceneState state = SceneState::Unload;
    static void Reflect(TypeInfo<TestScene>& t);
};

class TestSceneList : public DataAsset {
public:
    // Through the pointers each scene keeps its address while the vector grows.
    std::vector<std::unique_ptr<TestScene>> scenes;
    std::vector<std::shared_ptr<Shape>> shapes;
    Ref<TestScene> first;
    AssetKey config;
    static void Reflect(TypeInfo<TestSceneList>& t);
};

class TestConfig : public DataAsset {
public:
    std::int32_t lives = 0;
    std::string title;
    AssetKey icon;
    AssetKey click;
    AssetKey panel;
    // Holds the key of a text asset and not the text itself: Reflect declares it with
    // AssetKind::Text.
    std::string notice;
    std::vector<Stat> stats;
    static void Reflect(TypeInfo<TestConfig>& t);
};

void RegisterContentTestTypes();

}  // namespace tx::test
