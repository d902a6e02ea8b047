/*
 * Checks the two nail layers that copy a colour picture onto a nail in round stamps under a
 * dragged brush. Each test builds a layer, moves the brush point, and compares the layer's pixels
 * with a reference drawn by ReferenceStamp. A layer paints when its drag flag is up, a touch is
 * held and its finger is the open one; those two conditions live in the shared level manager. Some
 * tests call DrawContinue directly to leave touches out. Enabling a layer creates its working
 * picture and hiding it drops that picture, so a layer must be fully set up before it is
 * activated.
 */
#include "games/nail_art/nail_painters.h"

#include <gtest/gtest.h>

#include "games/nail_art/lv3_game_manager.h"
#include "platform/sound.h"
#include "support/ui_fixture.h"

namespace {

using namespace engine;
using game::Lv3GameManager;
using game::NailPainter;
using game::Tuse;
using game::Tuse2;

// Away from the origin, so a painter that forgot to subtract the layer's own position would stamp
// in the wrong place.
constexpr Vec2 kLayerCentre{500, 500};
// Blue is 200, while the coded pictures use 7, 9 or 42 there, so an untouched pixel can't be
// mistaken for a painted one.
constexpr Color32 kModel{0, 0, 200, 255};

// A colour picture whose every pixel tells where it came from.
std::shared_ptr<Texture> Coded(int w, int h, std::uint8_t tag = 7) {
  // Coordinates are stored in 8 bits and would repeat beyond 256 pixels a side. The largest
  // picture used here is 80.
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y,
                    Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag, 255});
  return t;
}

std::shared_ptr<Texture> Plain(int w, int h, Color32 c) {
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y, c);
  return t;
}

// The stamp as the disc rule states it, pixel by pixel, skipping pixels outside either picture.
void ReferenceStamp(std::vector<Color32>& out, int outW, int outH, const Texture& src, int cx,
                    int cy, int r) {
  // The range is half open, and x is cx - j, so the stamp covers cx - r + 1 to cx + r. With r = 1
  // three pixels remain: the centre, its right neighbour and the one above. With r = 0 the loops
  // don't run at all.
  for (int i = -r; i <= r - 1; ++i)
    for (int j = -r; j <= r - 1; ++j) {
      const int x = cx - j, y = cy - i;
      // Column 0 and row 0 are left out on purpose of the rule: a stamp at (0, 0) starts at pixel
      // (1, 1).
      if (x < 1 || y < 1 || i * i + j * j > r * r) continue;
      // Both sizes count, since the colour picture can be smaller or larger than the layer.
      if (x >= outW || y >= outH || x >= src.width() || y >= src.height()) continue;
      out[static_cast<std::size_t>(y) * outW + x] = src.GetPixel32(x, y);
    }
}

class NailPainterTest : public testing_support::UITest {
 protected:
  void SetUp() override {
    auto canvas = MakeCanvas("Canvas");
    auto levelGo = GameObject::Create("Lv3");
    level_ = levelGo->AddComponent<Lv3GameManager>();
    // The instance is set by hand here, and TearDown clears it so that no later test reaches this
    // test's level through it.
    Lv3GameManager::Instance = level_;
    finger_ = MakeRect("damuzhi", canvas->transform());
    other_ = MakeRect("shizhi", canvas->transform());
    brush_ = MakeRect("brush", canvas->transform(), {0, 0}, {10, 10});
    point_ = MakeRect("point", brush_->transform(), {0, 0}, {2, 2});
  }
  void TearDown() override { Lv3GameManager::Instance = nullptr; }

