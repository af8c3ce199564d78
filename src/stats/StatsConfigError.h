#pragma once
// A statistics table that cannot be used: "<file>: <field>: <what is wrong>".
#include <stdexcept>

namespace tx {

class StatsConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tx
