/*
 * Checks the type registry: what happens when a name or a type is registered twice, how inherited
 * fields and base types are seen, and which faults CheckDeclarations reports. The registry is
 * reached through static functions and shared by all tests in the process, and nothing here takes
 * a type out again. Each test therefore registers what it needs and cannot count on starting with
 * an empty registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/ContentTestTypes.h"
#include "platform/content/ContentTypes.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

// Neither this record nor UnlistedEnum below is ever registered, so FaultyHolder has fields whose
// types the registry cannot resolve.
struct Unlisted {
    int x = 0;
};
enum class UnlistedEnum { A };
// Holds five faults, one for each field name. It still compiles and can be registered; finding
// them is left to CheckDeclarations.
class FaultyHolder : public Component {
public:
    Unlisted record;
    UnlistedEnum choice = UnlistedEnum::A;
    // The unregistered type sits inside a Ref inside a list, so the check has to look through both
    // to reach it.
    std::vector<Ref<test::StrayComponent>> strays;
    int number = 0;
    std::string key;
    static void Reflect(TypeInfo<FaultyHolder>& t) {
        t.Field("record", &FaultyHolder::record)
            .Field("choice", &FaultyHolder::choice)
            .Field("strays", &FaultyHolder::strays)
            .Field("number", &FaultyHolder::number, AssetKind::Sprite)
            .Field("key", &FaultyHolder::key)
            .Field("key", &FaultyHolder::key);
    }
};
class TwiceNamed : public Component {};

TEST(ContentTypesTest, RegisteringAgainIsHarmlessAndConflictsAreLogged) {
    test::RegisterContentTestTypes();
    const TypeDescriptor* probe = ContentTypes::Find("TestProbe");
    ASSERT_NE(probe, nullptr);
    // Capture starts after the first registration, so the zero count below speaks for the repeated
    // one alone.
    test::LogCapture log({LogLevel::Error});
    test::RegisterContentTestTypes();
    // The same pointer, not just an equal entry: a descriptor someone already holds is not
    // replaced.
    EXPECT_EQ(ContentTypes::Find("TestProbe"), probe);
    EXPECT_EQ(probe->fields.size(), 3u);  // not declared twice
    EXPECT_EQ(log.Count(), 0u);

    ContentTypes::RegisterComponent<TwiceNamed>("TestProbe");  // a name already taken
    // The whole registration is refused. The type is not entered, and "TestProbe" goes on meaning
    // LifeProbe.
    EXPECT_EQ(ContentTypes::Find<TwiceNamed>(), nullptr);
    EXPECT_TRUE(log.Contains("the name \"TestProbe\" is already taken"));
    ContentTypes::RegisterComponent<test::LifeProbe>("AnotherProbeName");  // a type already registered
    EXPECT_EQ(ContentTypes::Find("AnotherProbeName"), nullptr);
    EXPECT_TRUE(log.Contains("already registered as \"TestProbe\""));
}

TEST(ContentTypesTest, DerivedTypesSeeTheirBasesFieldsFirst) {
    test::RegisterContentTestTypes();
    const TypeDescriptor* label = ContentTypes::Find("TestLabelProbe");
    ASSERT_NE(label, nullptr);
    std::vector<std::string> names;
    for (const auto& f : ContentTypes::AllFields(*label)) names.push_back(f.field->name);
    EXPECT_EQ(names, (std::vector<std::string>{"value", "other", "target", "label"}));
    EXPECT_TRUE(ContentTypes::IsA(*label, typeid(test::LifeProbe)));
    // Component was not named when LabelProbe was registered, only LifeProbe was, so IsA has to
    // follow the chain of bases.
    EXPECT_TRUE(ContentTypes::IsA(*label, typeid(Component)));
    EXPECT_FALSE(ContentTypes::IsA(*ContentTypes::Find("TestProbe"), typeid(test::LabelProbe)));
    EXPECT_TRUE(ContentTypes::Find("TestShape")->abstract);
    EXPECT_EQ(ContentTypes::NameOf(typeid(test::Fruit)), "TestFruit");
    EXPECT_EQ(ContentTypes::NameOf(typeid(Transform)), "Transform");
    // An unregistered type falls back to its full C++ name, which lets a message still say which
    // type is meant, as for the strays field in the next test.
    EXPECT_EQ(ContentTypes::NameOf(typeid(test::StrayComponent)), "tx::test::StrayComponent");
}

TEST(ContentTypesTest, DeclarationFaultsAreFound) {
    // This type stays registered for the rest of the process, so a later CheckDeclarations call in
    // the same run reports its faults too.
    ContentTypes::RegisterComponent<FaultyHolder>("TestFaultyHolder");
    const auto faults = ContentTypes::CheckDeclarations();
    // Both the type's name and the given part must be in the same fault, so a like fault on
    // another type does not count.
    auto has = [&](const std::string& part) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find("\"TestFaultyHolder\"") != std::string::npos && f.find(part) != std::string::npos;
        });
    };
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    // "(anonymous namespace)" is how GCC and Clang spell such a name when demangled, and the
    // expected text depends on that.
    EXPECT_TRUE(has("field \"record\": record type tx::(anonymous namespace)::Unlisted is not registered")) << all;
    EXPECT_TRUE(has("field \"choice\": enumeration")) << all;
    EXPECT_TRUE(has("field \"strays\": component type tx::test::StrayComponent is not registered")) << all;
    EXPECT_TRUE(has("field \"number\": an asset-key kind is given, but the field holds no text")) << all;
    EXPECT_TRUE(has("field \"key\": the name is declared twice")) << all;
    // The test types themselves are sound.
    for (const auto& f : faults) EXPECT_NE(f.find("TestFaultyHolder"), std::string::npos) << f;
}

}  // namespace
}  // namespace tx