  // finger / "zhijiaxingzhuang" / shape / layer, the layer rectangle centred on kLayerCentre.
  template <class P>
  Ref<P> MakeLayer(int w, int h, int brushSize, Transform* finger = nullptr,
                   std::shared_ptr<Texture> model = nullptr) {
    // Each call adds a new holder under the finger, even if one is there already.
    Transform& f = finger ? *finger : finger_->transform();
    auto holder = MakeRect("zhijiaxingzhuang", f);
    auto shape = MakeRect("1", holder->transform());
    // Kept inactive until the fields are filled, because the layer reads its pictures when it is
    // enabled.
    shape->gameObject().SetActive(false);
    auto layer = MakeImage(std::is_same_v<P, Tuse2> ? "tuse2" : "tuse", shape->transform(), {},
                           {static_cast<float>(w), static_cast<float>(h)});
    // The rectangles sit at the canvas centre; move the layer so its centre is kLayerCentre.
    layer->rectTransform().set_position({kLayerCentre.x, kLayerCentre.y, 0});
    auto p = layer->gameObject().template AddComponent<P>();
    p->drawObj = Coded(w, h);
    // The default model is 8 pixels larger each way, as a model smaller than the layer is refused
    // with an error.
    p->modelTex = model ? model : Plain(w + 8, h + 8, kModel);
    p->brushSize = brushSize;
    p->bishua = Ref<GameObject>(&brush_->gameObject());
    shape->gameObject().SetActive(true);
    // The finger of the latest layer becomes the open one. A test that builds layers on two
    // fingers must set this back if it wants the first.
    level_->zhijiaTanchuTemp = Ref<GameObject>(&f.gameObject());
    return p;
  }

  // Puts the painting point over pixel (x, y) of a w x h layer.
  void BrushAt(float x, float y, int w, int h) {
    // The layer's lower left corner is its centre minus half its size. Pixel (20, 25) of a 40 x 40
    // layer is therefore at (500, 505).
    point_->set_position({kLayerCentre.x - static_cast<float>(w / 2) + x,
                          kLayerCentre.y - static_cast<float>(h / 2) + y, 0});
  }

  // Copies the pixels, since painting changes newTex in place. The layer must be enabled, or
  // newTex is null.
  std::vector<Color32> Start(const NailPainter& p) const {
    return std::vector<Color32>(p.newTex->pixels32().begin(), p.newTex->pixels32().end());
  }
  static std::vector<Color32> Now(const NailPainter& p) {
    return std::vector<Color32>(p.newTex->pixels32().begin(), p.newTex->pixels32().end());
  }

  int Strokes() { return engine().Get<SoundPlayer>().PlayCount(NailPainter::kPaintSound); }

  Ref<Lv3GameManager> level_;
  Ref<RectTransform> finger_, other_, brush_, point_;
};

TEST_F(NailPainterTest, OneStampCopiesTheDiscOfTheColourPicture) {
  const int w = 40, h = 40, r = 6;
  auto p = MakeLayer<Tuse>(w, h, r);
  auto expected = Start(*p);
  BrushAt(20, 25, w, h);
  touch_.Press({10, 10});
  // Raised only after the press, so the first painting frame is the Hold below and exactly one
  // upload and one sound are due.
  level_->isBishuaDrag = true;
  const int uploads = p->newTex->uploadCount();
  touch_.Hold();
  ReferenceStamp(expected, w, h, *p->drawObj, 20, 25, r);
  EXPECT_EQ(Now(*p), expected);
  EXPECT_EQ(p->newTex->uploadCount(), uploads + 1);
  EXPECT_EQ(Strokes(), 1);
  // The disc reaches one pixel further right and up than left and down.
  EXPECT_EQ(p->newTex->GetPixel32(26, 25), p->drawObj->GetPixel32(26, 25));
  // Around (20, 25) with r = 6 the stamp spans x 15 to 26 and y 20 to 31, so x = 14 and y = 19
  // keep the model colour.
  EXPECT_EQ(p->newTex->GetPixel32(14, 25), kModel);
  EXPECT_EQ(p->newTex->GetPixel32(20, 31), p->drawObj->GetPixel32(20, 31));
  EXPECT_EQ(p->newTex->GetPixel32(20, 19), kModel);
}

