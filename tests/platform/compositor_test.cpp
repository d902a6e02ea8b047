#include "platform/compositor.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>

#include "platform/font.h"
#include "platform/line_renderer.h"
#include "platform/material.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using testing_support::UITest;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

// Small screens, so that every pixel can be checked. The overlay canvas has no scaler: one unit
// is one pixel and its centre is the screen's centre.
class CompositorTest : public UITest {
 protected:
  CompositorTest() {
    Screen::SetResolution(40, 30);
    engine().RegisterSceneBuilder("Empty", [] {});
  }

  Frame Compose() { return Compositor::Current().Compose(); }

  // An image covering the pixels [x, x + w) x [y, y + h) of the screen.
  Ref<Image> ImageAt(const std::string& name, Transform& parent, int x, int y, int w, int h,
                     Color c) {
    Vec2 centre{static_cast<float>(x) + w / 2.0f - Screen::width() / 2.0f,
                static_cast<float>(y) + h / 2.0f - Screen::height() / 2.0f};
    auto img = MakeImage(name, parent, centre, {static_cast<float>(w), static_cast<float>(h)});
    img->set_color(c);
    return img;
  }

  static std::shared_ptr<Texture> Picture(int w, int h, const std::vector<Color32>& pixels) {
    auto t = Texture::Create(w, h);
    t->SetPixels32(pixels);
    return t;
  }

  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
};

// Within one step of 8-bit rounding per channel.
::testing::AssertionResult Near(Color32 got, Color want) {
  Color32 w = Color32::From(want);
  auto off = [](int a, int b) { return std::abs(a - b) > 1; };
  if (off(got.r, w.r) || off(got.g, w.g) || off(got.b, w.b) || off(got.a, w.a))
    return ::testing::AssertionFailure()
           << "got (" << +got.r << ", " << +got.g << ", " << +got.b << ", " << +got.a << "), want ("
           << +w.r << ", " << +w.g << ", " << +w.b << ", " << +w.a << ")";
  return ::testing::AssertionSuccess();
}

// `c` with alpha a over opaque black.
Color OverBlack(Color c, float a) {
  return {c.r * a, c.g * a, c.b * a, 1};
}

// Every pixel of the frame is `inside(x, y)` when that gives a colour, else the background.
void ExpectPixels(const Frame& f, const std::function<std::optional<Color>(int, int)>& inside) {
  int bad = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      std::optional<Color> want = inside(x, y);
      auto r = Near(f.At(x, y), want.value_or(Color(0, 0, 0, 1)));
      if (!r && ++bad <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << r.message();
    }
  EXPECT_EQ(bad, 0);
}

bool In(int x, int y, int x0, int y0, int w, int h) {
  return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
}

TEST_F(CompositorTest, ImagesShowColourAlphaSpriteRectangleAndRawImageUvs) {
  // A flat colour with alpha; a sprite cut from the right half of a 4 x 2 picture, tinted; a raw
  // image showing the right half of a 4 x 1 picture.
  ImageAt("Flat", canvas_->transform(), 2, 2, 6, 4, Color(1, 0.5f, 0, 0.5f));
  const Color32 R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, Wh{255, 255, 255, 128};
  auto pic = Picture(4, 2, {kBlack, kBlack, R, G, kBlack, kBlack, B, Wh});
  auto sprite = ImageAt("Sprite", canvas_->transform(), 10, 10, 8, 8, Color(1, 1, 1, 0.5f));
  sprite->set_sprite(Sprite::Create(pic, Rect(2, 0, 2, 2)));
  auto raw = MakeRect("Raw", canvas_->transform(), {10 - 20, 22 + 2 - 15}, {8, 4})
                 ->gameObject()
                 .AddComponent<RawImage>();
  raw->set_texture(Picture(4, 1, {kBlack, R, G, B}));
  raw->uvRect = {0.5f, 0, 0.5f, 1};

  ExpectPixels(Compose(), [&](int x, int y) -> std::optional<Color> {
    if (In(x, y, 2, 2, 6, 4)) return OverBlack({1, 0.5f, 0}, 0.5f);
    if (In(x, y, 10, 10, 8, 8)) {
      // Each texel covers a quarter, the picture's lower-left texel at the lower-left.
      bool right = x >= 14, top = y >= 14;
      Color32 t = top ? (right ? Wh : B) : (right ? G : R);
      Color c = t.ToColor();
      return OverBlack(c, c.a * 0.5f);
    }
    if (In(x, y, 6, 22, 8, 4)) return x < 10 ? Color(0, 1, 0) : Color(0, 0, 1);
    return std::nullopt;
  });
}

