// The screen check on small code-built screens, each planting one kind of fault beside cases
// that must pass.
#include "support/screen_check.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "interaction/drag_item.h"
#include "platform/json.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

namespace {

using namespace engine;
using testing::ElementsAreArray;
using testing_support::CheckScreen;
using testing_support::ScreenFinding;
using Kind = ScreenFinding::Kind;

class ScreenCheckTest : public testing_support::UITest {
 protected:
  ScreenCheckTest() {
    canvas_ = MakeCanvas("Canvas");
    // A mid-grey backdrop, so that every colour has something to stand against.
    MakeImage("Back", canvas_->transform(), {0, 0}, {1920, 1080})->set_color({0.5f, 0.5f, 0.5f});
  }
  Ref<Text> MakeText(const std::string& name, Vec2 pos, Vec2 size, const std::string& words) {
    Ref<Text> t =
        MakeRect(name, canvas_->transform(), pos, size)->gameObject().AddComponent<Text>();
    t->set_text(words);
    t->fontSize = 40;
    t->set_color({0, 0, 0, 1});
    return t;
  }
  // The findings of one kind, as "path (detail)".
  std::vector<std::string> Found(Kind kind) {
    std::vector<std::string> out;
    for (const ScreenFinding& f : CheckScreen())
      if (f.kind == kind) out.push_back(f.path + " (" + f.detail + ")");
    return out;
  }
  // A picture of one colour, with one odd texel when asked.
  static std::shared_ptr<Sprite> Picture(Color32 fill, bool oddTexel = false) {
    auto t = Texture::Create(32, 32);
    std::vector<Color32> pixels(32 * 32, fill);
    if (oddTexel) pixels[5 * 32 + 7] = {20, 20, 20, 255};
    t->SetPixels32(pixels);
    return Sprite::Create(t, {0, 0, 32, 32});
  }

