/*
 * Keeps one grid cell's character, place and selection, and shows them through its image and
 * label. SetCharacter comes first, since a cell starts unavailable and OnSelect refuses it until
 * then; OnSelect and ResetCell afterwards switch the selection and the sprite.
 */
#include "minigames/lyrics/LyricsCellController.h"

#include "minigames/lyrics/LyricsGrid.h"
#include "platform/content/AssetKind.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx {

void LyricsCellController::Reflect(TypeInfo<LyricsCellController>& t) {
    t.Field("defaultCellSprite", &LyricsCellController::defaultCellSprite, AssetKind::Sprite);
}

void LyricsCellController::Awake() {
    Img();
    Label();
}

// Looked up on first use and kept, so it also works when called before Awake.
Image* LyricsCellController::Img() {
    if (!img_) img_ = Ref<Image>(GetGameObject()->GetComponent<Image>());
    return img_.Get();
}

Text* LyricsCellController::Label() {
    if (!label_) label_ = Ref<Text>(GetGameObject()->GetComponentInChildren<Text>(true));
    return label_.Get();
}

void LyricsCellController::SetCharacter(const std::string& c, std::size_t index) {
    index_ = index;
    char_ = c;
    isAvailable_ = c != LyricsGrid::kEmptyCell;
    isSelected_ = false;
    GameObject* go = GetGameObject();
    // Only the alpha changes; the object is still switched on below, which keeps its place in the
    // layout.
    if (!isAvailable_) go->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    if (Text* label = Label()) label->SetText(c);
    if (Image* img = Img(); img && !defaultCellSprite.empty()) img->SetSpriteKey(AssetKey(defaultCellSprite));
    go->SetActive(true);
}

bool LyricsCellController::OnSelect(const std::string& sprite) {
    if (!isAvailable_ || isSelected_) return false;
    if (Image* img = Img(); img && !sprite.empty()) img->SetSpriteKey(AssetKey(sprite));
    isSelected_ = true;
    return true;
}

// The character, index and availability stay, so the cell can be selected again. Without a default
// sprite the image keeps the one it shows.
void LyricsCellController::ResetCell() {
    isSelected_ = false;
    if (Image* img = Img(); img && !defaultCellSprite.empty()) img->SetSpriteKey(AssetKey(defaultCellSprite));
}

}  // namespace tx
