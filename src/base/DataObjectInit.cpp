/*
 * Wraps the subclass's Init() so that a failure is logged under the asset's name and then rethrown
 * unchanged, leaving the loader to handle it.
 */
#include "base/DataObjectInit.h"

#include <exception>

#include "platform/core/Log.h"

namespace tx {

void DataObjectInit::OnLoadToMemory() {
    try {
        Init();
    } catch (const std::exception& e) {
        Log::Error("data asset \"" + Name() + "\" failed to initialise");
        Log::Error(e.what());
        throw;
    } catch (...) {
        Log::Error("data asset \"" + Name() + "\" failed to initialise");
        Log::Error("unknown error");
        throw;
    }
}

}  // namespace tx