  Ref<Canvas> canvas_;
};

TEST_F(ScreenCheckTest, TextsWhoseLinesStandOutOfTheirRectangleOrTheScreen) {
  // Fits: two lines of 40 px in 100 px.
  MakeText("Fits", {-600, 300}, {400, 100}, "一二三四五六七八九十一二");
  // Wraps to three lines of 40 px in a 100 px rectangle: 20 px out at the bottom.
  MakeText("Tall", {0, 300}, {200, 100}, "一二三四五六七八九十一二三四五")->alignment =
      TextAnchor::UpperLeft;
  // One line that does not wrap, wider than its rectangle.
  Ref<Text> wide = MakeText("Wide", {-600, 0}, {200, 60}, "一二三四五六七");
  wide->horizontalOverflow = Text::HorizontalWrap::Overflow;
  wide->alignment = TextAnchor::MiddleLeft;
  // In its rectangle, but the rectangle runs off the right edge.
  MakeText("Edge", {900, -300}, {300, 60}, "一二三四五六");
  // Hidden texts are not looked at.
  MakeText("Faded", {0, -300}, {100, 40}, "一二三四五六七八九十")->set_color({0, 0, 0, 0});
  MakeText("Off", {0, -300}, {100, 40}, "一二三四五六七八九十")->gameObject().SetActive(false);
  Step();

  EXPECT_THAT(Found(Kind::TextOverflowsRect),
              ElementsAreArray({"Canvas/Tall (3 lines, 200 x 120 px laid out in a rectangle of "
                                "200 x 100 px: out by 20 px bottom)",
                                "Canvas/Wide (1 lines, 280 x 40 px laid out in a rectangle of 200 "
                                "x 60 px: out by 80 px right)"}));
  EXPECT_THAT(Found(Kind::TextOverflowsScreen),
              ElementsAreArray({"Canvas/Edge (lines at x 1710..1950, y 230..270: out by 30 px "
                                "right)"}));
}

TEST_F(ScreenCheckTest, TextsThatStandOutTooLittleFromWhatIsBehindThemOrAreHidden) {
  struct Case {
    const char* name;
    Color text;
    Color panel;  // drawn behind the text; alpha 0: the grey backdrop alone
    bool low;
  } cases[] = {
      {"WhiteOnPink", {1, 1, 1, 1}, {1, 0.85f, 0.88f, 1}, true},
      {"BlackOnWhite", {0, 0, 0, 1}, {1, 1, 1, 1}, false},
      {"WhiteOnGrey", {1, 1, 1, 1}, {0, 0, 0, 0}, false},
      {"WhiteOnLightGrey", {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}, true},
      {"BlackOnGrey", {0, 0, 0, 1}, {0, 0, 0, 0}, false},
      {"FaintBlackOnWhite", {0, 0, 0, 0.3f}, {1, 1, 1, 1}, true},
      {"WhiteOnRed", {1, 1, 1, 1}, {0.75f, 0, 0, 1}, false},
  };
  float y = 480;
  for (const Case& c : cases) {
    if (c.panel.a > 0)
      MakeImage(std::string(c.name) + "Panel", canvas_->transform(), {0, y}, {600, 100})
          ->set_color(c.panel);
    MakeText(c.name, {0, y}, {600, 60}, "一二三四五")->set_color(c.text);
    y -= 140;
  }
  // Beside them: a black text on white that a grey panel drawn in front hides, and a white text
  // on light grey drawn over a black text, which it stands out from.
  MakeImage("HiddenPanel", canvas_->transform(), {-650, 300}, {500, 100});
  MakeText("Hidden", {-650, 300}, {500, 60}, "一二三四五");
  MakeImage("Lid", canvas_->transform(), {-650, 300}, {520, 120})->set_color({0.6f, 0.6f, 0.6f});
  // Four letters, the first two under a strip.
  MakeImage("HalfPanel", canvas_->transform(), {-650, 100}, {500, 100});
  MakeText("HalfHidden", {-650, 100}, {160, 40}, "一一一一")->alignment = TextAnchor::MiddleLeft;
  MakeImage("Strip", canvas_->transform(), {-690, 100}, {80, 100})->set_color({0.6f, 0.6f, 0.6f});
  MakeImage("InkPanel", canvas_->transform(), {-650, -100}, {500, 100})
      ->set_color({0.8f, 0.8f, 0.8f});
  MakeText("Ink", {-650, -100}, {500, 60}, "黑黑黑黑黑");
  MakeText("WhiteOverInk", {-650, -100}, {500, 60}, "一二三四五")->set_color({1, 1, 1, 1});
  Step();
  std::vector<std::string> low;
  for (const ScreenFinding& f : CheckScreen())
    if (f.kind == Kind::LowContrast) low.push_back(f.path);
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (c.low) expected.push_back(std::string("Canvas/") + c.name);
  EXPECT_EQ(low, expected);
  EXPECT_THAT(Found(Kind::LowContrast),
              testing::Contains("Canvas/WhiteOnPink (1.29:1, text #FFFFFF at alpha 1.00 over a "
                                "mean of #FFD9E0)"));
  EXPECT_THAT(Found(Kind::TextHidden),
              ElementsAreArray({"Canvas/Hidden (0 % of its ink shows)",
                                "Canvas/HalfHidden (50 % of its ink shows)",
                                // The white letters drawn over the black ones hide some of them.
                                "Canvas/Ink (85 % of its ink shows)"}));
}

TEST_F(ScreenCheckTest, ImagesWhoseNamedPictureDidNotLoad) {
  LogCapture quiet;
  auto doc = Json::parse(R"({"objects": [
      {"name": "Missing", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}},
       "components": [{"type": "Image", "fields": {"sprite": {"resource": "nowhere/none"}}}]},
      {"name": "MissingRaw", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 200], "anchoredPosition": [400, 0]}},
       "components": [{"type": "RawImage", "fields": {"texture": {"resource": "nowhere/raw"}}}]},
      {"name": "Loaded", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 200], "anchoredPosition": [-400, 0]}},
       "components": [{"type": "Image", "fields": {"sprite": {"resource": "melon_cake/guorou"}}}]},
      {"name": "Plain", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 200], "anchoredPosition": [0, 300]}},
       "components": [{"type": "Image", "fields": {}}]},
      {"name": "MissingHidden", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 200], "anchoredPosition": [0, -300]}},
       "components": [{"type": "Image", "fields": {"sprite": {"resource": "nowhere/none"}, "color": [1, 1, 1, 0]}}]}]})");
  engine().BuildFromJson(doc, engine().activeScene(), &canvas_->transform(), "screen check");
  // A copy keeps what its original's data named.
  Ref<GameObject> missing = Find("Canvas/Missing");
  ASSERT_TRUE(missing);
  engine()
      .Instantiate(*missing, &canvas_->transform())
      ->GetComponent<RectTransform>()
      ->set_anchoredPosition({-400, -300});
  Step();
  EXPECT_THAT(Found(Kind::MissingPicture),
              ElementsAreArray({"Canvas/Missing (names \"nowhere/none\", which did not load)",
                                "Canvas/MissingRaw (names \"nowhere/raw\", which did not load)",
                                "Canvas/Missing(Clone) (names \"nowhere/none\", which did not "
                                "load)"}));
}

