#pragma once
// Helpers for the stream-layer tests: an event recorder, a log capture, and finite sources.
#include <exception>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "support/LogCapture.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace tx::rxtest {

inline std::string Text(int v) { return std::to_string(v); }
inline std::string Text(std::int64_t v) { return std::to_string(v); }
inline std::string Text(const std::string& v) { return v; }
inline std::string Text(Unit) { return "U"; }
inline std::string Text(bool v) { return v ? "true" : "false"; }
template <class A, class B>
std::string Text(const std::pair<A, B>& p) {
    return "(" + Text(p.first) + "," + Text(p.second) + ")";
}
template <class A>
std::string Text(const std::vector<A>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + Text(values[i]);
    return out + "]";
}

inline std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string("E:") + e.what();
    } catch (...) {
        return "E:?";
    }
}

// Records what a subscription sees as short texts: values, "C" for completion, "E:what".
class Events {
public:
    template <class T>
    Disposable Watch(const Observable<T>& stream) {
        return stream.Subscribe([this](const T& v) { list.push_back(Text(v)); },
                                [this](std::exception_ptr e) { list.push_back(ErrorText(e)); },
                                [this] { list.push_back("C"); });
    }
    std::vector<std::string> list;
};

// Collects log lines of a level (error by default) while it exists.
struct LogCapture : test::LogCapture {
    explicit LogCapture(LogLevel level = LogLevel::Error) : test::LogCapture({level}) {}
};

// A cold stream of `values`, then completion (or the error `failWith`, when given).
template <class T>
Observable<T> Of(std::vector<T> values, const char* failWith = nullptr) {
    std::string failure = failWith ? failWith : "";
    return Observable<T>::Create([values, failure](const Observer<T>& o) {
        for (const T& v : values) o.OnNext(v);
        if (failure.empty())
            o.OnCompleted();
        else
            o.OnError(std::make_exception_ptr(std::runtime_error(failure)));
    });
}

inline Observable<int> Ints(std::initializer_list<int> values) { return Of<int>(std::vector<int>(values)); }

using Lines = std::vector<std::string>;

}  // namespace tx::rxtest