TEST_F(CompositorTest, HalfFilledImagesKeepTheHalfTheirMethodAndOriginSay) {
  using M = Image::FillMethod;
  struct Case {
    const char* name;
    M method;
    int origin;
    bool clockwise;
    // Over the 20 x 20 pixels of the image: drawn or not; none on the edge of the fill.
    std::function<std::optional<bool>(int i, int j)> drawn;
  } cases[] = {
      {"horizontal from the left", M::Horizontal, 0, true, [](int i, int) { return i < 10; }},
      {"horizontal from the right", M::Horizontal, 1, true, [](int i, int) { return i >= 10; }},
      {"vertical from the bottom", M::Vertical, 0, true, [](int, int j) { return j < 10; }},
      {"vertical from the top", M::Vertical, 1, true, [](int, int j) { return j >= 10; }},
      {"radial 90 about the lower-left, clockwise", M::Radial90, 0, true,
       [](int i, int j) -> std::optional<bool> {
         if (i == j) return std::nullopt;
         return j > i;
       }},
      {"radial 90 about the lower-left, counter-clockwise", M::Radial90, 0, false,
       [](int i, int j) -> std::optional<bool> {
         if (i == j) return std::nullopt;
         return j < i;
       }},
      {"radial 180 about the bottom, clockwise", M::Radial180, 0, true,
       [](int i, int) { return i < 10; }},
      {"radial 180 about the left, clockwise", M::Radial180, 1, true,
       [](int, int j) { return j >= 10; }},
      {"radial 360 from the bottom, clockwise", M::Radial360, 0, true,
       [](int i, int) { return i < 10; }},
      {"radial 360 from the top, clockwise", M::Radial360, 2, true,
       [](int i, int) { return i >= 10; }},
      {"radial 360 from the bottom, counter-clockwise", M::Radial360, 0, false,
       [](int i, int) { return i >= 10; }},
  };
  auto img = ImageAt("Fill", canvas_->transform(), 10, 5, 20, 20, Color::White());
  img->type = Image::Type::Filled;
  img->set_fillAmount(0.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    Frame f = Compose();
    int bad = 0;
    for (int j = 0; j < 20; ++j)
      for (int i = 0; i < 20; ++i) {
        std::optional<bool> want = c.drawn(i, j);
        if (!want) continue;
        bool white = f.At(10 + i, 5 + j) == Color32{255, 255, 255, 255};
        bool black = f.At(10 + i, 5 + j) == kBlack;
        if (*want ? !white : !black) ++bad;
      }
    EXPECT_EQ(bad, 0);
  }
}

