#pragma once
// Tells the player what the current question asks: when a question of the level begins, its
// caption (entry n - 1 for question n) shows on the HUD for the HUD's caption time. Placed by
// the content on a level's picture; a question without an entry, or with a blank identifier,
// shows nothing. Each question's caption shows once per play of the level.
#include <cstdint>
#include <string>
#include <vector>

#include "localisation/MLSID.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace tx {

class LevelQuestionCaptions : public Component {
public:
    std::vector<MLSID> captions;  // language-sheet texts

    static void Reflect(TypeInfo<LevelQuestionCaptions>& t);

    // The caption of `question` (1-based), or "" when it has none.
    std::string CaptionOf(std::int32_t question) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnQuestionChange();

    Disposable subscription_;
    std::int32_t shownQuestion_ = 0;
};

}  // namespace tx
