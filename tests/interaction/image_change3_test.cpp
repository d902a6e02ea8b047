/*
 * Drives ImageChange3 canvases with strokes through DisplayOriginColor and checks the resulting
 * mask, counters, events, sounds and saved files. The BrushCanvas fixture wires up a canvas with
 * its picture, mask and brushes, and each test calls Play before its first stroke. FullScan
 * replays the same strokes as an independent model, so the canvas is compared with a plain
 * per-pixel result. Later tests follow the paint outwards: to the melon steps' progress bars, into
 * the picture on a brush change, and to disk and prefs on Save.
 */
#include "interaction/image_change3.h"

#include <string>
#include <vector>

#include "core/array_tools.h"
#include "data/texture_sl.h"
#include "games/melon_cake/preparation_steps.h"
#include "interaction/drag_item.h"
#include "interaction/paint_scene.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/prefs.h"
#include "platform/sound.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kW = 64, kH = 48;
constexpr Color32 kRed{200, 0, 0, 255}, kBlue{0, 0, 200, 255};

// The reference picture: a band at the left with alpha 0 lies outside the measured area.
Color32 Reference(int x, int) {
  return {50, 60, 70, static_cast<unsigned char>(x < 8 ? 0 : 255)};
}
// Gives each pixel its own colour, so a copied or shifted picture is noticed. At 64 x 48 the
// largest values are 63 * 3 = 189 and 47 * 5 = 235, so neither byte wraps.
Color32 Photo(int x, int y) {
  return {static_cast<unsigned char>(x * 3), static_cast<unsigned char>(y * 5), 9, 255};
}

class BrushCanvas : public paint_test::PaintScene {
 protected:
  // The name is more than a label: the tests below find it again as current_typeName and as the
  // prefs key under which the colour is saved.
  Ref<ImageChange3> MakeBrushCanvas(const std::string& name, int w = kW, int h = kH) {
    Ref<Image> self = CanvasImage(name, w, h);
    Ref<ImageChange3> c = self->gameObject().AddComponent<ImageChange3>();
    c->width = w;
    c->height = h;
    c->drawRange = 6;
    c->imageCanvas = CanvasImage(name + "_picture", w, h);
    c->imageCanvas->set_sprite(SpriteOf(Picture(w, h, Photo)));
    c->imageCanvasMask = CanvasImage(name + "_mask", w, h);
    c->brushImg = CanvasImage(name + "_brush", w, h);
    c->brushImgMask = CanvasImage(name + "_brushMask", w, h);
    c->displayDef = SpriteOf(Picture(w, h, Reference));
    // The label "dup" is used twice on purpose, at indices 2 (red) and 3 (blue), so that a change
    // by name has two matches.
    for (auto [colour, label] : {std::pair{kRed, "red"}, std::pair{kBlue, "blue"},
                                 std::pair{kRed, "dup"}, std::pair{kBlue, "dup"}})
      c->brushSpriteArray.push_back(
          SpriteOf(Picture(w, h, [colour](int, int) { return colour; }), label));
    return c;
  }
  // Takes canvas pixel coordinates, which may lie outside the canvas, and turns them into the
  // screen points the canvas expects.
  static void Stroke(const Ref<ImageChange3>& c, Point a, Point b) {
    c->DisplayOriginColor(
        ScreenOf(c->width, c->height, static_cast<float>(a.x), static_cast<float>(a.y)),
        ScreenOf(c->width, c->height, static_cast<float>(b.x), static_cast<float>(b.y)));
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }
};

// A stroke as a scan of every canvas pixel would apply it, on a copy of the mask.
struct FullScan {
  std::vector<Color32> mask;
  // Both counters add up over all strokes; right2 leaves out pixels where the reference picture
  // has alpha 0.
  int right = 0, right2 = 0;
  void Stroke(Point a, Point b, int range, bool hide2Display) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (MathVector2::PointToLineDistanceSegment(Point(x, y), a, b) > range) continue;
        Color32& m = mask[static_cast<std::size_t>(y) * kW + x];
        const float alpha = m.ToColor().a;
        // A painted pixel ends at byte alpha 1, about 0.004, so by default a later stroke skips it
        // and it is counted once. With hide2Display the test is reversed: only pixels already at
        // 0.5 or below qualify.
        if (hide2Display ? alpha > 0.5f : alpha < 0.5f) continue;
        ++right;
        if (Reference(x, y).a != 0) ++right2;
        m = {255, 255, 255, 1};
      }
  }
};

