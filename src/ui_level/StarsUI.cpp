/*
 * Builds both ways of showing an ability's level, a row of stars and a single framed star, and
 * switches between them. Create makes every image once and keeps references to them; after that a
 * change of level only activates and deactivates their game objects. SetActiveStars picks the row
 * or passes the last level on to SetActiveUnitStars, and each of the two hides the other's images,
 * so they can be called in any order.
 */
#include "ui_level/StarsUI.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/GameIcons.h"

namespace {

Image* StarImage(const char* name, RectTransform* parent, Vector2 position, float size, UiSprite sprite, Color color) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta({size, size});
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // Stars take no part in raycasts, so a tap on one can reach the element beneath.
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

StarsUI* StarsUI::Create(RectTransform* parent, float top, const StarsLook& look) {
  RectTransform* rect = RectTransform::Create("Stars", parent);
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  // The band is as tall as the larger star kind, since both share it: 34 with the default look.
  const float height = std::max(look.starSize, look.singleStarSize);
  rect->SetSizeDelta({0.0f, height});
  rect->SetAnchoredPosition({0.0f, -top});
  auto* stars = rect->gameObject()->AddComponent<StarsUI>();

  // A negative row length counts as zero and leaves both rows empty.
  const int count = std::max(look.rowLength, 0);
  const float pitch = look.starSize + look.spacing;
  for (int k = 0; k < count; ++k) {
    // Centres the row on the band. With five stars of 24 and a spacing of 5 the pitch is 29, so
    // the stars sit at -58, -29, 0, 29 and 58.
    const Vector2 at{(static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * pitch, 0.0f};
    stars->_emptyStars.push_back(StarImage("EmptySlot", rect, at, look.starSize, GameIcons::StarOutline, look.empty));
  }
  // The filled row is made after the empty one, so it is drawn over it.
  for (int k = 0; k < count; ++k) {
    const Vector2 at{(static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * pitch, 0.0f};
    stars->_fullStars.push_back(StarImage("FullStar", rect, at, look.starSize, GameIcons::Star, look.filled));
  }
  stars->_yellowStar = StarImage("YellowStar", rect, {}, look.singleStarSize, GameIcons::Star, look.yellow);
  stars->_redStar = StarImage("RedStar", rect, {}, look.singleStarSize, GameIcons::Star, look.red);
  // Made after the yellow and red stars so that the outline is drawn over whichever is shown.
  stars->_emptyStar = StarImage("StarFrame", rect, {}, look.singleStarSize, GameIcons::StarOutline, look.frame);
  // New images would otherwise all show at once; level 0 leaves just the empty slots.
  stars->SetActiveStars(0);
  return stars;
}

void StarsUI::SetActiveStars(int level) {
  if (level == kLastLevel) {
    SetActiveUnitStars(true);
    return;
  }
  Show(_yellowStar, false);
  Show(_redStar, false);
  Show(_emptyStar, false);
  for (const Ref<Image>& slot : _emptyStars) Show(slot, true);
  // Level 3 shows stars 0, 1 and 2. Zero or less shows none, and a level beyond the row length
  // other than kLastLevel fills the row.
  for (std::size_t k = 0; k < _fullStars.size(); ++k) Show(_fullStars[k], static_cast<int>(k) < level);
}

void StarsUI::SetActiveUnitStars(bool isUpAbility) {
  Show(_emptyStar, true);
  Show(_redStar, isUpAbility);
  Show(_yellowStar, !isUpAbility);
  for (const Ref<Image>& star : _fullStars) Show(star, false);
  for (const Ref<Image>& slot : _emptyStars) Show(slot, false);
}

int StarsUI::FullStarsShown() const {
  return static_cast<int>(std::count_if(_fullStars.begin(), _fullStars.end(), &StarsUI::IsShown));
}

int StarsUI::EmptyStarsShown() const {
  return static_cast<int>(std::count_if(_emptyStars.begin(), _emptyStars.end(), &StarsUI::IsShown));
}

bool StarsUI::IsYellowStarShown() const { return IsShown(_yellowStar); }
bool StarsUI::IsRedStarShown() const { return IsShown(_redStar); }
bool StarsUI::IsFrameShown() const { return IsShown(_emptyStar); }

void StarsUI::Show(const Ref<Image>& image, bool shown) {
  if (Image* i = image.get()) i->gameObject()->SetActive(shown);
}

bool StarsUI::IsShown(const Ref<Image>& image) {
  const Image* i = image.get();
  // Reads the star's own active flag, so the counts hold even while a parent is inactive.
  return i && i->gameObject()->activeSelf();
}
