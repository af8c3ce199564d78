/*
 * Runs the text providers on real labels in an engine that the tests step by hand, with texts from
 * a small CSV sheet. The fixture loads and initialises the controller, Make puts a label and a
 * provider on a new object, and a test then sets id and format. Nothing reaches the label until
 * the first engine.Step initialises the provider; from then on SetTextFormat, SetTextId and
 * UpdateText rewrite the label without another frame.
 */
#include <gtest/gtest.h>

#include "localisation/LocalisationTestSupport.h"
#include "localisation/MlsGameLink.h"
#include "localisation/RichTextMlsProvider.h"
#include "localisation/TextMlsProvider.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

class MlsProviderTest : public ::testing::Test {
protected:
    MlsProviderTest() {
        GameObject::Create("other root");  // a live scene has at least two roots
        // Title holds markup of its own, so a test can see that tags from the sheet reach the
        // label unchanged.
        content.Write("Assets/Localisation/S.sheet.csv", "ID,简体中文\nScore,得分\nTitle,<color=red>标题</color>\n");
        content.WriteController("\"Assets/Localisation/S.asset\"");
        controller = content.Load();
        controller->Initialize();
    }
    // Adds the label before the provider and remembers it in the fixture, so a second call makes
    // label point to the newer object. The id may be set after AddComponent because the provider
    // shows nothing before the next engine.Step.
    template <class Provider, class Label>
    Provider* Make(const std::string& id) {
        GameObject* go = GameObject::Create("Label");
        go->AddComponent<RectTransform>();
        label = go->AddComponent<Label>();
        auto* provider = go->AddComponent<Provider>();
        provider->id.ID = id;
        return provider;
    }

    // Declared first, so the engine exists before the constructor body creates objects and
    // outlives the controller and the sheet folder.
    Engine engine;
    test::SheetFolder content;
    std::unique_ptr<MLSController> controller;
    Text* label = nullptr;
};

TEST_F(MlsProviderTest, TheLabelShowsTheFormatWithTheTextOnceInitialised) {
    struct Case {
        const char* format;
        const char* id;
        const char* shown;
    } cases[] = {
        {"{0}", "Score", "得分"},
        {"本关{0}：10", "Score", "本关得分：10"},
        {"没有占位", "Score", "没有占位"},  // no placeholder: the format as it is
        {"{0}", "Missing", "ID-Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Providers of earlier cases stay alive in the same engine; only the newest label is
        // compared.
        auto* provider = Make<TextMlsProvider, Text>(c.id);
        provider->format = c.format;
        EXPECT_EQ(label->GetText(), "");
        engine.Step(1.0 / 60);
        EXPECT_TRUE(provider->IsInitialized());
        EXPECT_EQ(label->GetText(), c.shown);
    }
}

TEST_F(MlsProviderTest, SetTextFormatBeforeInitialisationOnlyChangesTheFormatAfterItShowsAtOnce) {
    auto* provider = Make<TextMlsProvider, Text>("Score");
    provider->SetTextFormat("[{0}]");
    EXPECT_EQ(provider->format, "[{0}]");
    // The plain string format takes the new value at once, while the optional Format stays empty
    // until the provider is initialised.
    EXPECT_FALSE(provider->Format.has_value());
    EXPECT_EQ(label->GetText(), "");
    engine.Step(1.0 / 60);
    EXPECT_EQ(label->GetText(), "[得分]");

    provider->SetTextFormat("{0}!");
    EXPECT_EQ(label->GetText(), "得分!");  // no frame needed
    EXPECT_EQ(provider->Format->Value(), "{0}!");
}

TEST_F(MlsProviderTest, SetTextIdShowsTheNewTextAtOnce) {
    auto* provider = Make<TextMlsProvider, Text>("Score");
    provider->SetTextId("Title");  // before initialisation: nothing to show yet
    EXPECT_EQ(label->GetText(), "");
    engine.Step(1.0 / 60);
    EXPECT_EQ(label->GetText(), "<color=red>标题</color>");
    provider->SetTextId("Score");
    EXPECT_EQ(label->GetText(), "得分");
}

TEST_F(MlsProviderTest, RichTextProviderDrivesARichLabel) {
    auto* provider = Make<RichTextMlsProvider, RichText>("Title");
    provider->format = "<b>{0}</b>";
    engine.Step(1.0 / 60);
    EXPECT_EQ(provider->GetLabel(), label);
    EXPECT_EQ(label->GetText(), "<b><color=red>标题</color></b>");
}

TEST_F(MlsProviderTest, AMalformedFormatIsLoggedAndShownAsItIs) {
    auto* provider = Make<TextMlsProvider, Text>("Score");
    provider->format = "{1}分";
    // Capturing has to start before the step, because the error is logged while the provider
    // initialises.
    test::LogCapture log({LogLevel::Error});
    engine.Step(1.0 / 60);
    // The provider has one text to insert, which is {0}; {1} asks for a second one, so the raw
    // format is shown.
    EXPECT_EQ(label->GetText(), "{1}分");
    EXPECT_TRUE(log.Contains("Text provider on \"Label\" (text \"Score\"): the format \"{1}分\" cannot be used"));
}

TEST_F(MlsProviderTest, AProviderWithoutItsLabelIsLoggedWithTheObject) {
    GameObject* go = GameObject::Create("Bare");
    go->AddComponent<TextMlsProvider>()->id.ID = "Score";
    test::LogCapture log({LogLevel::Error});
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains("Text provider on \"Bare\" (text \"Score\"): no Text on the object"));
    go->GetComponent<TextMlsProvider>()->UpdateText();  // harmless
}

TEST_F(MlsProviderTest, TextsGoThroughTheGameManagersShortcutWhileItIsSeated) {
    class AngledTexts : public MlsGameLink {
    public:
        std::string GetMls(const std::string& id) override { return "<" + id + ">"; }
    } link;
    // Seated before the first step, so the first text the provider shows already comes from
    // GetMls: "Score" becomes "<Score>".
    Seating seat = Seat<MlsGameLink>::Take(link);
    auto* provider = Make<TextMlsProvider, Text>("Score");
    engine.Step(1.0 / 60);
    EXPECT_EQ(label->GetText(), "<Score>");
    seat.Leave();
    // Leaving the seat is followed by an explicit UpdateText, which asks again and now gets the
    // text of the sheet.
    provider->UpdateText();
    EXPECT_EQ(label->GetText(), "得分");
}

}  // namespace
}  // namespace tx
