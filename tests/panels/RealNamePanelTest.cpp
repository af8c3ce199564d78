// The real-name panel: the verdicts on names and identity numbers, what the panel shows for
// each, the saved flag, opening by itself when the configuration asks for it, and the settings
// panel's entry to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "localisation/MLSController.h"
#include "panels/PanelTestStage.h"
#include "panels/RealNameButton.h"
#include "panels/RealNamePanelScript.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using test::PanelStage;

// The verdict tests pass this date to Judge directly, while the panel tests judge by the stage's
// clock. The two must agree, since every age below is counted from this day.
const DateTime kToday(2026, 12, 23);  // the stage's clock

// The digits read as 110105, 19900307, 001 and 7: a region, the birth date, a sequence number and
// the check character. The check character depends on all the others, so a new number cannot be
// made by editing the date alone.
constexpr const char* kAdultId = "110105199003070017";        // born 1990-03-07
constexpr const char* kAdultIdX = "11010519491231002X";       // check character X
constexpr const char* kEighteenToday = "110105200812230012";  // born 2008-12-23
// Born 2008-12-24, one day after the number above. On 2026-12-23 that holder is still 17, so the
// pair pins the age limit to the exact day.
constexpr const char* kEighteenTomorrow = "110105200812240018";
constexpr const char* kMinorId = "110105201006150012";  // born 2010-06-15

// One row of the table below. The text in why is printed when the row fails, so the report says
// which rule broke.
struct VerdictCase {
    const char* name;
    const char* id;
    RealNameVerdict verdict;
    const char* why;
};

class RealNameVerdicts : public ::testing::TestWithParam<VerdictCase> {};

// Judge is called without a stage or a panel: it takes the date as an argument, and its answer is
// compared directly.
TEST_P(RealNameVerdicts, JudgeTheNameFirstThenTheNumberThenTheAge) {
    const VerdictCase& c = GetParam();
    EXPECT_EQ(RealNamePanelScript::Judge(c.name, c.id, kToday), c.verdict) << c.why;
}

using V = RealNameVerdict;
// The rows with good entries fix what is tolerated: spaces around the name, the dot in a
// transcribed name and a small x. The row with "Lin" and "123" is wrong in both fields and fixes
// the order, since the name's verdict must win. The two numbers around the eighteenth birthday
// expect Adult on the day itself and Minor one day before it.
INSTANTIATE_TEST_SUITE_P(
    Entries, RealNameVerdicts,
    ::testing::Values(VerdictCase{"林小雨", kAdultId, V::Adult, "a Chinese name and a good number"},
                      VerdictCase{" 林小雨 ", kAdultId, V::Adult, "spaces around the name do not count"},
                      VerdictCase{"阿依古丽·买买提", kAdultIdX, V::Adult, "a transcribed name, check character X"},
                      VerdictCase{"林小雨", "11010519491231002x", V::Adult, "a small x"},
                      VerdictCase{"", kAdultId, V::NameNotChinese, "no name"},
                      VerdictCase{"Lin Xiaoyu", kAdultId, V::NameNotChinese, "letters"},
                      VerdictCase{"林 小雨", kAdultId, V::NameNotChinese, "a space inside"},
                      VerdictCase{"林小雨1", kAdultId, V::NameNotChinese, "a digit"},
                      VerdictCase{"Lin", "123", V::NameNotChinese, "both wrong: the name is told first"},
                      VerdictCase{"林小雨", "", V::BadIdNumber, "no number"},
                      VerdictCase{"林小雨", "110105199003070018", V::BadIdNumber, "a wrong check character"},
                      VerdictCase{"林小雨", "11010519900307001", V::BadIdNumber, "17 characters"},
                      VerdictCase{"林小雨", "990105199003070017", V::BadIdNumber, "an unknown province"},
                      VerdictCase{"林小雨", "110105202701010010", V::BadIdNumber, "born after today"},
                      VerdictCase{"林小雨", kEighteenToday, V::Adult, "the eighteenth birthday is today"},
                      VerdictCase{"林小雨", kEighteenTomorrow, V::Minor, "eighteen tomorrow"},
                      VerdictCase{"林小雨", kMinorId, V::Minor, "sixteen"}));

class RealNamePanelTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use panel and script
    // without checking for null. The strings are loaded before the panel is placed, and a freshly
    // placed panel must be closed.
    void SetUp() override {
        strings = MLSController::FromContent(PanelStage::ContentFile(""));
        ASSERT_NE(strings, nullptr);
        strings->Initialize();
        panel = stage.Place("RealNamePanel");
        ASSERT_NE(panel, nullptr);
        script = panel->GetComponent<RealNamePanelScript>();
        ASSERT_NE(script, nullptr);
        EXPECT_FALSE(panel->ActiveSelf());
    }
    // Sends the same message the game uses and gives the panel 30 frames to appear. A failed
    // assertion leaves only this helper, not the test that called it.
    void Open() {
        PanelStage::Send(PanelMessageType::RealNamePanel);
        stage.Step(30);
        ASSERT_TRUE(panel->ActiveSelf());
    }
    // The path must exist in the shipped panel, because the found object is used without a check.
    InputField* Field(const char* path) { return PanelStage::Find(panel, path)->GetComponent<InputField>(); }
    InputField* Name() { return Field("Card/Form/NameField"); }
    InputField* Id() { return Field("Card/Form/IdField"); }
    // The message under the fields ("" while hidden).
    std::string Message() {
        GameObject* message = PanelStage::Find(panel, "Card/Form/Message");
        return message->ActiveInHierarchy() ? message->GetComponent<Text>()->GetText() : "";
    }
    // Reads the text even while it is hidden, unlike Message. Tests that care whether the result
    // is on show check Card/Result separately.
    std::string ResultText(const char* path) { return PanelStage::Find(panel, path)->GetComponent<Text>()->GetText(); }
    // Press must return true, so a button that refuses the press fails the test here. One step
    // then lets the panel act on it.
    void Submit() {
        ASSERT_TRUE(PanelStage::Find(panel, "Card/Form/Submit")->GetComponent<Button>()->Press());
        stage.Step();
    }
    // Asks the statistics, where the flag is kept, and not the panel, so it shows what later
    // scenes and the settings button will see.
    static bool Verified() { return StatsManager::GetBoolStatsValue(StatsType::RealNameVerified); }

    // Declared first, so it is built before the strings and destroyed after them. The two pointers
    // below own nothing and stay valid only as long as the placed panel.
    PanelStage stage;
    std::unique_ptr<MLSController> strings;
    GameObject* panel = nullptr;
    RealNamePanelScript* script = nullptr;
};

TEST_F(RealNamePanelTest, AFailedEntryShowsWhatIsWrongAndKeepsThePanelOpen) {
    Open();
    // Eighteen is the full length of an identity number, so nothing longer can be entered.
    EXPECT_EQ(Id()->CharacterLimit(), 18);
    EXPECT_EQ(Id()->ContentType(), InputContentType::IdentityNumber);
    EXPECT_EQ(Message(), "");
    struct Case {
        const char* name;
        const char* id;
        const char* message;
    };
    // Two names that fail, each with a good number, then a good name with a wrong check character
    // and with only ten characters.
    const Case cases[] = {
        {"Lin", kAdultId, "请输入中文姓名"},
        {"", kAdultId, "请输入中文姓名"},
        {"林小雨", "110105199003070018", "身份证号码有误，请检查后重新输入"},
        {"林小雨", "1101051990", "身份证号码有误，请检查后重新输入"},
    };
    // The panel stays open between the rows and the fields are overwritten, so each entry is
    // judged after a failed one, as when a player tries again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.id);
        Name()->SetValue(c.name);
        Id()->SetValue(c.id);
        Submit();
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(PanelStage::On(panel, "Card/Form"));
        EXPECT_FALSE(PanelStage::On(panel, "Card/Result"));
        EXPECT_FALSE(Verified());
        EXPECT_EQ(Name()->Value(), c.name) << "the entry stays to be corrected";
    }
    // An adult's result closes within two seconds. Waiting three shows that no such timer runs
    // after a failed entry.
    stage.StepSeconds(3);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(RealNamePanelTest, AnAdultIsVerifiedSavedAndThePanelClosesByItself) {
    test::LogCapture log;
    Open();
    Name()->SetValue("林小雨");
    // A wrong number goes first, so the log also holds a failure and the search for personal data
    // below covers both outcomes.
    Id()->SetValue("110105199003070018");
    Submit();
    // Only the number is set again. The name must have survived the failed try for this submit to
    // pass.
    Id()->SetValue(kAdultId);
    Submit();
    EXPECT_TRUE(Verified());
    EXPECT_TRUE(PanelStage::On(panel, "Card/Result"));
    EXPECT_FALSE(PanelStage::On(panel, "Card/Form"));
    EXPECT_EQ(ResultText("Card/Result/Title"), "认证成功");
    EXPECT_EQ(ResultText("Card/Result/Text"), "感谢您的配合，祝您游戏愉快");
    EXPECT_EQ(Name()->Value(), "") << "nothing of the entry stays behind";
    EXPECT_EQ(Id()->Value(), "");
    // After one second the result is still there and after two the panel is gone. The delay and
    // the closing itself must both fit into that second second.
    stage.StepSeconds(1.0);
    EXPECT_TRUE(panel->ActiveSelf()) << "the result shows for a moment";
    stage.StepSeconds(1.0);
    EXPECT_FALSE(panel->ActiveSelf());

    EXPECT_TRUE(log.Contains("real-name check failed: identity number"));
    EXPECT_TRUE(log.Contains("real-name check passed (adult)"));
    // The search uses only the first ten digits, so a number that was cut short in the log is
    // found as well.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text.find("林小雨"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("1101051990"), std::string::npos) << line.text;
    }
}

