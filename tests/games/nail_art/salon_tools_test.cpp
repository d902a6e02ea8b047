/*
 * Exercises the salon's small tools one at a time on bare object trees built in code, with no
 * scene loaded. Each test creates the parents, children and components a tool works on, assigns by
 * hand the references it holds, and then drives it through its own methods, its pointer handlers
 * or its buttons' onClick. Whatever plays out over time is read only after frames have been
 * stepped, while the layer set-up is checked straight after its call. Child order and object names
 * matter throughout, because the tools and the checks find objects by them.
 */
#include "games/nail_art/salon_tools.h"

#include <gtest/gtest.h>

#include "data/texture_sl.h"
#include "games/nail_art/nail_salon.h"
#include "games/nail_art/salon_layer_setup.h"
#include "interaction/image_change3.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

namespace {

using namespace engine;
using game::CitieRound;
using game::ClockCtrl2;
using game::YanWuZheDang_Animi;

class SalonToolsTest : public testing_support::UITest {
 protected:
  // Plays of `s` that have begun to sound.
  int Sounded(const std::string& s) {
    // A record with a negative startTime has not begun, so it stays out of the count. This lets a
    // test ask how many ticks were heard by a given moment, not how many were requested.
    int n = 0;
    for (const auto& r : engine().Get<SoundPlayer>().plays())
      if (r.name == s && r.startTime >= 0) ++n;
    return n;
  }
};

TEST_F(SalonToolsTest, TheMagnetTurnsOneDegreePerFrameWhileHeld) {
  auto canvas = MakeCanvas("Canvas");
  auto control = MakeRect("xuanzhuan", canvas->transform());
  auto magnet = MakeRect("0", canvas->transform());
  auto round = control->gameObject().AddComponent<CitieRound>();
  // Starting inactive makes the next check prove that Next itself switches the magnet on.
  magnet->gameObject().SetActive(false);
  round->Next(Ref<Transform>(magnet.get()));
  EXPECT_TRUE(magnet->gameObject().activeSelf());
  // The event keeps its default values and no drag follows, so the turn comes from the frames that
  // pass while held, not from pointer movement.
  PointerEventData e;
  round->OnPointerDown(e);
  StepFrames(90, 1.0 / 30);
  EXPECT_NEAR(magnet->localEulerAngles().z, 90, 0.01);
  round->OnPointerUp(e);
  // If the release did not end the hold, these ten frames would carry the angle on to about 100.
  StepFrames(10);
  EXPECT_NEAR(magnet->localEulerAngles().z, 90, 0.01);
  // Hide also sets the angle back to 0, so a magnet shown later does not inherit this turn, and it
  // switches off the control along with the magnet.
  round->Hide();
  EXPECT_FALSE(magnet->gameObject().activeSelf());
  EXPECT_NEAR(magnet->localEulerAngles().z, 0, 0.01);
  EXPECT_FALSE(control->gameObject().activeSelf());
}

TEST_F(SalonToolsTest, TheClockTicksForItsRunAndHidesAfterTheShake) {
  struct Case {
    bool showing;
    int ticks;
    double firstTick;
  };
  // A hidden clock first ticks 0.8 s after Play, and one already showing ticks at once. Both cases
  // are counted 3.25 s after Play: 0.85 + 2.4 for the hidden clock, 0.05 + 3.2 for the showing
  // one. The late start leaves room for 4 ticks instead of 6.
  for (const Case c : {Case{false, 4, 0.8}, Case{true, 6, 0.0}}) {
    SCOPED_TRACE(c.showing);
    auto canvas = MakeCanvas("Canvas");
    auto clock = MakeRect("shizhong", canvas->transform());
    auto hand1 = MakeRect("h1", clock->transform());
    auto hand2 = MakeRect("h2", clock->transform());
    clock->gameObject().AddComponent<CanvasGroup>();
    auto display = clock->gameObject().AddComponent<game::ViewItemDisplay>();
    auto ctrl = clock->gameObject().AddComponent<ClockCtrl2>();
    ctrl->rotate1 = Ref<Transform>(hand1.get());
    ctrl->rotate2 = Ref<Transform>(hand2.get());
    ctrl->shakeTran = Ref<Transform>(clock.get());
    StepFrames(2);
    if (c.showing) display->ShowImmediately();
    // Both cases share one sound player, so ticks left from the first would be added to the
    // second's count.
    engine().Get<SoundPlayer>().ClearRecords();
    ctrl->Play();
    StepFor(c.firstTick + 0.05);
    EXPECT_EQ(Sounded(ClockCtrl2::kTickSound), 1);
    StepFor(3.2 - c.firstTick);
    EXPECT_EQ(Sounded(ClockCtrl2::kTickSound), c.ticks);
    // Clockwise is negative z, so a turn of -60 degrees reads back as 360 - 60 = 300.
    EXPECT_NEAR(hand2->localEulerAngles().z, 300, 0.5) << "a sixth of a turn clockwise";
    EXPECT_TRUE(display->isShowing());
    // This brings the time since Play to 5.45 s, by which the shake and the hiding must both be
    // over.
    StepFor(2.2);
    EXPECT_FALSE(display->isShowing());
    Destroy(canvas->gameObject());
    StepFrames(1);
  }
}

TEST_F(SalonToolsTest, TheSmokeFlickersUntilFinished) {
  auto canvas = MakeCanvas("Canvas");
  auto smoke = MakeRect("yanwuzhedang", canvas->transform());
  auto i1 = MakeImage("1", smoke->transform());
  auto i2 = MakeImage("2", smoke->transform());
  auto g1 = i1->gameObject().AddComponent<CanvasGroup>();
  auto g2 = i2->gameObject().AddComponent<CanvasGroup>();
  g1->set_alpha(0);
  g2->set_alpha(0);
  auto anim = smoke->gameObject().AddComponent<YanWuZheDang_Animi>();
  anim->image1 = Ref<GameObject>(&i1->gameObject());
  anim->image2 = Ref<GameObject>(&i2->gameObject());
  anim->Play();
  StepFor(0.15);
  EXPECT_NEAR(g1->alpha(), 1, 1e-4);
  // One cycle is 0.2 s: the second picture blinks in and out again.
  int blinks = 0;
  // Two thresholds keep one blink from counting twice: it counts on rising above 0.95 and is armed
  // again only below 0.5. Alphas of 0.2, 0.97, 0.9, 0.97, 0.3 make one blink.
  bool up = false;
  for (int f = 0; f < 36; ++f) {
    StepFrames(1);
    if (!up && g2->alpha() > 0.95f) {
      up = true;
      ++blinks;
    } else if (up && g2->alpha() < 0.5f) {
      up = false;
    }
  }
  EXPECT_GE(blinks, 2);
  anim->Finish();
  StepFor(0.15);
  EXPECT_EQ(g1->alpha(), 0);
  EXPECT_EQ(g2->alpha(), 0);
  // Half a second spans more than two 0.2 s cycles, so a cycle left running after Finish would
  // have time to show a picture again.
  StepFor(0.5);
  EXPECT_EQ(g1->alpha(), 0) << "no cycle runs after the end";
  EXPECT_EQ(g2->alpha(), 0);
}

TEST_F(SalonToolsTest, TheLayerSetUpConfiguresCanvasesAndStripeHolders) {
  auto canvas = MakeCanvas("Canvas");
  // finger / "liangfen" / template: names the picture saver's ancestors.
  auto finger = MakeRect("damuzhi", canvas->transform());
  auto holder = MakeRect("yanse", finger->transform());
  auto shape = MakeRect("0", holder->transform());
  std::vector<std::shared_ptr<Sprite>> pics;
  // Every picture gets a sprite of its own, so the later comparison proves the order of the
  // brushes and not just their number.
  for (int i = 0; i < 12; ++i) {
    auto img = MakeImage("p" + std::to_string(i), shape->transform(), {float(i), 0});
    pics.push_back(Sprite::Create(Texture::Create(4, 4), Rect(0, 0, 4, 4)));
    img->set_sprite(pics.back());
  }
  // Only the first picture is scaled. The canvas must end up with the same scale, since it takes
  // both its default sprite and its size from that picture.
  shape->transform().GetChild(0)->set_localScale({2, 2, 1});
  auto layer = MakeRect("yanse", shape->transform());
  auto canvasComp = layer->gameObject().AddComponent<game::ImageChange3>();
  auto picture = MakeImage("pic", layer->transform());
  canvasComp->imageCanvas = picture;
  auto tool = shape->gameObject().AddComponent<game::MeiJiaInIt>();
  tool->MeijaiYanSe();
  // The canvas layer is a thirteenth child of the same parent, so a count of 12 also shows that it
  // was not taken for a brush. Stopping here on a wrong size keeps the loop below within the
  // array.
  ASSERT_EQ(canvasComp->brushSpriteArray.size(), 12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(canvasComp->brushSpriteArray[i], pics[i]);
  EXPECT_EQ(canvasComp->displayDef, pics[0]);
  EXPECT_EQ(picture->sprite(), pics[0]);
  EXPECT_EQ(layer->localScale(), (Vec3{2, 2, 1}));
  // The test never adds a saver, so finding one shows that the set-up attached it to the picture.
  auto saver = picture->gameObject().GetComponent<game::Texture2DSL>();
  ASSERT_TRUE(saver);
  EXPECT_FALSE(saver->autoLoad);
  // Second, third and fifth ancestors of the picture: shape, holder, canvas.
  EXPECT_EQ(saver->picName, "0_yanse_Canvas");

  // The stripes of a finger's "liangfen" holder.
  auto glitter = MakeRect("liangfen", finger->transform());
  // Children 0 to 3 each hold one shape picture, and 4 to 11 are stripes with six colour pictures
  // each. Stripe j belongs to shape j % 4: stripe 4 uses shape 0 and stripe 9 uses shape 1.
  for (int i = 0; i < 12; ++i) {
    auto c = MakeRect(std::to_string(i), glitter->transform());
    if (i < 4) MakeImage("canvas", c->transform())->set_sprite(pics[i]);
    if (i >= 4)
      for (int k = 0; k < 6; ++k)
        MakeImage("c" + std::to_string(k), c->transform(), {float(k), 5});
  }
  glitter->gameObject().AddComponent<game::MeiJiaInIt>()->MeijaiLiangFen_2();
  for (int j : {4, 9}) {
    Transform* stripe = glitter->transform().GetChild(j);
    ASSERT_EQ(stripe->childCount(), 1);
    // The six colours move under one new child, so turning that child turns them all while the
    // stripe's own outline stays still. They keep their order, because a colour is found by its
    // index, and start hidden until one is chosen.
    Transform* turning = stripe->GetChild(0);
    EXPECT_EQ(turning->gameObject().name(), game::MeiJiaInIt::kTurningName);
    ASSERT_EQ(turning->childCount(), 6);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(turning->GetChild(k)->gameObject().name(), "c" + std::to_string(k));
      EXPECT_FALSE(turning->GetChild(k)->gameObject().activeSelf());
    }
    auto img = stripe->gameObject().GetComponent<Image>();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->sprite(), pics[j % 4]);
    // The shape's sprite is there for the Mask on the same object, and at this alpha it hardly
    // shows by itself.
    EXPECT_NEAR(img->color().a, 0.02f, 1e-6);
    EXPECT_TRUE(stripe->gameObject().GetComponent<Mask>());
  }
}

