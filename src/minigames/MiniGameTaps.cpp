/*
 * Merges the clicks of several buttons into one stream that ends with the first tap.
 */
#include "minigames/MiniGameTaps.h"

#include "platform/ui/Button.h"

namespace tx {

Observable<std::size_t> MiniGameTaps::FirstOf(const std::vector<Button*>& buttons) {
    std::vector<Observable<std::size_t>> taps;
    // The index is captured before nulls are skipped, so {null, A} reports A as 1.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (Button* button = buttons[i])
            taps.push_back(button->OnClickAsObservable().Select([i](const Unit&) { return i; }));
    if (taps.empty()) return Observable<std::size_t>::Never();
    return Observable<std::size_t>::Merge(std::move(taps)).First();
}

}  // namespace tx