// A frame places five stamps, half a brush size apart, however far the brush moved. The layer
// keeps its last two points in currentPos and currentPos2 and overwrites them in turn, so the
// start of the line changes sides from frame to frame.
TEST_F(NailPainterTest, AFastStrokePlacesFiveStampsFromTheOlderPointEachWay) {
  const int w = 80, h = 80, r = 6, half = 3;
  auto p = MakeLayer<Tuse>(w, h, r);
  auto expected = Start(*p);
  BrushAt(10, 30, w, h);
  touch_.Press({5, 5});
  level_->isBishuaDrag = true;
  touch_.Hold();
  ReferenceStamp(expected, w, h, *p->drawObj, 10, 30, r);
  // The new point goes to currentPos2; stamps walk from currentPos (10, 30) toward it.
  BrushAt(60, 30, w, h);
  touch_.Hold();
  // The centres are x = 10, 13, 16, 19 and 22. The last one reaches 28, so pixel 45 and the
  // brush's own place at 60 stay unpainted.
  for (int i = 0; i < 5; ++i)
    ReferenceStamp(expected, w, h, *p->drawObj, 10 + i * half, 30, r);
  EXPECT_EQ(Now(*p), expected);
  EXPECT_EQ(p->newTex->GetPixel32(45, 30), kModel) << "a fast stroke leaves a gap";
  // Next the new point goes to currentPos, and the stamps start there, toward (60, 30).
  BrushAt(10, 60, w, h);
  touch_.Hold();
  const Vec3 from{10, 60, 0}, to{60, 30, 0};
  for (int i = 0; i < 5; ++i) {
    const Vec3 c = NailPainter::GetBetweenPoint(from, to, static_cast<float>(i * half));
    // Points on a slanted line have fractions, and the casts cut them to whole pixels. Rounding
    // instead would shift some stamps by one pixel.
    ReferenceStamp(expected, w, h, *p->drawObj, static_cast<int>(c.x), static_cast<int>(c.y), r);
  }
  EXPECT_EQ(Now(*p), expected);
  EXPECT_EQ(p->currentPos, from);
  EXPECT_EQ(p->currentPos2, to);
}

// Covers corners, centres outside the layer, and colour pictures larger, smaller and equal in
// size. At (33, 16) with r = 5 only columns 29 to 31 can be hit. A 16-pixel picture gives nothing
// at (20, 3), as the stamp starts at column 16.
TEST_F(NailPainterTest, StampsAtEveryEdgeStayInsideBothPictures) {
  struct Case {
    int drawSize;
    int cx, cy;
  };
  const int w = 32, h = 32, r = 5;
  const Case cases[] = {{48, 0, 0},   {48, 31, 31}, {48, 31, 0},  {48, 0, 31},
                        {48, 33, 16}, {16, 0, 0},   {16, 31, 31}, {16, 15, 15},
                        {16, 20, 3},  {32, 31, 31}, {32, -3, 16}, {32, 16, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "draw " << c.drawSize << " at " << c.cx << "," << c.cy);
    auto p = MakeLayer<Tuse>(w, h, r);
    auto expected = Start(*p);
    // Replaced at run time by a picture of another size.
    p->drawObj = Coded(c.drawSize, c.drawSize, 9);
    // The layer was enabled with the old picture, so the replacement is given to both fields.
    p->drawTex = p->drawObj;
    // With both points at the same place the call leaves one stamp and no line.
    p->currentPos = p->currentPos2 = {static_cast<float>(c.cx), static_cast<float>(c.cy), 0};
    p->DrawContinue({static_cast<float>(c.cx), static_cast<float>(c.cy), 0});
    ReferenceStamp(expected, w, h, *p->drawObj, c.cx, c.cy, r);
    EXPECT_EQ(Now(*p), expected);
    // Hides the whole holder, two levels above the layer, before the next case adds another under
    // the same finger.
    p->gameObject().transform().parent()->parent()->gameObject().SetActive(false);
  }
}

