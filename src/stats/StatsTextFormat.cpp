/*
 * Passes a run-time list of values to a formatter that takes an initializer_list, whose length is
 * fixed at compile time. Format checks the count, then uses it as the index into a table with one
 * function per length.
 */
#include "stats/StatsTextFormat.h"

#include <array>
#include <utility>

#include "platform/core/TextFormat.h"

namespace tx {
namespace {

using Formatter = std::string (*)(std::string_view, const std::vector<std::int32_t>&);

template <std::size_t... I>
std::string FormatWith(std::string_view format, const std::vector<std::int32_t>& values, std::index_sequence<I...>) {
    // For two values this expands to {FormatArg(values[0]), FormatArg(values[1])}.
    return TextFormat::Format(format, std::initializer_list<FormatArg>{FormatArg(values[I])...});
}

template <std::size_t N>
std::string FormatN(std::string_view format, const std::vector<std::int32_t>& values) {
    return FormatWith(format, values, std::make_index_sequence<N>{});
}

template <std::size_t... N>
constexpr std::array<Formatter, sizeof...(N)> MakeTable(std::index_sequence<N...>) {
    return {&FormatN<N>...};
}

// The + 1 makes 17 entries, for 0 to 16 values, so a count of exactly kMaxValues has one too.
constexpr auto kTable = MakeTable(std::make_index_sequence<StatsTextFormat::kMaxValues + 1>{});

}  // namespace

std::string StatsTextFormat::Format(std::string_view format, const std::vector<std::int32_t>& values) {
    if (values.size() > kMaxValues)
        throw FormatError("a statistic text shows at most " + std::to_string(kMaxValues) + " values, not " +
                          std::to_string(values.size()));
    return kTable[values.size()](format, values);
}

}  // namespace tx