TEST_F(CompositorTest, CanvasGroupsMultiplyTheirAlphaDownAndMasksClip) {
  auto outer = MakeRect("Outer", canvas_->transform(), {}, {40, 30});
  outer->gameObject().AddComponent<CanvasGroup>()->set_alpha(0.5f);
  auto inner = MakeRect("Inner", *outer, {}, {40, 30});
  inner->gameObject().AddComponent<CanvasGroup>()->set_alpha(0.5f);
  ImageAt("Quarter", *inner, 0, 0, 4, 4, Color::White());
  auto alone = MakeRect("Alone", *outer, {}, {40, 30});
  auto own = alone->gameObject().AddComponent<CanvasGroup>();
  own->set_alpha(0.8f);
  own->set_ignoreParentGroups(true);
  ImageAt("Own", *alone, 0, 10, 4, 4, Color::White());

  // A mask of pixels [20, 30) x [5, 15) over a larger child; the mask's own graphic is hidden.
  auto mask = ImageAt("Mask", canvas_->transform(), 20, 5, 10, 10, Color(1, 0, 0));
  mask->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
  auto child = MakeImage("Child", mask->transform(), {5, 5}, {20, 20});
  child->set_color(Color(0, 0, 1));

  ExpectPixels(Compose(), [&](int x, int y) -> std::optional<Color> {
    if (In(x, y, 0, 0, 4, 4)) return OverBlack({1, 1, 1}, 0.25f);
    if (In(x, y, 0, 10, 4, 4)) return OverBlack({1, 1, 1}, 0.8f);
    if (In(x, y, 20, 5, 10, 10)) return Color(0, 0, 1);
    return std::nullopt;
  });
  // Clipped pixels are not drawn, and touches there miss the child too.
  EXPECT_EQ(Compose().At(32, 17), kBlack);
  EXPECT_THAT(HitNames({32, 17}), testing::IsEmpty());
}

TEST_F(CompositorTest, UnmaskHolesShowWhatIsBelowAndLinesAreBands) {
  ImageAt("Below", canvas_->transform(), 0, 0, 40, 30, Color(0, 1, 0));
  auto cover = ImageAt("Cover", canvas_->transform(), 0, 0, 20, 20, Color(0, 0, 0.5f));
  // The hole's own graphic is not drawn: its rectangle is cut out of the cover.
  auto hole = MakeImage("Hole", cover->transform(), {-2, -2}, {6, 6});
  hole->set_color(Color(1, 0, 0));
  hole->gameObject().AddComponent<UIUnmask>();
  // A line from (-1.5, 1) to (1.5, 1) in the world, 0.2 wide: 2 pixels at 10 pixels per unit.
  MakeMainCamera(1.5f);
  auto line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions(std::vector<Vec3>{{-1.5f, 1, 0}, {1.5f, 1, 0}});
  line->startWidth = line->endWidth = 0.2f;
  line->startColor = line->endColor = Color(1, 1, 0);

  // Overlay canvases are in front of what the camera sees, so the line shows beside the cover.
  ExpectPixels(Compose(), [&](int x, int y) -> std::optional<Color> {
    if (In(x, y, 5, 5, 6, 6)) return Color(0, 1, 0);
    if (In(x, y, 0, 0, 20, 20)) return Color(0, 0, 0.5f);
    return Color(0, 1, 0);
  });
  canvas_->gameObject().SetActive(false);
  ExpectPixels(Compose(), [&](int x, int y) -> std::optional<Color> {
    if (In(x, y, 5, 24, 30, 2)) return Color(1, 1, 0);
    return std::nullopt;
  });
}

