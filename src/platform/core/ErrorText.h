#pragma once
// The message of a caught error, for log lines ("unknown error" when it is not a std::exception).
#include <exception>
#include <string>

namespace tx {

inline std::string ErrorText(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

}  // namespace tx
