#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class Image;
class RectTransform;

// How a card's stars look (reference pixels).
struct StarsLook {
  int rowLength = 5;  // filled stars and empty slots in each row
  float starSize = 24.0f;
  float spacing = 5.0f;
  float singleStarSize = 34.0f;
  Color filled{1.0f, 0.82f, 0.2f, 1.0f};
  Color empty{1.0f, 1.0f, 1.0f, 0.3f};
  Color yellow{1.0f, 0.82f, 0.2f, 1.0f};
  Color red{1.0f, 0.3f, 0.25f, 1.0f};
  Color frame{1.0f, 1.0f, 1.0f, 0.9f};
};

// An ability's level on a level-up card: a row of filled stars over a row of empty slots of the same
// length (a squad ability's next level), or a single star in a frame: yellow for a base class
// ability, red for a follow-up and for a squad ability's last level.
class StarsUI : public Behaviour {
 public:
  // The level shown as the single red star.
  static constexpr int kLastLevel = 6;

  // The stars as a band across the top of `parent`, `top` reference pixels down.
  static StarsUI* Create(RectTransform* parent, float top, const StarsLook& look);

  void SetActiveStars(int level);
  void SetActiveUnitStars(bool isUpAbility);

  // What is shown.
  int FullStarsShown() const;
  int EmptyStarsShown() const;
  bool IsYellowStarShown() const;
  bool IsRedStarShown() const;
  bool IsFrameShown() const;

 private:
  static void Show(const Ref<Image>& image, bool shown);
  static bool IsShown(const Ref<Image>& image);

  Ref<Image> _yellowStar;
  Ref<Image> _redStar;
  Ref<Image> _emptyStar;
  std::vector<Ref<Image>> _fullStars;
  std::vector<Ref<Image>> _emptyStars;
};