TEST_F(SalonToolsTest, ADecorationIsKeptInItsWindowAndLeavesItsPlaceForTheHand) {
  auto canvas = MakeCanvas("Canvas");
  // The end of a drag writes into the salon's list at shouzhi_Current_index, so a salon must exist
  // even though no scene is loaded.
  auto salonGo = GameObject::Create("MeiJia");
  auto salon = salonGo->AddComponent<game::MeiJia>();
  StepFrames(1);
  salon->shouzhi_Current_index = 2;
  auto holder = MakeRect("zhuangshi", canvas->transform());
  auto deco = MakeImage("4", holder->transform(), {}, {40, 40});
  // The two markers are opposite corners, top left and bottom right, giving x from -45 to 45 and y
  // from -75 to 75.
  auto up = MakeRect("up", holder->transform(), {-45, 75}, {4, 4});
  auto down = MakeRect("down", holder->transform(), {45, -75}, {4, 4});
  auto drag = deco->gameObject().AddComponent<game::Zhuangshi>();
  drag->up = Ref<GameObject>(&up->gameObject());
  drag->down = Ref<GameObject>(&down->gameObject());
  struct Case {
    Vec3 from, to;
  };
  // Each axis is limited separately and z is left alone: (100, -200, 7) becomes (45, -75, 7). The
  // last case sits exactly on the corner and stays, so the limit applies to the decoration's
  // position and not to the edges of its 40 by 40 picture.
  for (const Case c : {Case{{100, -200, 7}, {45, -75, 7}}, Case{{-60, 90, -3}, {-45, 75, -3}},
                       Case{{10, 20, 0}, {10, 20, 0}}, Case{{45, -75, 0}, {45, -75, 0}}}) {
    deco->transform().set_localPosition(c.from);
    StepFrames(1);
    EXPECT_EQ(deco->transform().localPosition(), c.to) << c.from.x << "," << c.from.y;
  }
  // A drag puts it under the finger; the end of the drag records where it was left.
  PointerEventData e;
  // The canvas centre is at screen point (960, 540), so this touch lands at local (20, 30).
  e.position = {960 + 20, 540 + 30};
  drag->OnBeginDrag(e);
  drag->OnDrag(e);
  drag->OnEndDrag(e);
  EXPECT_NEAR(deco->transform().localPosition().x, 20, 0.5);
  EXPECT_NEAR(deco->transform().localPosition().y, 30, 0.5);
  EXPECT_EQ(salon->shouzhi_zhuangshiposList[2], deco->transform().localPosition());
  EXPECT_EQ(salon->shouzhi_zhuangshiposList[0], (Vec3{}));
  // Dragged past the window and let go in the same frame: the place kept is inside the window.
  e.position = {960 + 200, 540 + 300};
  // The touch is at local (200, 300). No frame runs before the release, so the per-frame limit
  // cannot help and the drag handlers must bring the place to (45, 75) before it is stored.
  drag->OnDrag(e);
  drag->OnEndDrag(e);
  EXPECT_NEAR(salon->shouzhi_zhuangshiposList[2].x, 45, 0.5);
  EXPECT_NEAR(salon->shouzhi_zhuangshiposList[2].y, 75, 0.5);
}

