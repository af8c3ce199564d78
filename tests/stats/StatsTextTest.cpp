/*
 * Checks the displays that write statistics into a label through a format string, for plain and
 * rich labels alike. Make builds a label and its display, then steps one frame for the deferred
 * initialisation, which writes the first text. After that a change to a shown statistic rewrites
 * the label at once, without a frame. Several tests put a marker text in the label by hand: if it
 * survives, the display did not write.
 */
#include <functional>
#include <string>

#include "localisation/LocalisationTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "stats/StatsDisplayFixture.h"
#include "stats/StatsRichText.h"
#include "stats/StatsText.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

class StatsTextTest : public test::StatsDisplayFixture {
protected:
    // A label with a display of the given kind, configured by `setup`, initialised.
    template <class Display, class Label>
    std::pair<Display*, Label*> Make(const std::function<void(StatsTextBase&)>& setup) {
        // The object is created live rather than copied from a template. That works because the
        // display initialises on the next frame, so setup can still fill in its fields.
        GameObject* object = GameObject::Create("label");
        Label* label = object->AddComponent<Label>();
        label->SetText("before");
        Display* display = object->AddComponent<Display>();
        setup(*display);
        EXPECT_EQ(label->GetText(), "before") << "nothing is shown before the deferred initialisation";
        engine.Step(1.0 / 60);
        return {display, label};
    }
};

TEST_F(StatsTextTest, BothLabelKindsFollowTheirStatistics) {
    const auto configure = [](StatsTextBase& d) {
        // Placeholders follow the order of statsTypes: {0} is Stamina and {1} is MaxStamina. The
        // tags come back unchanged when the text is read.
        d.format = "<b>{0}</b>/{1}";
        d.statsTypes = {StatsType::Stamina, StatsType::MaxStamina};
    };
    auto [plain, plainLabel] = Make<StatsText, Text>(configure);
    auto [rich, richLabel] = Make<StatsRichText, RichText>(configure);
    // The casts give both labels one pointer type, which the braced list needs.
    for (Text* label : {static_cast<Text*>(plainLabel), static_cast<Text*>(richLabel)})
        EXPECT_EQ(label->GetText(), "<b>5</b>/5");

    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -2);
    EXPECT_EQ(plainLabel->GetText(), "<b>3</b>/5") << "updated at once, not on a later frame";
    EXPECT_EQ(richLabel->GetText(), "<b>3</b>/5");
    // The second placeholder is followed as well, not just the first.
    StatsManager::SetIntStatsValue(StatsType::MaxStamina, 8);
    EXPECT_EQ(plainLabel->GetText(), "<b>3</b>/8");
    // A statistic it does not show changes nothing.
    plainLabel->SetText("untouched");
    StatsManager::ChangeIntStatsValue(StatsType::InfinityStamina, 1);
    EXPECT_EQ(plainLabel->GetText(), "untouched");
}

TEST_F(StatsTextTest, UnconfiguredStatisticsAndCustomEntriesShowZero) {
    auto [display, label] = Make<StatsText, Text>([](StatsTextBase& d) {
        d.format = "{0}|{1}|{2}|{3:00}";
        d.statsTypes = {StatsType::Stamina, StatsType::Gift_Counter};  // Gift_Counter is not configured
        // Custom entries are numbered after the statistics, so with two of each they fill {2} and
        // {3}. The format {3:00} pads its zero to two digits.
        d.customStatsTypes = {CustomStatsType::UNKNOWN, CustomStatsType::UNKNOWN};
    });
    EXPECT_EQ(label->GetText(), "5|0|0|00");
}

TEST_F(StatsTextTest, AFormatWithTooManyPlaceholdersIsReportedAndLeavesTheLabel) {
    // Capturing starts before Make, because the first failure already happens during
    // initialisation.
    test::LogCapture log({LogLevel::Error});
    auto [display, label] = Make<StatsText, Text>([](StatsTextBase& d) {
        d.format = "{0} of {1}";
        // One statistic supplies a value for {0} and none for {1}, so formatting fails.
        d.statsTypes = {StatsType::Stamina};
    });
    EXPECT_EQ(label->GetText(), "before");
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);
    // Formatting was tried at initialisation and again after the change, yet a single report is
    // expected.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"{0} of {1}\""), 1) << "reported once, not on every change";
    EXPECT_TRUE(log.Contains("label"));
    // Mended, it works again.
    display->format = "{0}";
    display->UpdateText();
    // Stamina is 5 - 1 = 4: the change made while the format was broken is not lost.
    EXPECT_EQ(label->GetText(), "4");
}

TEST_F(StatsTextTest, TheLocalisedFormatComesFromTheStringTable) {
    auto [display, label] = Make<StatsText, Text>([](StatsTextBase& d) {
        d.formatWithMls = true;
        d.format = "{0} (unused)";
        d.mlsId.ID = "Stamina_Count";
        d.statsTypes = {StatsType::Stamina};
    });
    // No string table is loaded yet, and the display's own format is ignored because formatWithMls
    // is set.
    EXPECT_EQ(label->GetText(), "ID-Stamina_Count") << "a missing identifier shows as ID-<identifier>";
    test::SheetFolder content;
    // The first row names the language column; the second gives the identifier its text, with {0}
    // for the stamina value.
    content.Write("Assets/Localisation/S.sheet.csv", "ID,简体中文\nStamina_Count,体力 {0}\n");
    content.WriteController("\"Assets/Localisation/S.asset\"");
    auto strings = content.Load();
    ASSERT_NE(strings, nullptr);
    strings->Initialize();
    display->UpdateText();  // what a language change asks of every provider
    EXPECT_EQ(label->GetText(), "体力 5");
}

TEST_F(StatsTextTest, ADestroyedDisplayStopsFollowing) {
    // No format is given, and the default one shows the first value alone.
    auto [display, label] = Make<StatsText, Text>([](StatsTextBase& d) { d.statsTypes = {StatsType::Stamina}; });
    Object::Destroy(display);
    // Lets the destruction take effect before the statistic changes.
    engine.Step(1.0 / 60);
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);
    // Stamina is now 4, so a display still following would have replaced the 5.
    EXPECT_EQ(label->GetText(), "5");
}

TEST_F(StatsTextTest, WithoutALabelTheDisplayReportsAndStaysIdle) {
    test::LogCapture log({LogLevel::Stdout});
    auto* display = GameObject::Create("bare")->AddComponent<StatsRichText>();
    // Added before the first frame, so it is present when the display looks for its label, and it
    // must not be accepted.
    GameObject::Find("bare")->AddComponent<Text>();  // a plain label is not a rich one
    display->statsTypes = {StatsType::Stamina};
    engine.Step(1.0 / 60);
    EXPECT_FALSE(display->IsInitialized());
    EXPECT_TRUE(log.Contains("StatsRichText: bare has no label"));
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);  // nothing to update, nothing breaks
}

}  // namespace
}  // namespace tx
