/*
 * Exercises brushes that paint picture canvases, from a dragged tip leaving strokes to the steps
 * and choosers that react when a picture is done. The fixture builds small canvases and
 * sequencers, and its helpers translate between canvas pixels and screen points so that each check
 * can name a pixel. The first two tests raise the drag and trigger events by hand and move the tip
 * by setting its position, then let time pass so the brush can sample it. The last two paint by
 * calling DisplayOriginColor directly and follow the resulting events, indices and active
 * pictures.
 */
#include "interaction/brush_drag_item.h"

#include <string>
#include <vector>

#include "interaction/drag_item.h"
#include "interaction/image_change.h"
#include "interaction/image_change3.h"
#include "interaction/item_action_trigger.h"
#include "interaction/paint_scene.h"
#include "interaction/pointer_down.h"
#include "interaction/ui_interactive.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/sound.h"
#include "presentation/view_item_display.h"

using namespace engine;
using namespace game;

namespace {

// Width and height in pixels of the stroke canvases; MoveTip needs the same pair to turn a pixel
// into a screen point.
constexpr int kW = 48, kH = 40;

class BrushGlue : public paint_test::PaintScene {
 protected:
  // Builds a stroke canvas that is ready to paint: size, range and picture are all set before
  // Play.
  Ref<ImageChange3> Canvas3(const std::string& name) {
    Ref<ImageChange3> c = CanvasImage(name, kW, kH)->gameObject().AddComponent<ImageChange3>();
    c->width = kW;
    c->height = kH;
    c->drawRange = 3;
    c->imageCanvas = CanvasImage(name + "_picture", kW, kH);
    c->imageCanvas->set_sprite(SpriteOf(Picture(kW, kH, [](int, int) {
      return Color32{1, 2, 3, 255};
    })));
    c->Play();
    return c;
  }
  // A 10 x 10 canvas with a small range, so that one dab at its centre leaves it unfinished. Tests
  // that want it finished raise drawRange.
  Ref<ImageChange2> Canvas2(const std::string& name, Transform& parent) {
    Ref<Image> image = MakeImage(name, parent, {}, {10, 10});
    Ref<ImageChange2> c = image->gameObject().AddComponent<ImageChange2>();
    c->width = 10;
    c->height = 10;
    c->drawRange = 2;
    return c;
  }
  // Three steps under one manager. AutoPlayFirst is off, so currentIndex moves off -1 when the
  // sequencer is played and not by itself.
  Ref<UIInteractiveManager> Sequencer(const std::string& name) {
    Ref<RectTransform> root = MakeRect(name, canvas_->transform());
    for (const char* step : {"A", "B", "C"})
      MakeRect(step, *root)->gameObject().AddComponent<UIInteractiveItem>();
    Ref<UIInteractiveManager> m = root->gameObject().AddComponent<UIInteractiveManager>();
    m->AutoPlayFirst = false;
    return m;
  }
  // Reads the mask and not the visible picture: a pixel counts as painted when its mask value
  // equals kPainted.
  static bool Painted(const Ref<ImageChange3>& c, int x, int y) {
    return c->canvasMaskTexture2D->GetPixel32(x, y) == ImageChange3::kPainted;
  }
  // Puts a screen point straight into the world position, which holds on the fixture's canvas but
  // not on a camera canvas.
  static void MoveTip(const Ref<BrushDragItem>& brush, int x, int y) {
    brush->transform().set_position(ScreenOf(kW, kH, static_cast<float>(x), static_cast<float>(y)));
  }
};

TEST_F(BrushGlue, ADraggedBrushPaintsItsPathOverTheCanvasOnly) {
  Ref<ImageChange3> first = Canvas3("First");
  Ref<ImageChange3> second = Canvas3("Second");
  Ref<Image> image = MakeImage("Brush", canvas_->transform(), {}, {10, 10});
  Ref<DragItem> item = image->gameObject().AddComponent<DragItem>();
  Ref<ItemActionTrigger3> trigger = image->gameObject().AddComponent<ItemActionTrigger3>();
  Ref<BrushDragItem> brush = image->gameObject().AddComponent<BrushDragItem>();
  brush->imageChange = first;
  brush->imageChange2 = second;
  MoveTip(brush, 5, 10);
  Step();
  // The test itself tells the brush when its tip enters and leaves the canvas.
  trigger->set_enabled(false);
  // No checkPoint was assigned, so after the first frame the brush uses its own transform as the
  // tip.
  EXPECT_EQ(brush->checkPoint.get(), &brush->transform());

  item->ChildActionStartEvent.Invoke();
  MoveTip(brush, 25, 10);
  StepFor(0.15);
  // The tip jumped from x = 5 to x = 25 and never stood at 15, so this pixel proves that the gap
  // between two checks is filled with a stroke.
  EXPECT_TRUE(Painted(first, 15, 10));
  EXPECT_TRUE(Painted(second, 15, 10)) << "the second canvas takes the same strokes";

  trigger->OutTriggerEvent.Invoke();
  // Moves the tip up the column x = 25 while it counts as outside; pixel (25, 20) lies 10 rows
  // from both ends, well beyond the range of 3.
  MoveTip(brush, 25, 30);
  StepFor(0.3);
  EXPECT_FALSE(Painted(first, 25, 20)) << "outside the canvas nothing is painted";
  trigger->InTriggerEvent.Invoke({}, nullptr);
  MoveTip(brush, 40, 30);
  StepFor(0.15);
  // The tip's position is followed even while outside, so this stroke starts at (25, 30). Started
  // from (25, 10), where painting stopped, the line to (40, 30) would pass more than 6 pixels from
  // (32, 30).
  EXPECT_TRUE(Painted(first, 32, 30)) << "painting goes on from the last check";
  EXPECT_FALSE(Painted(first, 25, 20));

  item->ChildActionStopEvent.Invoke();
  MoveTip(brush, 40, 5);
  StepFor(0.3);
  EXPECT_FALSE(Painted(first, 40, 15)) << "a released brush paints nothing";

  // Switching canvases must also replace the trigger's targets, leaving the new canvas as the
  // single one.
  brush->ChangeImage(Ref<GameObject>(&second->gameObject()));
  EXPECT_EQ(brush->imageChange, second);
  ASSERT_EQ(trigger->targetTrans.size(), 1u);
  EXPECT_EQ(trigger->targetTrans[0].get(), &second->transform());
}

// On a camera canvas the tip's world position is not a screen point; the brush still paints the
// pixels under it.
TEST_F(BrushGlue, ABrushOnACameraCanvasPaintsUnderItsTip) {
  Ref<Camera> camera = MakeMainCamera(5.4f);
  canvas_->set_renderMode(RenderMode::ScreenSpaceCamera);
  canvas_->set_worldCamera(camera);
  Step();
  Ref<ImageChange3> c = Canvas3("First");
  Ref<Image> image = MakeImage("Brush", canvas_->transform(), {}, {10, 10});
  Ref<DragItem> item = image->gameObject().AddComponent<DragItem>();
  Ref<ItemActionTrigger3> trigger = image->gameObject().AddComponent<ItemActionTrigger3>();
  Ref<BrushDragItem> brush = image->gameObject().AddComponent<BrushDragItem>();
  brush->imageChange = c;
  // Goes from pixel to screen point to world point on the canvas's plane. The assertion inside is
  // fatal to the lambda alone, so the test itself would carry on after a failed conversion.
  const auto moveTip = [&](int x, int y) {
    Vec3 world;
    ASSERT_TRUE(ScreenPointToWorldPointInRectangle(
        *c->GetComponent<RectTransform>(),
        ScreenOf(kW, kH, static_cast<float>(x), static_cast<float>(y)).xy(), camera.get(), world));
    brush->transform().set_position(world);
  };
  moveTip(5, 10);
  Step();
  trigger->set_enabled(false);
  item->ChildActionStartEvent.Invoke();
  moveTip(25, 10);
  StepFor(0.15);
  EXPECT_TRUE(Painted(c, 15, 10));
  EXPECT_FALSE(Painted(c, 15, 30));
}

TEST_F(BrushGlue, ABrushStepPlaysItsOpeningAndAdvancesBothSequencersWhenThePictureIsDone) {
  for (bool withView : {false, true}) {
    SCOPED_TRACE(withView ? "with a view" : "without a view");
    Ref<UIInteractiveManager> start = Sequencer("Start");
    Ref<UIInteractiveManager> brushes = Sequencer("Brushes");
    Ref<RectTransform> picture = MakeRect("Picture", canvas_->transform(), {}, {10, 10});
    Ref<RectTransform> stepRect = MakeRect("Step", canvas_->transform());
    if (withView) stepRect->gameObject().AddComponent<ViewItemDisplay>();
    Ref<BrushChangeImage> step = stepRect->gameObject().AddComponent<BrushChangeImage>();
    step->StartBtn = &start->transform();
    step->BrushDragItem = &brushes->transform();
    step->ImageTrigger = picture;
    int fins = 0;
    step->finEvent.AddListener([&] { ++fins; });
    Step();
    // The picture was made without an ImageChange2; the step has added one by the end of its first
    // frame.
    Ref<ImageChange2> canvas = picture->gameObject().GetComponent<ImageChange2>();
    ASSERT_TRUE(canvas) << "the canvas is added when missing";
    canvas->width = canvas->height = 10;
    // The size is assigned first so that Init works with 10 x 10.
    canvas->Init();
    Step();
    step->Play();
    brushes->Play();
    // With a view the start sequencer waits for the opening: still -1 after 0.5 s, at its first
    // step by 0.9 s. Without one it is there as soon as Play returns.
    if (withView) {
      StepFor(0.5);
      EXPECT_EQ(start->currentIndex, -1);
      StepFor(0.4);
    }
    EXPECT_EQ(start->currentIndex, 0);
    // A range of 30 exceeds the diagonal of a 10 x 10 canvas, about 14, so a single dab at the
    // centre completes it.
    canvas->drawRange = 30;
    canvas->DisplayOriginColor(Vec3{960, 540, 0}, nullptr);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(start->currentIndex, 1);
    EXPECT_EQ(brushes->currentIndex, 1);
  }
}

TEST_F(BrushGlue, ThePictureChooserCompletesAHalfDonePictureWhenTheChildSwitches) {
  // The pictures share this parent, so their sibling indices give their drawing order.
  Ref<RectTransform> shelf = MakeRect("Pictures", canvas_->transform(), {}, {10, 10});
  Ref<MulImageChangeCreater> chooser =
      MakeRect("Chooser", canvas_->transform())->gameObject().AddComponent<MulImageChangeCreater>();
  for (int i = 0; i < 3; ++i) {
    chooser->imageDisplayArray.push_back(Canvas2("P" + std::to_string(i), *shelf));
    chooser->imageSelectArray.push_back(MakeRect("Pick" + std::to_string(i), canvas_->transform()));
  }
  int started = 0, completed = 0, fins = 0;
  chooser->startNewEvent.AddListener([&] { ++started; });
  chooser->completionEvent.AddListener([&] { ++completed; });
  chooser->finEvent.AddListener([&] { ++fins; });
  Step();
  auto pictures = chooser->imageDisplayArray;
  // One digit per picture in creation order, 1 for active: "110" means the first two are shown.
  auto active = [&] {
    std::string s;
    for (const auto& p : pictures)
      s += p->gameObject().activeSelf() ? "1" : "0";
    return s;
  };
  const Vec3 centre{960, 540, 0};  // the pictures' centre pixel

  // The test adds no PointerDown to the picks itself; it relies on the chooser having done so
  // during the Step above.
  chooser->imageSelectArray[0]->gameObject().GetComponent<PointerDown>()->trigger.Invoke();
  EXPECT_EQ(chooser->currentImageIndex, 0);
  EXPECT_EQ(active(), "100") << "the first choice leaves only the chosen picture";
  pictures[0]->DisplayOriginColor(centre, nullptr);
  ASSERT_GT(pictures[0]->completion, 0);
  ASSERT_LT(pictures[0]->completion, 1);

  const int sounds = engine().Get<SoundPlayer>().PlayCount(MulImageChangeCreater::kSuccessSound);
  // Picture 0 is partly painted, so leaving it fills it to 1 and plays the success sound. This
  // does not raise completionEvent, as the count of 1 further down shows.
  chooser->ChangeImage(1);
  EXPECT_FLOAT_EQ(pictures[0]->completion, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount(MulImageChangeCreater::kSuccessSound),
            sounds + 1);
  EXPECT_EQ(active(), "110") << "the previous picture stays under the new one";
  // Index 2 is the last of three siblings, so the new picture is drawn on top.
  EXPECT_EQ(pictures[1]->transform().GetSiblingIndex(), 2);

  // Picture 1 was never painted, so nothing is completed on leaving it; picture 0, two choices
  // back, is now hidden.
  chooser->ChangeImage(2);
  EXPECT_EQ(started, 1) << "an untouched picture is left as it is";
  EXPECT_EQ(active(), "011");
  pictures[2]->drawRange = 30;
  pictures[2]->DisplayOriginColor(centre, nullptr);
  // The second dab lands on a finished picture and must not report again.
  pictures[2]->DisplayOriginColor(centre, nullptr);
  EXPECT_EQ(completed, 1) << "only the picture finished by painting reports, once";
  EXPECT_TRUE(log_.Contains(MulImageChangeCreater::kCompletionLog));

  // Choosing the current picture again keeps the index.
  chooser->ChangeImage(2);
  EXPECT_EQ(chooser->currentImageIndex, 2);
  // finEvent comes with a delay, between 0.4 and 0.6 s after Finish, and completionEvent is not
  // raised again.
  chooser->Finish();
  StepFor(0.4);
  EXPECT_EQ(fins, 0);
  StepFor(0.2);
  EXPECT_EQ(fins, 1);
  EXPECT_EQ(completed, 1);
}

}  // namespace