TEST_F(SalonToolsTest, CancelKeepsThePromptOpenWithNoTicksAndANewTickBringsTheButtonsBack) {
  auto canvas = MakeCanvas("Canvas");
  auto prompt = MakeRect("shouzhangtishitu", canvas->transform());
  auto ticks = MakeRect("duihao", prompt->transform());
  for (int i = 0; i < 5; ++i) {
    auto t = MakeImage(std::to_string(i), ticks->transform());
    t->gameObject().AddComponent<Button>();
    // The mark is the tick's first child, which is where the mark helper below looks for it, and
    // it starts off so that nothing is ticked.
    MakeRect("mark", t->transform())->gameObject().SetActive(false);
  }
  // Builds a button that begins hidden through its display. Its object stays active, so visibility
  // has to be judged by the CanvasGroup's alpha.
  auto shown = [&](const std::string& name) {
    auto r = MakeRect(name, prompt->transform());
    r->gameObject().AddComponent<CanvasGroup>();
    r->gameObject().AddComponent<game::ViewItemDisplay>()->HideAtStart = true;
    r->gameObject().AddComponent<Button>();
    return Ref<GameObject>(&r->gameObject());
  };
  prompt->gameObject().AddComponent<CanvasGroup>();
  auto open = prompt->gameObject().AddComponent<game::ViewItemDisplay>();
  auto copy = prompt->gameObject().AddComponent<game::ShouZhangTiShi>();
  copy->duihao = Ref<GameObject>(&ticks->gameObject());
  copy->cancel = shown("cancel");
  copy->apply = shown("apply");
  // These frames let the components start, including the hiding at start, before the prompt is
  // shown and a tick is pressed.
  StepFrames(2);
  open->ShowImmediately();
  auto mark = [&](int i) {
    return ticks->transform().GetChild(i)->GetChild(0)->gameObject().activeSelf();
  };
  auto alpha = [](const Ref<GameObject>& g) { return g->GetComponent<CanvasGroup>()->alpha(); };
  ticks->transform().GetChild(1)->gameObject().GetComponent<Button>()->onClick.Invoke();
  StepFor(1);
  EXPECT_TRUE(mark(1));
  EXPECT_GT(alpha(copy->cancel), 0.9f);
  EXPECT_GT(alpha(copy->apply), 0.9f);
  // Cancel clears the ticks and fades out both buttons, but must not close the prompt that holds
  // them.
  copy->cancel->GetComponent<Button>()->onClick.Invoke();
  StepFor(1);
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(mark(i)) << i;
  EXPECT_EQ(alpha(copy->cancel), 0);
  EXPECT_EQ(alpha(copy->apply), 0);
  EXPECT_TRUE(prompt->gameObject().activeSelf());
  EXPECT_TRUE(open->isShowing()) << "the prompt stays open";
  // A different tick from the first shows that any choice after a cancel brings the buttons back,
  // not only the one made before.
  ticks->transform().GetChild(4)->gameObject().GetComponent<Button>()->onClick.Invoke();
  StepFor(1);
  EXPECT_TRUE(mark(4));
  EXPECT_GT(alpha(copy->cancel), 0.9f);
  EXPECT_GT(alpha(copy->apply), 0.9f);
}

}  // namespace