TEST_F(BrushCanvas, AStrokeGivesWhatAFullScanGivesOnATableOfStrokes) {
  struct Leg {
    const char* name;
    Point a, b;
  };
  // The order matters, because the mask is kept between legs: the repeated leg must add nothing to
  // the counts by default, and the outside leg must change no pixel yet still cost one upload and
  // one sound.
  const Leg legs[] = {
      {"inside", {12, 10}, {40, 22}},
      {"across an edge", {-5, 30}, {9, 47}},
      {"zero length", {30, 30}, {30, 30}},
      {"outside", {-30, -30}, {-20, -45}},
      {"over the first again", {12, 10}, {40, 22}},
      {"corner to corner", {70, 50}, {50, 40}},
  };
  for (bool hide2Display : {false, true}) {
    SCOPED_TRACE(hide2Display ? "Hide2Display" : "default");
    Ref<ImageChange3> c = MakeBrushCanvas("Huashua");
    c->Hide2Display = hide2Display;
    c->Play();
    // The model starts from the mask as Play left it, so it has to be copied before the first
    // stroke.
    FullScan ref{c->canvasMaskTexture2D->GetPixels32()};
    const int uploads = c->canvasMaskTexture2D->uploadCount();
    int strokes = 0;
    for (const Leg& leg : legs) {
      SCOPED_TRACE(leg.name);
      Stroke(c, leg.a, leg.b);
      ++strokes;
      ref.Stroke(leg.a, leg.b, 6, hide2Display);
      ASSERT_EQ(c->canvasMaskTexture2D->GetPixels32(), ref.mask);
      EXPECT_EQ(c->rightCount, ref.right);
      EXPECT_EQ(c->rightCount2, ref.right2);
      EXPECT_FLOAT_EQ(c->completeness, static_cast<float>(ref.right) / (kW * kH));
      EXPECT_FLOAT_EQ(c->completeness2, static_cast<float>(ref.right2) / c->pointCount2);
    }
    EXPECT_EQ(c->canvasMaskTexture2D->uploadCount() - uploads, strokes);
    // The 8 transparent columns drop out: 56 * 48 = 2688 points, against 3072 for the whole
    // canvas.
    EXPECT_EQ(c->pointCount2, (kW - 8) * kH);
    // The play count runs on through both passes, so six strokes give 6 after the first and 12
    // after the second.
    EXPECT_EQ(Plays("shua"), strokes * (hide2Display ? 2 : 1));
    if (!hide2Display) {
      EXPECT_EQ(c->canvasMaskTexture2D->GetPixel32(36, 30).a, 1) << "radius 6 is inclusive";
      EXPECT_EQ(c->canvasMaskTexture2D->GetPixel32(37, 30).a, 255);
      EXPECT_GT(c->rightCount, c->rightCount2) << "the band outside the reference counts once";
    } else {
      EXPECT_EQ(c->rightCount, 0) << "a fresh mask already counts as painted";
    }
    Destroy(c->gameObject());
    Step();
  }
}