TEST_F(RealNamePanelTest, AMinorIsVerifiedToldOfTheLimitsAndClosesTheNoticeThemselves) {
    Open();
    Name()->SetValue("林小雨");
    Id()->SetValue(kMinorId);
    Submit();
    // The title is the same for adults and minors, so the verdict and the text below it are what
    // tell them apart.
    EXPECT_EQ(script->LastVerdict(), RealNameVerdict::Minor);
    EXPECT_TRUE(Verified());
    EXPECT_EQ(ResultText("Card/Result/Title"), "认证成功");
    EXPECT_EQ(ResultText("Card/Result/Text"), "您未满18周岁，将受到防沉迷限制");
    // Much longer than the two seconds within which an adult's result closes, so a shared timer
    // would be noticed.
    stage.StepSeconds(5);
    EXPECT_TRUE(panel->ActiveSelf()) << "the notice waits to be read";
    ASSERT_TRUE(PanelStage::Find(panel, "Card/Result/Confirm")->GetComponent<Button>()->Press());
    stage.Step(30);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(RealNamePanelTest, OpeningAgainShowsAnEmptyForm) {
    Open();
    Name()->SetValue("林小雨");
    Id()->SetValue("123");
    Submit();
    // The panel is closed while it shows an error and holds an entry. The next opening must clear
    // both fields and the message.
    ASSERT_TRUE(PanelStage::Find(panel, "Card/CloseButton")->GetComponent<Button>()->Press());
    stage.Step(30);
    EXPECT_FALSE(panel->ActiveSelf());
    Open();
    EXPECT_EQ(Name()->Value(), "");
    EXPECT_EQ(Id()->Value(), "");
    EXPECT_EQ(Message(), "");

    // An adult's result closing by itself does not close a later opening.
    Name()->SetValue("林小雨");
    Id()->SetValue(kAdultId);
    Submit();
    // The panel is opened again half a second into the result. The 1.5 seconds after that reach
    // the two seconds at which the first timer would have closed the panel, so a timer left
    // running would fail the test.
    stage.StepSeconds(0.5);
    PanelStage::Send(PanelMessageType::RealNamePanel);
    stage.StepSeconds(1.5);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(PanelStage::On(panel, "Card/Form"));
}

// Sends the scene event by hand instead of loading scenes, so the configuration, the flag and the
// scene name can be varied freely.
TEST_F(RealNamePanelTest, OpensByItselfOnTheSelectionSceneOnlyWhenAskedAndNotVerified) {
    auto sceneInstantiated = [](const std::string& scene) {
        EventMessage m;
        m.messageType = EventMessageType::BaseEventType;
        m.eventType = BaseEventType::SceneInstantiated;
        m.passingString = scene;
        MessageBroker::Default().Publish(m);
    };
    struct Case {
        const char* name;
        bool need;
        bool verified;
        const char* scene;
        bool opens;
    };
    // The order of the rows matters. The first three must not use up the one automatic opening,
    // the fourth uses it, and the fifth repeats the same conditions and expects nothing.
    const Case cases[] = {
        {"not asked for", false, false, "LevelSelectionScene", false},
        {"already verified", true, true, "LevelSelectionScene", false},
        {"another scene", true, false, "Level", false},
        {"asked for and not verified", true, false, "LevelSelectionScene", true},
        {"only once in a run", true, false, "LevelSelectionScene", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.config->NeedRealNameVerify = c.need;
        // Written in every row, because the statistic keeps its value from the row before.
        StatsManager::SetBoolStatsValue(StatsType::RealNameVerified, c.verified);
        sceneInstantiated(c.scene);
        stage.Step(30);
        EXPECT_EQ(panel->ActiveSelf(), c.opens);
        // Puts the panel away before the next row. Otherwise the last row would find it still open
        // and could not tell that from a second opening.
        if (panel->ActiveSelf()) {
            PanelStage::Send(PanelMessageType::RealNamePanel, 0, true);
            stage.Step(30);
        }
    }
}

// Both panels stand on one stage, so the settings button and the real-name panel work together
// through messages and the saved flag.
TEST_F(RealNamePanelTest, TheSettingsButtonOpensThePanelUntilVerified) {
    GameObject* settings = stage.Place("SettingPanel");
    ASSERT_NE(settings, nullptr);
    PanelStage::Send(PanelMessageType::SettingPanel);
    stage.Step(30);
    GameObject* entry = PanelStage::Find(settings, "Card/RealNameButton");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetComponent<RealNameButton>(), nullptr);
    const Text* label = PanelStage::Find(settings, "Card/RealNameButton/Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "实名认证");
    ASSERT_TRUE(entry->GetComponent<Button>()->Press());
    stage.Step(30);
    EXPECT_TRUE(panel->ActiveSelf());

    Name()->SetValue("林小雨");
    Id()->SetValue(kAdultId);
    Submit();
    // The label was fetched before the entry and the settings panel was not opened again, so it
    // must have followed the change of the flag while open.
    EXPECT_EQ(label->GetText(), "已认证");
    EXPECT_FALSE(entry->GetComponent<Button>()->Press()) << "nothing more to do there";
}

}  // namespace
}  // namespace tx
