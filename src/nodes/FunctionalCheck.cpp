/*
 * Runs the handlers over one shared record, so a later handler can undo what an earlier one
 * passed.
 */
#include "nodes/FunctionalCheck.h"

namespace tx {

bool FunctionalCheck::Check() {
    CheckData data;
    for (const auto& handler : checkFunc)
        if (handler) handler(data);
    return data.passed;
}

}  // namespace tx