TEST_F(BrushCanvas, EveryStrokeReportsToTheMelonStepsOfTheScene) {
  Ref<ImageChange3> a = MakeBrushCanvas("A");
  Ref<ImageChange3> b = MakeBrushCanvas("B");
  a->Play();
  b->Play();
  struct Bar {
    Ref<GameObject> jdt;
    Ref<Image> fill;
    bool twoCanvases;
  };
  std::vector<Bar> bars;
  auto bar = [&](const std::string& name, bool two) {
    Ref<GameObject> jdt = GameObject::Create(name + "_jdt");
    GameObject::Create("frame", &jdt->transform());
    Ref<Image> fill = GameObject::Create("fill", &jdt->transform())->AddComponent<Image>();
    fill->set_fillAmount(0);
    bars.push_back({jdt, fill, two});
    return jdt;
  };
  // The step type cannot be deduced from a string argument, which is why the calls below name it
  // through operator().
  auto two = [&]<class S>(const std::string& name) {
    Ref<S> s = GameObject::Create(name)->AddComponent<S>();
    s->jdt = bar(name, true);
    s->huashua0 = a;
    s->huashua1 = b;
    EXPECT_EQ(S::instance, s);
  };
  auto one = [&]<class S>(const std::string& name) {
    Ref<S> s = GameObject::Create(name)->AddComponent<S>();
    s->jdt = bar(name, false);
    s->huashua0 = a;
    EXPECT_EQ(S::instance, s);
  };
  two.operator()<Hamigua1>("Hamigua1");
  two.operator()<XiGua1>("XiGua1");
  two.operator()<YangJiaoMiGua2>("YangJiaoMiGua2");
  one.operator()<Hamigua2>("Hamigua2");
  one.operator()<TianGua1>("TianGua1");
  one.operator()<TianGua2>("TianGua2");

  // Only canvas a is painted, so b contributes 0 and a step with two canvases shows half: a at 0.2
  // would give 0.1.
  Stroke(a, {20, 20}, {50, 20});
  ASSERT_GT(a->completeness2, 0);
  StepFor(0.25);
  for (const Bar& x : bars)
    EXPECT_FLOAT_EQ(x.fill->fillAmount(), x.twoCanvases ? a->completeness2 / 2 : a->completeness2)
        << x.jdt->name();

  // A step that is gone is no longer reported to.
  Destroy(*Hamigua2::instance);
  Step();
  EXPECT_FALSE(Hamigua2::instance);
  Stroke(a, {20, 30}, {50, 30});
  StepFor(0.25);
  // Bars are in creation order: 0 is Hamigua1, 3 the destroyed Hamigua2 and 4 TianGua1. The second
  // stroke reaches new rows and raises completeness2, so a bar that is no longer updated reads
  // lower.
  EXPECT_FLOAT_EQ(bars[0].fill->fillAmount(), a->completeness2 / 2);
  EXPECT_LT(bars[3].fill->fillAmount(), a->completeness2);
  EXPECT_FLOAT_EQ(bars[4].fill->fillAmount(), a->completeness2);
}

TEST_F(BrushCanvas, PaintedPastTheThresholdsTheCanvasRaisesItsEventsOnEveryStroke) {
  Ref<ImageChange3> c = MakeBrushCanvas("Nail", 10, 10);
  // Range 30 exceeds every distance inside a 10 x 10 canvas, so a single stroke paints all 100
  // pixels.
  c->drawRange = 30;
  c->isZiDongBuQuan = true;
  c->isSave_completeness = true;
  Ref<DragItem> brush =
      MakeImage("Brush", canvas_->transform())->gameObject().AddComponent<DragItem>();
  c->dragItem = brush;
  Step();
  c->Play();
  EXPECT_TRUE(brush->isActive);
  EXPECT_EQ(c->brushImg->sprite(), c->brushSpriteArray[0]);
  int finish = 0, half = 0;
  c->FinishEvent.AddListener([&] { ++finish; });
  c->FinishEvent_2.AddListener([&] { ++half; });
  Stroke(c, {5, 5}, {5, 5});
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(half, 1);
  EXPECT_FLOAT_EQ(c->completeness, 1);
  // After the finish the mask holds zeros throughout, not the white with alpha 1 that a stroke
  // leaves.
  for (Color32 m : c->canvasMaskTexture2D->GetPixels32())
    ASSERT_EQ(m, (Color32{0, 0, 0, 0}));
  EXPECT_TRUE(c->isDuiHao);
  EXPECT_EQ(c->current_typeName, "Nail");
  EXPECT_EQ(c->current_itemName, "red");
  Stroke(c, {1, 1}, {2, 2});
  EXPECT_EQ(finish, 2) << "no finished state: the next stroke raises it again";
  EXPECT_EQ(half, 2);

  c->brushSpriteArray.clear();
  c->Play();
  EXPECT_TRUE(log_.Contains(ImageChange3::kNoBrushLog));
}

