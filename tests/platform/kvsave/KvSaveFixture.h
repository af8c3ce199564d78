/*
 * Gives a save-store test its own folder on disk, settings that point into it, and a record of
 * what was logged. SetUp and TearDown bracket the test body: the folder starts empty and is
 * removed afterwards, and in between a listener appends log lines to logs_. Tests plant and
 * inspect raw bytes through the static helpers, name files through File, and ask Logged about the
 * recorded lines.
 */
#pragma once
// A scratch folder per test, settings pointing into it, and a log recorder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/crypto/Bytes.h"
#include "platform/kvsave/KvSave.h"

namespace tx::test {

class KvSaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite name and test name together keep parallel runs and different tests out
        // of each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tanxun-kvsave-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        settings_.folder = folder_;
        settings_.fileName = "save.dat";
        settings_.password = "探寻";
        // The lambda holds this and writes to logs_, so the listener must be gone before the
        // fixture is; TearDown removes it first.
        listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            logs_.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener_);
        // With an error_code, a failed removal is reported in ec instead of being thrown out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path File(const std::string& suffix = "") const { return folder_ / (settings_.fileName + suffix); }

    // A file that cannot be opened yields no bytes, the same as an empty one.
    static Bytes ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::filesystem::path& path, ByteView bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Names of the files in the scratch folder, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    bool Logged(LogLevel level, const std::string& part) const {
        for (const auto& [lineLevel, text] : logs_) {
            if (lineLevel == level && text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // A fixed moment for the names of moved-aside files: 2024-03-05 06:07:08 UTC.
    static std::chrono::system_clock::time_point FixedTime() {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1709618828));
    }

    std::filesystem::path folder_;
    KvSaveSettings settings_;
    std::vector<std::pair<LogLevel, std::string>> logs_;
    std::uint64_t listener_ = 0;
};

}  // namespace tx::test
