#pragma once
#include <cstdint>

namespace tx {

// The persistent root a template is placed under.
enum class TemplateRootType : std::int32_t {
    UNKNOWN = 0,
    Scene = 1,    // GameRoot
    GameUi = 2,   // GameUiRoot
    PanelUi = 3,  // PanelUiRoot
    Mask = 4,     // MaskRoot
};

}  // namespace tx
