/*
 * Checks which addresses are passed on to the system's opener and which are refused with an error
 * in the log. The fixture replaces the launcher with one that records its arguments and listens to
 * the log, so no browser starts and both outcomes can be counted. Tests that loop over addresses
 * clear the matching record before each one, because the counts are per address.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AddressOpener.h"

namespace tx {
namespace {

// Stands in for the outside world: calls holds one argument list per launch, and succeed set to
// false makes the next launches fail with an error text.
struct Launches {
    std::vector<std::vector<std::string>> calls;
    bool succeed = true;
};

class AddressOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddressOpener::SetLauncherForTesting([this](const std::vector<std::string>& argv, std::string& error) {
            launches.calls.push_back(argv);
            if (!launches.succeed) error = "cannot start xdg-open: No such file or directory";
            return launches.succeed;
        });
        // The listener keeps error lines only, so messages of other levels don't disturb the
        // counts.
        listener = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override { Log::RemoveListener(listener); }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine engine;
    Launches launches;
    std::vector<std::string> errors;
    std::uint64_t listener = 0;
};

TEST_F(AddressOpenerTest, AcceptsWebAddressesAndPassesThemAsOneArgument) {
    const char* accepted[] = {
        "https://example.com",
        "http://example.com/",
        "HTTPS://Example.com/path?q=1&r=a+b#frag",
        "https://example.com:8443/a/b;c=d",
        "https://user@example.com/",
        "https://[2001:db8::1]/x",
        "https://example.com/%E6%8E%A2%E5%AF%BB",
        "https://example.com/it's(ok)!*~",
    };
    for (const char* url : accepted) {
        launches.calls.clear();
        EXPECT_TRUE(AddressOpener::Open(url)) << url;
        ASSERT_EQ(launches.calls.size(), 1u) << url;
        // The address has to arrive unchanged as a single argument, even with characters such as &
        // ; ( ) and ' that a shell would interpret.
        EXPECT_EQ(launches.calls[0], (std::vector<std::string>{"xdg-open", url}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AddressOpenerTest, RefusesEverythingElseNamingTheAddress) {
    // These are std::string because one address contains a zero byte: 20 characters, the zero and
    // the x give the length 22, while a C string would end at the zero.
    const std::string refused[] = {
        "",
        "example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "mailto:someone@example.com",
        "-https://example.com",
        "https://",
        "https:///path",
        "https://user@/path",
        "https://example.com/a b",
        "https://example.com/\tx",
        "https://example.com/\nx",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        "https://example.com/\"quoted\"",
        "https://example.com/`id`",
        "https://example.com/a\\b",
        "https://example.com/<x>",
        "https://example.com/a|b",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://example.com/探寻",
        " https://example.com",
    };
    for (const std::string& url : refused) {
        errors.clear();
        EXPECT_FALSE(AddressOpener::Open(url)) << url;
        ASSERT_EQ(errors.size(), 1u) << url;
        EXPECT_NE(errors[0].find("address not opened"), std::string::npos) << errors[0];
        EXPECT_FALSE(AddressOpener::Check(url).empty()) << url;
    }
    // Checked once after the loop, since calls is not cleared there: a single launch for any
    // refused address would show up.
    EXPECT_TRUE(launches.calls.empty());
    // Control characters are shown escaped, never written raw into the log.
    errors.clear();
    AddressOpener::Open("https://example.com/\nx");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("https://example.com/\\x0Ax"), std::string::npos) << errors[0];
}

TEST_F(AddressOpenerTest, LauncherFailureIsReportedNotSwallowed) {
    launches.succeed = false;
    EXPECT_FALSE(AddressOpener::Open("https://example.com"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("https://example.com"), std::string::npos);
    EXPECT_NE(errors[0].find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace tx
