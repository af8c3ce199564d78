#pragma once
// The JSON text of each kind of saved value:
//   on/off  true / false          integer  42            float  1.0, 0.25 (always a decimal)
//   text    "quoted"              date-time "2026-12-23T10:05:00+08:00" (see DateTime)
//   lists   [1,2,3] / ["a","b"]
// FromJson raises SaveValueError for text that is not JSON of the asked type.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace tx {

class SaveValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveValueCodec {
public:
    static std::string ToJson(bool value);
    static std::string ToJson(int value);
    static std::string ToJson(std::int64_t value);
    static std::string ToJson(float value);
    static std::string ToJson(double value);
    static std::string ToJson(const DateTime& value);
    static std::string ToJson(const std::string& value);
    static std::string ToJson(const char* value) { return ToJson(std::string(value)); }
    static std::string ToJson(const std::vector<int>& value);
    static std::string ToJson(const std::vector<std::string>& value);

    template <class T>
    static T FromJson(std::string_view json);

    // The name of a value type in messages ("integer", "date-time" ...).
    template <class T>
    static const char* TypeName();
};

}  // namespace tx
