/*
 * Runs one blocking libcurl transfer per Fetch call and turns its outcome into a return or an
 * exception. libcurl calls OnWrite with body data and OnProgress at intervals; both reach the
 * caller's sink and cancel flag through a Transfer on Fetch's stack. FetchAll is Fetch with a sink
 * that collects the body up to a limit.
 */
#include "platform/assets/UrlFetcher.h"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tx {
namespace {

struct Transfer {
    const UrlFetcher::Sink* sink;
    const std::atomic<bool>* cancel;
    std::exception_ptr sinkError;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // An exception must not unwind through libcurl's C code, so it is parked in the Transfer and
    // thrown again by Fetch.
    try {
        (*transfer->sink)(std::span(reinterpret_cast<const std::uint8_t*>(data), bytes));
    } catch (...) {
        transfer->sinkError = std::current_exception();
        return 0;  // makes libcurl stop with a write error
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // A nonzero result makes libcurl abort, which Fetch reports as "cancelled". Relaxed order is
    // enough, as no other data is read on the strength of the flag.
    return transfer->cancel && transfer->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

void UrlFetcher::GlobalInit() {
    static std::once_flag once;
    // Fetch comes here each time, possibly from several workers at once; call_once makes
    // latecomers wait until the set-up is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void UrlFetcher::Fetch(const std::string& url, const Sink& sink, const std::atomic<bool>* cancel) {
    GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw std::runtime_error("cannot start a transfer (libcurl)");
    Transfer transfer{&sink, cancel, nullptr};
    char errorText[CURL_ERROR_SIZE] = {0};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a redirect cannot lead to a local file, though the first URL
    // may name one.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals, which do not mix with transfers on several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A status of 400 or more fails the transfer, so an error page does not reach the sink as if
    // it were the body.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);  // less than a byte a second…
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 30L);  // …for half a minute: give up
    curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default; without this OnProgress would not run and `cancel` would
    // have no effect.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode result = curl_easy_perform(h);
    // Comes before the result checks, since libcurl knows a throwing sink only as a write error.
    if (transfer.sinkError) std::rethrow_exception(transfer.sinkError);
    if (result == CURLE_ABORTED_BY_CALLBACK) throw std::runtime_error("cancelled");
    if (result != CURLE_OK) {
        std::string reason = errorText[0] ? errorText : curl_easy_strerror(result);
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        // The number is added only when the text lacks it, so a 404 is not named twice.
        if (status >= 400 && reason.find(std::to_string(status)) == std::string::npos)
            reason += " (HTTP " + std::to_string(status) + ")";
        throw std::runtime_error(reason);
    }
}

std::vector<std::uint8_t> UrlFetcher::FetchAll(const std::string& url, std::size_t maxBytes,
                                               const std::atomic<bool>* cancel) {
    std::vector<std::uint8_t> body;
    Fetch(
        url,
        [&](std::span<const std::uint8_t> piece) {
            // The body never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 10
            // and 8 bytes held, a piece of 2 fits and one of 3 is refused.
            if (piece.size() > maxBytes - body.size())
                throw std::runtime_error("larger than " + std::to_string(maxBytes) + " bytes");
            body.insert(body.end(), piece.begin(), piece.end());
        },
        cancel);
    return body;
}

}  // namespace tx
