// Crash safety of the save file: writer processes are killed (SIGKILL) in the middle of
// their work, and the file must then hold exactly the content before or after the save
// that was interrupted, never a broken one and nothing older.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "KvSaveFixture.h"
#include "platform/crypto/Base64.h"
#include "platform/kvsave/KvSave.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using KvSaveCrashTest = test::KvSaveFixture;

// The writer's history: step s saves "sys" when s is odd and "data_1" when it is even, each
// table a function of s alone, of a size that changes from step to step.
std::string Filler(int step, int index, std::size_t length) {
    std::mt19937 random(static_cast<std::uint32_t>(step * 7919 + index));
    Bytes bytes(length);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return Base64::Encode(bytes);
}

TextMap SysTable(int step) {
    TextMap table{{"step", std::to_string(step)}};
    const int entries = 5 + (step * 37) % 90;
    for (int i = 0; i < entries; ++i) table["entry_" + std::to_string(i)] = Filler(step, i, 20 + (i * 13) % 100);
    return table;
}

GroupTable SlotTable(int step) {
    GroupTable table{{0, {{"step", std::to_string(step)}}}};
    const int groups = 1 + step % 6;
    for (int g = 1; g <= groups; ++g) {
        for (int i = 0; i < 4 + (step + g) % 5; ++i) table[g]["v" + std::to_string(i)] = Filler(step, 1000 * g + i, 40);
    }
    return table;
}

struct State {
    TextMap sys;
    GroupTable slot;
};

// The content of the file after steps 1..s (s >= 2).
State StateAfter(int s) {
    const int lastOdd = s % 2 == 1 ? s : s - 1;
    const int lastEven = s % 2 == 0 ? s : s - 1;
    return {SysTable(lastOdd), SlotTable(lastEven)};
}

// Reads the store as a fresh start would and returns the step it holds, failing the test
// unless the content is exactly that of the state after some step.
std::optional<int> ObservedStep(const KvSaveSettings& settings, int* recoveries) {
    KvSave save;
    const auto sys = save.Load<TextMap>("sys", {}, settings);
    const auto slot = save.Load<GroupTable>("data_1", {}, settings);
    EXPECT_TRUE(sys.file.movedAside.empty()) << "a crash left an unreadable file: " << sys.file.problem;
    if (sys.file.Recovered() && recoveries) ++*recoveries;
    if (sys.status != KvKeyStatus::Found || slot.status != KvKeyStatus::Found) {
        ADD_FAILURE() << "a key is missing after the crash";
        return std::nullopt;
    }
    const int s = std::max(std::stoi(sys.value.at("step")), std::stoi(slot.value.at(0).at("step")));
    const State expected = StateAfter(s);
    if (sys.value != expected.sys || slot.value != expected.slot) {
        ADD_FAILURE() << "the file does not hold the state after step " << s;
        return std::nullopt;
    }
    EXPECT_EQ(save.Keys(settings), (std::vector<std::string>{"sys", "data_1"}));
    return s;
}

bool SaveStep(KvSave& save, int s, const KvSaveSettings& settings) {
    return s % 2 == 1 ? static_cast<bool>(save.Save("sys", SysTable(s), settings))
                      : static_cast<bool>(save.Save("data_1", SlotTable(s), settings));
}

// Child process: saves step after step until it is killed, reporting each step on `fd`
// before it starts (+s) and after it is done (-s).
[[noreturn]] void RunWriter(const KvSaveSettings& settings, int fd) {
    KvSave save;
    const auto sys = save.Load<TextMap>("sys", {}, settings);
    const auto slot = save.Load<GroupTable>("data_1", {}, settings);
    if (sys.status != KvKeyStatus::Found || slot.status != KvKeyStatus::Found) ::_exit(3);
    int s = std::max(std::stoi(sys.value.at("step")), std::stoi(slot.value.at(0).at("step")));
    while (true) {
        ++s;
        std::int32_t started = s;
        if (::write(fd, &started, sizeof started) != sizeof started) ::_exit(4);
        if (!SaveStep(save, s, settings)) ::_exit(5);
        std::int32_t done = -s;
        if (::write(fd, &done, sizeof done) != sizeof done) ::_exit(4);
    }
}