TEST_F(ScreenCheckTest, LargePlainWhiteRectanglesWhereAPictureBelongs) {
  struct Case {
    const char* name;
    Vec2 size;
    bool picture;
    Color32 fill;  // of the picture
    bool oddTexel;
    Color tint;
    const char* named;  // what the data named
    bool white;
  } cases[] = {
      // 400 x 300 is 5.8 % of the screen, 200 x 200 only 1.9 %.
      {"Blank", {400, 300}, true, {255, 255, 255, 255}, false, {1, 1, 1, 1}, "pics/blank", true},
      {"NearWhite", {400, 300}, true, {245, 248, 250, 255}, false, {1, 1, 1, 1}, "", true},
      {"Small", {200, 200}, true, {255, 255, 255, 255}, false, {1, 1, 1, 1}, "", false},
      {"Tinted", {400, 300}, true, {255, 255, 255, 255}, false, {1, 0.7f, 0.8f, 1}, "", false},
      {"Drawn", {400, 300}, true, {255, 255, 255, 255}, true, {1, 1, 1, 1}, "", false},
      {"SeeThrough", {400, 300}, true, {255, 255, 255, 100}, false, {1, 1, 1, 1}, "", false},
      {"Flat", {400, 300}, false, {}, false, {1, 1, 1, 0.9f}, "", true},
      {"FlatPink", {400, 300}, false, {}, false, {1, 0.8f, 0.85f, 1}, "", false},
  };
  float x = -760;
  for (const Case& c : cases) {
    Ref<Image> img = MakeImage(c.name, canvas_->transform(), {x, 0}, c.size);
    if (c.picture) img->set_spriteField({Picture(c.fill, c.oddTexel), c.named});
    img->set_color(c.tint);
    x += 215;
  }
  Step();
  std::vector<std::string> white, expected;
  for (const ScreenFinding& f : CheckScreen())
    if (f.kind == Kind::PlainWhite) white.push_back(f.path);
  for (const Case& c : cases)
    if (c.white) expected.push_back(std::string("Canvas/") + c.name);
  EXPECT_EQ(white, expected);
  EXPECT_THAT(
      Found(Kind::PlainWhite),
      testing::IsSupersetOf({"Canvas/Blank (400 x 300 px, 5.8 % of the screen, its picture "
                             "\"pics/blank\" is plain white)",
                             "Canvas/Flat (400 x 300 px, 5.8 % of the screen, no picture)"}));
}

TEST_F(ScreenCheckTest, TouchTargetsOffTheScreenOrUnderAnotherShownTarget) {
  auto button = [&](const std::string& name, Vec2 pos) {
    Ref<Image> img = MakeImage(name, canvas_->transform(), pos, {200, 100});
    return img->gameObject().AddComponent<Button>();
  };
  auto drag = [&](const std::string& name, Vec2 pos, bool armed) {
    Ref<Image> img = MakeImage(name, canvas_->transform(), pos, {200, 100});
    img->gameObject().AddComponent<game::DragItem>()->isActive = armed;
  };
  button("Free", {-700, 300});
  button("PastTheEdge", {-900, 0});                   // half of it left of the screen
  button("Gone", {-1500, 0});                         // wholly off: not shown
  button("Idle", {900, 0})->set_interactable(false);  // not to be touched
  button("Covered", {-300, 300});
  button("HalfCovered", {0, 300});
  button("UnderGlass", {300, 300});
  // One that takes no touches of its own over the backdrop, which lies behind it; one hidden by
  // its own group under a panel.
  Ref<Button> art = button("Art", {700, 300});
  art->GetComponent<Image>()->set_raycastTarget(false);
  Ref<Button> hidden = button("Hidden", {-300, -100});
  hidden->gameObject().AddComponent<CanvasGroup>()->set_alpha(0);
  drag("Armed", {-300, -300}, true);
  drag("Disarmed", {0, -300}, false);
  // In front: a panel over one button and the armed item, another over half a button, and an
  // unseen pane (drawn with alpha 0) over the last.
  MakeImage("Panel", canvas_->transform(), {-300, 0}, {300, 800});
  MakeImage("Strip", canvas_->transform(), {-40, 300}, {100, 200});
  MakeImage("Glass", canvas_->transform(), {300, 300}, {300, 200})->set_color({1, 1, 1, 0});
  MakeImage("Lid", canvas_->transform(), {0, -300}, {300, 200});
  Step();
  EXPECT_THAT(Found(Kind::TargetOffScreen),
              ElementsAreArray({"Canvas/PastTheEdge (x -40..160, y 490..590 on a 1920 x 1080 "
                                "screen: 20 % outside)"}));
  EXPECT_THAT(Found(Kind::TargetCovered),
              ElementsAreArray({"Canvas/Covered (5 of 5 points under \"Canvas/Panel\")",
                                "Canvas/HalfCovered (3 of 5 points under \"Canvas/Strip\")",
                                "Canvas/Armed (5 of 5 points under \"Canvas/Panel\")"}));
}

}  // namespace
