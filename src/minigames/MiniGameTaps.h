#pragma once
// Taps as the mini-games read them: the first tap of any of several buttons counts, the rest
// of that presentation counts nothing (a second tap, a tap on another choice).
#include <cstddef>
#include <vector>

#include "platform/rx/Observable.h"

namespace tx {

class Button;

class MiniGameTaps {
public:
    // The index (into `buttons`) of the first of them tapped, then completion. Null entries
    // and buttons that are gone never count.
    static Observable<std::size_t> FirstOf(const std::vector<Button*>& buttons);
};

}  // namespace tx
