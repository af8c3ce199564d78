#pragma once
// The "nothing" value. A stream of Unit says only that something happened (or finished):
// "done" is one Unit followed by completion.

namespace tx {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace tx