TEST_F(NailPainterTest, GlitterStartsClearAndSkipsFramesNearTheRightAndTopEdges) {
  const int w = 32, h = 32, r = 4;
  auto p = MakeLayer<Tuse2>(w, h, r);
  // The glitter lies over the polish, so its working picture has to begin fully transparent and
  // not with the model's pixels.
  for (const Color32& c : p->newTex->pixels32())
    ASSERT_EQ(c.a, 0);
  auto expected = Start(*p);
  BrushAt(28, 28, w, h);
  touch_.Press({5, 5});
  level_->isLiangfenshuaDrag = true;
  // With a brush size of 4, 29 + 4 goes past the size of 32 and the frame is skipped. 28 + 4 just
  // reaches it, and that place paints further down.
  for (Vec2 at : {Vec2{29, 10}, Vec2{10, 29}}) {
    BrushAt(at.x, at.y, w, h);
    touch_.Hold();
    EXPECT_EQ(Now(*p), expected) << at.x << "," << at.y;
  }
  // A skipped frame must not sound like a stroke either.
  EXPECT_EQ(Strokes(), 0);
  BrushAt(28, 28, w, h);
  touch_.Hold();
  ReferenceStamp(expected, w, h, *p->drawObj, 28, 28, r);
  EXPECT_EQ(Now(*p), expected);
  // The polish flag does not move the glitter layer.
  level_->isLiangfenshuaDrag = false;
  level_->isBishuaDrag = true;
  BrushAt(10, 10, w, h);
  touch_.Hold();
  EXPECT_EQ(Now(*p), expected);
}

TEST_F(NailPainterTest, NothingPaintsWithoutTheBrushDraggedOrOnAnotherFinger) {
  const int w = 40, h = 40, r = 4;
  auto p = MakeLayer<Tuse>(w, h, r);
  auto mine = Start(*p);
  auto q = MakeLayer<Tuse>(w, h, r, &other_->transform());
  // Building the second layer made its finger the open one, so the first is opened again.
  level_->zhijiaTanchuTemp = Ref<GameObject>(&finger_->gameObject());
  auto theirs = Start(*q);
  touch_.Press({5, 5});
  BrushAt(10, 10, w, h);
  touch_.Hold();
  BrushAt(30, 30, w, h);
  touch_.Hold();
  EXPECT_EQ(Now(*p), mine);
  // Both points follow the brush even while nothing is painted. Without that, the first dragged
  // frame would draw a line from an old place.
  EXPECT_EQ(p->currentPos, (Vec3{30, 30, 0}));
  EXPECT_EQ(p->currentPos2, (Vec3{30, 30, 0}));
  // The brush is picked up where it rests: one stamp there, no line from the earlier point.
  level_->isBishuaDrag = true;
  touch_.Hold();
  ReferenceStamp(mine, w, h, *p->drawObj, 30, 30, r);
  EXPECT_EQ(Now(*p), mine);
  EXPECT_EQ(Now(*q), theirs) << "the layer of a finger that is not open";
}

// The working picture lives only while the layer is enabled. Clear rebuilds the starting pixels in
// place, while hiding drops picture and sprite, and showing the layer again starts afresh.
TEST_F(NailPainterTest, HidingDiscardsThePaintingAndClearRestoresTheStart) {
  const int w = 24, h = 24, r = 4;
  auto p = MakeLayer<Tuse>(w, h, r);
  auto start = Start(*p);
  EXPECT_EQ(p->image->sprite()->rect().height, h);
  p->currentPos = p->currentPos2 = {10, 10, 0};
  p->DrawContinue({10, 10, 0});
  ASSERT_NE(Now(*p), start);
  p->Clear();
  EXPECT_EQ(Now(*p), start);
  p->DrawContinue({12, 12, 0});
  GameObject& shapeGo = p->transform().parent()->gameObject();
  shapeGo.SetActive(false);
  EXPECT_EQ(p->newTex, nullptr);
  EXPECT_EQ(p->image->sprite(), nullptr);
  p->Clear();  // a layer that is not enabled: nothing to do
  shapeGo.SetActive(true);
  EXPECT_EQ(Now(*p), start);
  // A layer never enabled.
  Tuse idle;
  // This layer was made without a game object, so Clear has to return before it touches any of its
  // references.
  idle.Clear();
}

