// The screen check: what a child could not read, see or reach on the screen as it stands now,
// each with the path of the object it is about. Run it on a settled frame of a loaded scene.
//
// It reports:
// - a shown text whose laid-out lines (one line height high, as wide as their glyphs) stand out
//   of its rectangle or of the screen by more than kSlackPixels, or whose colour, blended by its
//   alpha, has a contrast under kMinContrast (relative luminance contrast) against the mean of
//   the screen composed without it over its lines; and a shown text of whose ink (the pixels its
//   drawing changes) less than kShownInk shows on the screen, what is drawn in front hiding it;
// - a shown image whose data (scene or template) named a picture that did not load, and a shown
//   image over more than kWhiteShare of the screen that draws as a plain white rectangle, where a
//   picture belongs: no picture and a near-white colour, or a picture whose every texel shown,
//   tinted, is near white (channels at 240 of 255 at least), nearly opaque (alpha 0.85);
// - a touch target a child must touch (an interactable button, an armed and active drag item,
//   shown) that lies partly off the screen, or under another shown raycast target at one of its
//   probe points: its rectangle's centre and the centres of its four quarters.
// Shown: active and drawn by the compositor with an alpha of at least kShownTextAlpha (texts and
// images), or for touch targets shown as the tap check sees it (engine::WhyNotShown); a piece
// wholly off the screen or wholly clipped away by its masks is not shown.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ScreenFinding {
  enum class Kind {
    TextOverflowsRect,
    TextOverflowsScreen,
    LowContrast,
    TextHidden,
    MissingPicture,
    PlainWhite,
    TargetOffScreen,
    TargetCovered,
  };
  Kind kind;
  std::string path;    // the object's path from its root
  std::string detail;  // what was measured

  // "<kind>: <path>", the finding without its numbers.
  std::string Key() const;
  // The key and the numbers.
  std::string Text() const;
};

const char* KindName(ScreenFinding::Kind kind);

struct ScreenCheck {
  static constexpr double kMinContrast = 3.0;
  static constexpr double kWhiteShare = 1.0 / 50;
  static constexpr float kSlackPixels = 1.0f;
  static constexpr float kShownTextAlpha = 0.05f;
  static constexpr double kShownInk = 0.9;
};

// The findings on the screen as the loaded scenes show it now: images in the compositor's draw
// order, then texts in that order, then touch targets in hierarchy order.
std::vector<ScreenFinding> CheckScreen();

}  // namespace testing_support