TEST_F(KvSaveCrashTest, KilledWritersLeaveTheStateBeforeOrAfterTheirSave) {
    constexpr int kKills = 240;
    {
        KvSave save;
        ASSERT_TRUE(SaveStep(save, 1, settings_));
        ASSERT_TRUE(SaveStep(save, 2, settings_));
    }
    std::mt19937 schedule(20240305);                     // fixed seed: the same kill moments on every run
    std::uniform_int_distribution<int> pause(0, 12000);  // microseconds

    int known = 2;  // the step the file holds
    int interrupted = 0, recoveries = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(settings_, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(schedule)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        int lastStarted = 0, lastDone = 0;
        std::int32_t record = 0;
        while (::read(fds[0], &record, sizeof record) == sizeof record) {
            if (record > 0)
                lastStarted = record;
            else
                lastDone = -record;
        }
        ::close(fds[0]);

        const std::optional<int> observed = ObservedStep(settings_, &recoveries);
        ASSERT_TRUE(observed.has_value());
        if (lastStarted == 0) {
            EXPECT_EQ(*observed, known);  // killed before its first save
        } else if (lastDone == lastStarted) {
            EXPECT_EQ(*observed, lastStarted);  // killed between saves
        } else {
            ++interrupted;
            EXPECT_TRUE(*observed == lastStarted - 1 || *observed == lastStarted)
                << "holds step " << *observed << " while step " << lastStarted << " was being saved";
        }
        ASSERT_GE(*observed, known) << "an older state came back";
        known = *observed;
    }
    std::cout << "[ stats    ] " << kKills << " kills, " << known - 2 << " saves completed, " << interrupted
              << " kills in the middle of a save, " << recoveries << " recovered from a leftover file\n";
}

// One kill at each point of the exchange, made exact by the exchange observer.
TEST_F(KvSaveCrashTest, KillAtEachStepOfTheExchange) {
    const TextMap before{{"v", "before"}};
    const TextMap after{{"v", "after"}};
    struct Case {
        KvExchangeStep step;
        const char* expected;
        KvFileSource source;
    };
    const Case cases[] = {
        {KvExchangeStep::TempWritten, "before", KvFileSource::Main},
        {KvExchangeStep::OldMovedAside, "after", KvFileSource::Temp},
        {KvExchangeStep::NewInPlace, "after", KvFileSource::Main},
        {KvExchangeStep::BackupRemoved, "after", KvFileSource::Main},
        {KvExchangeStep::FolderSynced, "after", KvFileSource::Main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        for (const auto& name : Listing()) fs::remove(folder_ / name);
        {
            KvSave save;
            ASSERT_TRUE(save.Save("sys", before, settings_));
            ASSERT_TRUE(save.Save("data_1", GroupTable{{1, {{"kept", "yes"}}}}, settings_));
        }
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KvSave save;
            save.SetExchangeObserver([&](KvExchangeStep step) {
                if (step == c.step) ::raise(SIGKILL);
            });
            save.Save("sys", after, settings_);
            ::_exit(1);  // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        KvSave save;
        const auto result = save.Load<TextMap>("sys", {}, settings_);
        EXPECT_EQ(result.value, (TextMap{{"v", c.expected}}));
        EXPECT_EQ(result.file.source, c.source);
        EXPECT_EQ(save.Load<GroupTable>("data_1", {}, settings_).value, (GroupTable{{1, {{"kept", "yes"}}}}));

        // The next save tidies whatever the crash left.
        ASSERT_TRUE(save.Save("sys", TextMap{{"v", "next"}}, settings_));
        EXPECT_EQ(Listing(), (std::vector<std::string>{"save.dat"}));
    }
}

}  // namespace
}  // namespace tx