// Half of 1 is 0 in whole numbers, yet the five stamps must still move on by one pixel each, from
// x = 8 to 12. Size 0 has to leave the picture alone, also when the point moves.
TEST_F(NailPainterTest, BrushSizeOnePaintsAndZeroPaintsNothing) {
  const int w = 20, h = 20;
  auto one = MakeLayer<Tuse>(w, h, 1);
  auto expected = Start(*one);
  one->currentPos = one->currentPos2 = {8, 8, 0};
  one->DrawContinue({8, 8, 0});
  one->DrawContinue({14, 8, 0});
  ReferenceStamp(expected, w, h, *one->drawObj, 8, 8, 1);
  for (int i = 0; i < 5; ++i)
    ReferenceStamp(expected, w, h, *one->drawObj, 8 + i, 8, 1);
  EXPECT_EQ(Now(*one), expected);
  auto zero = MakeLayer<Tuse>(w, h, 0, &other_->transform());
  auto blank = Start(*zero);
  zero->DrawContinue({8, 8, 0});
  zero->DrawContinue({18, 18, 0});
  EXPECT_EQ(Now(*zero), blank);
}

TEST_F(NailPainterTest, AMissingOrSmallPictureLogsAndPaintsNothing) {
  // A 16 x 16 model can't fill a 32 x 32 layer, so no working picture is made and the error names
  // the field.
  auto small = MakeLayer<Tuse>(32, 32, 4, nullptr, Plain(16, 16, kModel));
  EXPECT_EQ(small->newTex, nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "modelTex"));
  auto shape = Ref<GameObject>(&small->transform().parent()->gameObject());
  shape->SetActive(false);
  small->drawObj = nullptr;
  // Enabling again repeats the checks, this time with no colour picture.
  shape->SetActive(true);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "drawObj"));
  touch_.Press({5, 5});
  level_->isBishuaDrag = true;
  touch_.Hold();
  // Each way into the painter is tried without a working picture: a held touch, a direct call and
  // the copy.
  small->DrawContinue({5, 5, 0});
  small->SetImageToNewTex();
  EXPECT_EQ(small->newTex, nullptr);
}

TEST_F(NailPainterTest, CopyingAnotherPictureTakesTheCommonBlockAndSwapsTheRectangles) {
  const int w = 24, h = 24;
  auto polish = MakeLayer<Tuse>(w, h, 4);
  auto glitter = MakeLayer<Tuse2>(w, h, 4, &other_->transform());
  EXPECT_EQ(polish->image->sprite()->rect().height, h);
  // The two kinds start with sprite rectangles one row apart, and a copy gives each the height the
  // other began with: 24 becomes 23 for the polish and 23 becomes 24 for the glitter.
  EXPECT_EQ(glitter->image->sprite()->rect().height, h - 1);
  auto start = Start(*polish);
  // Another finger's picture, smaller than the layer: only its block is copied.
  auto shown = Coded(10, 12, 42);
  polish->image->set_sprite(Sprite::Create(shown, Rect(0, 0, 10, 12), {0, 0}));
  polish->SetImageToNewTex();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Only the 10 x 12 block comes from the shown picture; the rest keeps the starting pixels.
      const Color32 want =
          x < 10 && y < 12 ? shown->GetPixel32(x, y) : start[static_cast<std::size_t>(y) * w + x];
      ASSERT_EQ(polish->newTex->GetPixel32(x, y), want) << x << "," << y;
    }
  // The image must end up on the layer's own picture. Otherwise later strokes would not be seen,
  // or would land on the other finger's picture.
  EXPECT_EQ(polish->image->sprite()->texture(), polish->newTex);
  EXPECT_EQ(polish->image->sprite()->rect().height, h - 1);
  // With no picture shown, the starting picture is the source.
  glitter->image->set_sprite(nullptr);
  glitter->SetImageToNewTex();
  // The glitter began transparent, so the model colour here shows that the copy took place.
  EXPECT_EQ(glitter->newTex->GetPixel32(3, 3), kModel);
  EXPECT_EQ(glitter->image->sprite()->rect().height, h);
}

}  // namespace
