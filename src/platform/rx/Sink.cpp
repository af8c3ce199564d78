/*
 * Ends subscriptions and words their errors for the log. Dispose and Finish both end the upstream
 * first and then ask for the handlers' release, which waits while one of them is running.
 */
#include "platform/rx/Sink.h"

#include <string_view>

#include "platform/core/Log.h"

namespace tx::detail {

std::string DescribeError(std::exception_ptr error) {
    // Rethrowing a null exception_ptr is undefined, so it is answered first.
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

std::string DescribeLocation(const std::source_location& where) {
    std::string_view file = where.file_name();
    if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (file.empty()) return "an unknown place";
    return std::string(file) + ":" + std::to_string(where.line());
}

void SinkBase::Dispose() {
    if (stopped_) return;
    stopped_ = true;
    DisposeUpstream();
    RequestRelease();
}

void SinkBase::SetUpstream(Disposable upstream) {
    // A source may complete while it is still subscribing, so its Disposable can arrive after the
    // stop.
    if (stopped_) {
        upstream.Dispose();
        return;
    }
    upstream_ = std::move(upstream);
}

// Used after MarkStopped, when Dispose would return at its first check.
void SinkBase::Finish() {
    DisposeUpstream();
    RequestRelease();
}

void SinkBase::DisposeUpstream() {
    // Emptied before disposal, so a nested call finds nothing left to dispose.
    Disposable upstream = std::move(upstream_);
    upstream_ = Disposable();
    upstream.Dispose();
}

void SinkBase::HandlerFailed(const char* signal) {
    Log::Error(std::string("Stream: the ") + signal + " handler of the subscription made at " +
               DescribeLocation(where_) + " failed: " + DescribeError(std::current_exception()) +
               "; that subscription is disposed");
    // Has an effect only after a failed OnNext; terminal signals have already set stopped_ and
    // leave the clean-up to Finish.
    Dispose();
}

void SinkBase::LogUnhandledError(const std::exception_ptr& error) const {
    Log::Error("Stream: unhandled error in the subscription made at " + DescribeLocation(where_) + ": " +
               DescribeError(error));
}

}  // namespace tx::detail