TEST_F(BrushCanvas, ChangingTheBrushBakesThePaintedColourIntoAPrivateCopy) {
  Ref<ImageChange3> c = MakeBrushCanvas("Cake");
  const std::shared_ptr<Texture> original = c->imageCanvas->sprite()->texture();
  c->Play();
  ASSERT_NE(c->imageCanvas->sprite()->texture(), original);
  Stroke(c, {20, 20}, {30, 20});
  c->ChangeBrush(1);
  // This reference is read again after later brush changes, so they must bake into the same
  // texture and not replace it.
  const Texture& picture = *c->imageCanvas->sprite()->texture();
  EXPECT_EQ(picture.GetPixel32(25, 20), kRed);
  EXPECT_EQ(picture.GetPixel32(25, 40), Photo(25, 40));
  EXPECT_EQ(original->GetPixel32(25, 20), Photo(25, 20)) << "the scene's picture is untouched";
  EXPECT_EQ(c->rightCount, 0);
  EXPECT_FLOAT_EQ(c->completeness2, 0);
  EXPECT_EQ(c->canvasMaskTexture2D->GetPixel32(25, 20), ImageChange3::kUnpainted);
  EXPECT_EQ(c->brushImg->sprite(), c->brushSpriteArray[1]);
  EXPECT_EQ(c->imageCanvasMask->sprite()->texture(), c->canvasMaskTexture2D);

  Stroke(c, {20, 40}, {30, 40});
  // The first change, to index 2, bakes the blue stroke and resets the mask; the second, to index
  // 3, then finds nothing left to bake.
  c->ChangeBrush("dup");  // two brushes of that name: both changes run, the later wins
  EXPECT_EQ(c->colorImgIndex, 3);
  EXPECT_EQ(picture.GetPixel32(25, 40), kBlue);
  EXPECT_EQ(picture.GetPixel32(25, 20), kRed) << "earlier colours stay baked";
  c->ChangeBrush("none");
  EXPECT_EQ(c->colorImgIndex, 3);
}

TEST_F(BrushCanvas, SavingWritesThePictureAndTheColourAndLoadsBack) {
  Ref<ImageChange3> c = MakeBrushCanvas("Finger", 10, 10);
  c->drawRange = 30;
  c->isSave_completeness = true;
  c->Play();
  c->Save();
  EXPECT_TRUE(log_.Contains(ImageChange3::kNoSaverLog));
  EXPECT_FALSE(files::IsFile(folders::Persistent() / "nail_3.png"));

  c->SetSaveKey("nail_3");
  Ref<Texture2DSL> saver = c->imageCanvas->GetComponent<Texture2DSL>();
  ASSERT_TRUE(saver);
  EXPECT_FALSE(saver->autoLoad);
  Stroke(c, {5, 5}, {5, 5});
  c->Save();
  ASSERT_TRUE(files::IsFile(folders::Persistent() / "nail_3.png"));
  EXPECT_EQ(prefs::GetString("Finger", ""), "red");

  // A second picture loads the file by name; picName is set before the Step in which the loader
  // runs.
  Ref<Image> other = CanvasImage("Other", 10, 10);
  Ref<Texture2DSL> loader = other->gameObject().AddComponent<Texture2DSL>();
  loader->picName = "nail_3";
  Step();
  ASSERT_TRUE(other->sprite());
  EXPECT_EQ(other->sprite()->texture()->GetPixels32(),
            c->imageCanvas->sprite()->texture()->GetPixels32());
  EXPECT_EQ(other->sprite()->texture()->GetPixel32(5, 5), kRed);

  c->current_itemName.clear();
  c->Save();
  EXPECT_FALSE(prefs::HasKey("Finger")) << "an empty colour deletes the key";
}

}  // namespace