TEST_F(CompositorTest, OverlappingPiecesAreDrawnInTheHitTestsOrderReversed) {
  // Pixel (15, 15) lies under both pieces of every case; the one drawn there is the top hit.
  struct Case {
    const char* name;
    std::function<void(UITest&, Ref<Canvas>)> build;
    Color top;
    const char* topHit;  // none: the top piece is no UI graphic
  } cases[] = {
      {"later sibling on top",
       [](UITest& t, Ref<Canvas> c) {
         t.MakeImage("Red", c->transform(), {}, {20, 20})->set_color(Color(1, 0, 0));
         t.MakeImage("Blue", c->transform(), {}, {20, 20})->set_color(Color(0, 0, 1));
       },
       Color(0, 0, 1), "Blue"},
      {"a sorted canvas below its parent",
       [](UITest& t, Ref<Canvas> c) {
         t.MakeImage("Red", c->transform(), {}, {20, 20})->set_color(Color(1, 0, 0));
         auto low = t.MakeSortedCanvas("Low", c->transform(), -1);
         t.MakeImage("Blue", low->transform(), {}, {20, 20})->set_color(Color(0, 0, 1));
       },
       Color(1, 0, 0), "Red"},
      {"a canvas on sorting layer 1 above one of higher order on layer 0",
       [](UITest& t, Ref<Canvas> c) {
         auto high = t.MakeSortedCanvas("High", c->transform(), 10);
         t.MakeImage("Red", high->transform(), {}, {20, 20})->set_color(Color(1, 0, 0));
         auto layered = t.MakeSortedCanvas("Layered", c->transform(), -5);
         layered->set_sortingLayerID(1);
         t.MakeImage("Blue", layered->transform(), {}, {20, 20})->set_color(Color(0, 0, 1));
         // Drawn before the red one: only the layer puts it on top.
         layered->transform().SetAsFirstSibling();
       },
       Color(0, 0, 1), "Blue"},
      {"an overlay canvas above a camera canvas of higher order",
       [](UITest& t, Ref<Canvas> c) {
         auto cam = t.MakeMainCamera(1.5f);
         auto world = t.MakeCanvas("World", 10, cam);
         t.MakeImage("Red", world->transform(), {}, {20, 20})->set_color(Color(1, 0, 0));
         c->set_sortingOrder(-5);
         t.MakeImage("Blue", c->transform(), {}, {20, 20})->set_color(Color(0, 0, 1));
       },
       Color(0, 0, 1), "Blue"},
      {"a sprite renderer above a camera canvas of lower order",
       [](UITest& t, Ref<Canvas>) {
         auto cam = t.MakeMainCamera(1.5f);
         auto world = t.MakeCanvas("World", 0, cam);
         t.MakeImage("Red", world->transform(), {}, {20, 20})->set_color(Color(1, 0, 0));
         // 10 pixels per unit on a screen of 10 pixels per unit: 20 x 20 pixels at the centre.
         auto tex = Texture::Create(20, 20);
         std::vector<Color32> blue(400, Color32{0, 0, 255, 255});
         tex->SetPixels32(blue);
         auto sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
         sr->set_sprite(Sprite::Create(tex, Rect(0, 0, 20, 20), {0.5f, 0.5f}, 10));
         sr->sortingOrder = 1;
       },
       Color(0, 0, 1), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine().LoadScene("Empty");
    canvas_ = MakeCanvas("Canvas");
    c.build(*this, canvas_);
    Frame f = Compose();
    EXPECT_TRUE(Near(f.At(15, 15), c.top));
    if (c.topHit) {
      EXPECT_THAT(HitNames({15.5f, 15.5f}), testing::ElementsAre(c.topHit, testing::_));
    }
  }
}

TEST_F(CompositorTest, TextsAreDrawnWhereTheirLayoutPutsThem) {
  ASSERT_TRUE(font::Available()) << "the UI font is missing (scripts/deps.sh installs it)";
  Screen::SetResolution(200, 100);
  struct Case {
    const char* name;
    std::string text;
    Vec2 size;
    TextAnchor alignment;
  } cases[] = {
      {"English, centred", "Hello", {160, 40}, TextAnchor::MiddleCenter},
      {"Chinese, wrapped onto two lines, upper left", "你好世界", {45, 60}, TextAnchor::UpperLeft},
      {"English, lower right", "Play!", {160, 60}, TextAnchor::LowerRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine().LoadScene("Empty");
    Ref<Canvas> canvas = MakeCanvas("Canvas");
    // A rectangle centred on the screen; the text white on black.
    auto text =
        MakeRect("Text", canvas->transform(), {}, c.size)->gameObject().AddComponent<Text>();
    text->fontSize = 20;
    text->alignment = c.alignment;
    text->set_text(c.text);
    const int lines = text->lineCount();
    const Rect r{100 - c.size.x / 2, 50 - c.size.y / 2, c.size.x, c.size.y};
    Frame f = Compose();

    // Where the layout puts each line: its band and its horizontal span, by the alignment.
    auto laid = font::LayOut(c.text, 20, c.size.x);
    ASSERT_EQ(static_cast<int>(laid.size()), lines);
    const int column = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
    const float block = 20.0f * lines;
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block / 2 : r.yMin() + block;
    int ink = 0;
    std::vector<int> inkPerLine(lines, 0);
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        if (f.At(x, y).r < 64) continue;
        ++ink;
        // A pixel of slack for the rasterizer's anti-aliasing.
        const float down = top - (static_cast<float>(y) + 0.5f);
        ASSERT_TRUE(down > -1.5f && down < block + 1.5f)
            << "ink at (" << x << ", " << y << ") outside the lines";
        const int li = std::clamp(static_cast<int>(std::floor(down / 20)), 0, lines - 1);
        const float w = laid[li].width;
        const float x0 = column == 0 ? r.xMin() : column == 1 ? r.center().x - w / 2 : r.xMax() - w;
        EXPECT_TRUE(x >= x0 - 2 && x < x0 + w + 2)
            << "ink at (" << x << ", " << y << ") beside line " << li << " [" << x0 << ", "
            << x0 + w << ")";
        ++inkPerLine[li];
      }
    EXPECT_GT(ink, 20);
    for (int li = 0; li < lines; ++li)
      EXPECT_GT(inkPerLine[li], 10) << "line " << li << " is empty";

    // The text's own line boxes (its space is the screen's, moved to the rectangle's centre)
    // are the bands and spans the ink was found in.
    const auto boxes = text->LayOutIn(text->rectTransform().rect());
    ASSERT_EQ(static_cast<int>(boxes.size()), lines);
    for (int li = 0; li < lines; ++li) {
      const float w = laid[li].width;
      const float x0 = column == 0 ? r.xMin() : column == 1 ? r.center().x - w / 2 : r.xMax() - w;
      const Rect& b = boxes[li].box;
      EXPECT_NEAR(b.x + 100, x0, 1e-3) << "line " << li;
      EXPECT_NEAR(b.width, w, 1e-3) << "line " << li;
      EXPECT_NEAR(b.yMax() + 50, top - 20.0f * li, 1e-3) << "line " << li;
      EXPECT_NEAR(b.height, 20, 1e-3) << "line " << li;
    }
  }
}

// A frame can be composed without some graphics, the filter seeing the frame as drawn so far;
// the stacking order lists every graphic placed, one that draws nothing included.
TEST_F(CompositorTest, AFrameLeavesOutWhatTheFilterRefusesAndTheStackingOrderListsEveryGraphic) {
  Ref<Image> red = ImageAt("Red", canvas_->transform(), 10, 10, 10, 10, Color(1, 0, 0));
  Ref<Image> clear = ImageAt("Clear", canvas_->transform(), 12, 12, 10, 10, Color(1, 1, 1, 0));
  Ref<Image> blue = ImageAt("Blue", canvas_->transform(), 12, 12, 10, 10, Color(0, 0, 1));
  std::vector<const Graphic*> asked;
  Color32 underBlue{};
  Frame f;
  Compositor::Current().Compose(f, [&](const Graphic& g, const Frame& sofar) {
    asked.push_back(&g);
    if (&g == blue.get()) underBlue = sofar.At(15, 15);
    return &g != blue.get();
  });
  EXPECT_EQ(asked, (std::vector<const Graphic*>{red.get(), blue.get()})) << "back first";
  EXPECT_TRUE(Near(underBlue, Color(1, 0, 0))) << "the frame so far";
  EXPECT_TRUE(Near(f.At(15, 15), Color(1, 0, 0))) << "blue is left out";
  EXPECT_TRUE(Near(Compose().At(15, 15), Color(0, 0, 1)));
  EXPECT_EQ(Compositor::Current().StackOrder(),
            (std::vector<const Graphic*>{red.get(), clear.get(), blue.get()}));
}

}  // namespace
