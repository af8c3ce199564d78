// Opening an address from a node: web addresses reach the launcher as one argument, anything
// else is refused with a log line; either way the node goes on at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestStage.h"
#include "../../support/LogCapture.h"
#include "nodes/actions/OpenUrlAction.h"
#include "platform/device/AddressOpener.h"

namespace tx {
namespace {

class OpenUrlActionTest : public test::ActionTestStage {
protected:
    OpenUrlActionTest() {
        AddressOpener::SetLauncherForTesting([this](const std::vector<std::string>& argv, std::string&) {
            launches.push_back(argv);
            return true;
        });
        action = Add<OpenUrlAction>();
    }

    std::vector<std::vector<std::string>> launches;
    OpenUrlAction* action = nullptr;
};

TEST_F(OpenUrlActionTest, AWebAddressIsHandedOverAsOneArgument) {
    action->URL = "https://example.com/help?topic=a&b=c;d";
    EXPECT_TRUE(Start(action).Completed());
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", "https://example.com/help?topic=a&b=c;d"}));
}

TEST_F(OpenUrlActionTest, OtherAddressesAreRefusedAndLogged) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://example.com/\n--help",
        "https://example.com/a b",
        "https://example.com/$(reboot)\"",
        "--version",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        test::LogCapture log({LogLevel::Error});
        action->URL = url;
        EXPECT_TRUE(Start(action).Completed()) << "a refused address does not hold the node";
        EXPECT_TRUE(log.Contains("address not opened"));
    }
    EXPECT_TRUE(launches.empty());
}

}  // namespace
}  // namespace tx
