/*
 * Drives AnalyticsFileHost through real files in a temporary folder and compares the JSON lines it
 * leaves there. Events go in through GameAnalysisManager::SendEvent, reach the host as a handler
 * of OnEventSend, and come out as one line each in the file chosen by Enable or by the
 * environment. The fixture supplies a clock that reads its own now field, so timestamps are exact
 * and a test moves time by assigning to it. The host is used through static calls, so each test
 * first selects its file or switches the host on through the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "services/AnalyticsFileHost.h"
#include "services/GameAnalysisManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Analytics = GameAnalysisManager;

// A file that cannot be opened gives an empty list, and the line break that ends the last record
// adds no extra entry. The size is therefore the number of records.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    // A null value removes the variable, which is how a test asks for the unset case.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, so it is removed again instead of
    // being set to an empty text.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Holds the pointer without copying the text, so the name must outlive the object. The tests
    // pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class AnalyticsFileHostTest : public ::testing::Test {
protected:
    AnalyticsFileHostTest() {
        // The data folder is named but not created here, which lets a test see that writing the
        // first event makes it.
        Application::SetPersistentDataPath((folder.Path() / "data").string());
        // The lambda reads now at every call, so a later change of the field shows in the next
        // timestamp.
        AnalyticsFileHost::SetClock([this] { return now; });
    }
    void SendLevelEnter(int index) {
        Analytics::SendEvent(Analytics::KEY_DOUYIN, "kq_level_enter",
                             {{"enter_lv" + std::to_string(index), std::string()}});
    }

    test::TempFolder folder;
    Engine engine;
    // A quarter of a second is added in ticks so that the fraction is visible in the output:
    // 02:05:00 becomes 02:05:00.25.
    DateTime now{DateTime(2026, 12, 23, 2, 5, 0, DateTimeKind::Utc).Ticks() + DateTime::TicksPerSecond / 4,
                 DateTimeKind::Utc};
};

TEST_F(AnalyticsFileHostTest, OffUnlessTheEnvironmentSwitchesItOn) {
    const auto file = folder.Path() / "data" / "analytics.jsonl";
    // The cast gives the null entry the same type as the literals; a bare nullptr would leave the
    // list without one common type. The value "yes" shows that not just any text switches the host
    // on.
    for (const char* value : {static_cast<const char*>(nullptr), "0", "", "yes"}) {
        SCOPED_TRACE(value ? value : "(unset)");
        ScopedEnv env("TANXUN_ANALYTICS", value);
        EXPECT_FALSE(AnalyticsFileHost::EnableFromEnvironment());
        SendLevelEnter(1);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    ScopedEnv env("TANXUN_ANALYTICS", "1");
    EXPECT_TRUE(AnalyticsFileHost::EnableFromEnvironment());
    EXPECT_EQ(AnalyticsFileHost::Path(), file.string());
    SendLevelEnter(1);
    EXPECT_EQ(Lines(file).size(), 1u) << "the data folder is made when missing";
}

TEST_F(AnalyticsFileHostTest, AppendsOneJsonLinePerEventWithAUtcTimestamp) {
    const auto file = folder.Path() / "events.jsonl";
    { std::ofstream(file) << "{\"from\":\"an earlier run\"}\n"; }
    AnalyticsFileHost::Enable(file.string());
    SendLevelEnter(12);
    // 90 seconds after 02:05:00.25 is 02:06:30.25, the time expected on the second new line.
    now = now.AddSeconds(90);
    Analytics::SendEvent(3, "bare \"quoted\" 事件");
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"from\":\"an earlier run\"}");
    EXPECT_EQ(lines[1],
              R"({"time":"2026-12-23T02:05:00.25Z","type":1,"event":"kq_level_enter","params":{"enter_lv12":""}})");
    EXPECT_EQ(lines[2], R"({"time":"2026-12-23T02:06:30.25Z","type":3,"event":"bare \"quoted\" 事件","params":null})");
}

TEST_F(AnalyticsFileHostTest, ParameterValuesKeepTheirKindAndLocalTimesBecomeUtc) {
    const AnalyticsParams params{
        {"a", nullptr}, {"b", true}, {"c", std::int64_t{-4}}, {"d", 0.5}, {"e", std::string("x")}};
    EXPECT_EQ(
        AnalyticsFileHost::FormatLine(1, "e", &params, now),
        R"({"time":"2026-12-23T02:05:00.25Z","type":1,"event":"e","params":{"a":null,"b":true,"c":-4,"d":0.5,"e":"x"}})");
    // The same instant in local time must print the same UTC text, whatever time zone the machine
    // uses.
    const DateTime local = now.ToLocalTime();
    EXPECT_EQ(AnalyticsFileHost::FormatLine(1, "e", nullptr, local),
              R"({"time":"2026-12-23T02:05:00.25Z","type":1,"event":"e","params":null})");
    // The byte FF can never occur in UTF-8. It is replaced by EF BF BD, the encoding of U+FFFD, so
    // the line stays valid text and the rest of the name survives.
    const std::string invalid = "bad \xff name";
    EXPECT_NE(AnalyticsFileHost::FormatLine(1, invalid, nullptr, now).find("bad \xEF\xBF\xBD name"), std::string::npos);
}

TEST_F(AnalyticsFileHostTest, AnUnwritableFileIsLoggedOnceAndTheGameGoesOn) {
    test::LogCapture log({LogLevel::Warning, LogLevel::Info});
    // A regular file stands where the path needs a folder, so neither the folder nor the file
    // below it can be made.
    const auto blocker = folder.Path() / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    int othersSaw = 0;
    // A second listener, added before the host, counts events to prove that a failing writer does
    // not stop delivery to others.
    Analytics::OnEventSend().Add([&](std::int32_t, const std::string&, const AnalyticsParams*) { ++othersSaw; });
    AnalyticsFileHost::Enable((blocker / "analytics.jsonl").string());
    // Three events meet the same failure, yet one warning is expected in all.
    for (int i = 0; i < 3; ++i) SendLevelEnter(i);
    EXPECT_EQ(othersSaw, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not-a-folder/analytics.jsonl"), 1);

    // A writable file later: events arrive again.
    const auto good = folder.Path() / "ok.jsonl";
    AnalyticsFileHost::Enable(good.string());
    SendLevelEnter(4);
    EXPECT_EQ(Lines(good).size(), 1u);
    // The two handlers are the counter above and the one writer of the host, although Enable ran
    // twice.
    EXPECT_EQ(GameAnalysisManager::OnEventSend().Count(), 2u) << "enabling again does not attach a second writer";
}

TEST_F(AnalyticsFileHostTest, DisableStopsWriting) {
    const auto file = folder.Path() / "events.jsonl";
    AnalyticsFileHost::Enable(file.string());
    SendLevelEnter(1);
    AnalyticsFileHost::Disable();
    SendLevelEnter(2);
    EXPECT_FALSE(AnalyticsFileHost::IsEnabled());
    EXPECT_EQ(Lines(file).size(), 1u);
}

}  // namespace
}  // namespace tx
