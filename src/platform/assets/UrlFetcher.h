#pragma once
// Fetches one URL (file://, http://, https://) with libcurl, on the calling (worker) thread.
// Redirects are followed only to http(s); connections that stall are given up after a while.
// Every failure throws std::runtime_error with the reason (the caller adds what and where).
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tx {

class UrlFetcher {
public:
    using Sink = std::function<void(std::span<const std::uint8_t>)>;

    // Hands the body to `sink` piece by piece. A sink that throws ends the transfer with its
    // error. `cancel` (may be null) ends it when raised.
    static void Fetch(const std::string& url, const Sink& sink, const std::atomic<bool>* cancel);
    // The whole body; more than `maxBytes` is an error.
    static std::vector<std::uint8_t> FetchAll(const std::string& url, std::size_t maxBytes,
                                              const std::atomic<bool>* cancel);

    // libcurl's process-wide set-up; call once on the main thread before any worker fetches.
    static void GlobalInit();
};

}  // namespace tx
