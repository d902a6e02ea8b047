/*
 * Turns rubbing with the pointer into counted progress and shows that progress on screen. A drag
 * opens with OnBeginDrag, OnDrag counts a stroke whenever the pointer has travelled far enough,
 * and once num has reached maxNum the next drag event invokes finishEvent. Each counted stroke
 * passes one progress value to Visuals, then to the optional hops of `go`, and, while an LV2
 * instance exists, to BatterVisuals, which picks its effect by the object's name. The two hops
 * share pos_num and isClick, so both the position and the waiting time carry over between them.
 */
#include "games/melon_cake/rub_progress.h"

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/drag_images.h"
#include "platform/ease.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {

// Adds the CanvasGroup on first use, so the faded objects need not carry one beforehand. A null
// `t` is accepted because callers pass the result of Under straight in.
void FadeGroup(engine::Transform* t, float alpha, double time) {
  if (!t) return;
  auto group = t->gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = t->gameObject().AddComponent<engine::CanvasGroup>();
  engine::tweens::FadeTo(*group, alpha, time).SetEase(engine::Ease::Linear);
}

// Each call adds another -10 degrees about z, so 36 counted strokes make one full turn.
void TurnBack(engine::Transform* t) {
  if (t) t->Rotate({0, 0, -10});
}

// Logs and returns null when either the root or the child is missing; callers either test the
// result or hand it to a helper that does.
engine::Transform* Under(const engine::Ref<engine::GameObject>& root, const std::string& path) {
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  if (!t) engine::log::Error("Piont_Image: no " + path + " in the batter scene");
  return t;
}

}  // namespace

// The reciprocal is taken once here, so a maxNum changed later does not reach a_maxnum and the
// fades computed from it.
void Piont_Image::Start() {
  a_maxnum = 1 / maxNum;
}

// The loop sound and canvasgroup_go last as long as the drag, whereas SoundName plays once per
// counted stroke.
void Piont_Image::OnBeginDrag(engine::PointerEventData&) {
  isOnMouse = true;
  if (!loopSoundName.empty()) MyPlaySound::Play(loopSoundName);
  if (canvasgroup_go) canvasgroup_go->SetActive(true);
}

// num keeps its value, so a rub that is interrupted goes on from the same progress at the next
// drag.
void Piont_Image::OnEndDrag(engine::PointerEventData&) {
  if (!loopSoundName.empty()) MyPlaySound::Stop(loopSoundName);
  if (canvasgroup_go) canvasgroup_go->SetActive(false);
  isOnMouse = false;
}

void Piont_Image::OnDrag(engine::PointerEventData& e) {
  if (!isOnMouse) return;
  // Tested before the stroke is counted, so the finish comes with the drag event after the one
  // that brought num to maxNum, however little the pointer moved.
  if (static_cast<float>(num) >= maxNum) {
    if (!loopSoundName.empty()) MyPlaySound::Stop(loopSoundName);
    if (canvasgroup_go) canvasgroup_go->SetActive(false);
    finishEvent.Invoke();
    return;
  }
  const engine::Vec3 w = CoordinateConversion::Screen2World({e.position.x, e.position.y, 0});
  // One axis beyond kStep is enough. The stored point changes only when a stroke counts, so slow
  // movement adds up over several events instead of being lost.
  if (!(std::abs(vector3Y - w.y) > kStep || std::abs(vector3X - w.x) > kStep)) return;
  vector3Y = w.y;
  vector3X = w.x;
  num += 1;
  MyPlaySound::Play(SoundName);
  const float p = progress();
  Visuals(p);
  if (isAnimi && !isClick) SixPointHop();
  if (isAnimi2) SawingHop(p);
  if (LV2::instance) BatterVisuals(p);
}

// The scale and fill targets are optional and come before the bar test, so a missing bar is logged
// without stopping them. The bar is either a Slider or an object whose child 1 is a filled Image.
void Piont_Image::Visuals(float p) {
  using engine::Ease;
  if (scale_go) engine::tweens::ScaleTo(*scale_go, p, kVisualTime).SetEase(Ease::Linear);
  if (fill_go) engine::tweens::FillTo(*fill_go, p, kVisualTime).SetEase(Ease::Linear);
  if (fill_go2) engine::tweens::FillTo(*fill_go2, p, kVisualTime).SetEase(Ease::Linear);
  if (!jindutiao) {
    engine::log::Error("Piont_Image " + name() + ": no progress bar");
    return;
  }
  if (auto slider = jindutiao->GetComponent<engine::Slider>()) {
    engine::tweens::ValueTo(*slider, p, kVisualTime).SetEase(Ease::Linear);
  } else if (jindutiao->transform().childCount() > 1) {
    if (auto bar = jindutiao->transform().GetChild(1)->gameObject().GetComponent<engine::Image>())
      engine::tweens::FillTo(*bar, p, kVisualTime).SetEase(Ease::Linear);
  }
}

// Moves `go` to the point at pos_num, then advances the index, wrapping from 5 to 0. An index
// outside 0 to 5 starts again at pos0. isClick holds further hops back until kHopTime has passed,
// though strokes go on counting meanwhile.
void Piont_Image::SixPointHop() {
  const engine::Ref<engine::Transform> points[] = {pos0, pos1, pos2, pos3, pos4, pos5};
  const int at = pos_num >= 0 && pos_num < 6 ? pos_num : 0;
  if (!go || !points[at]) {
    engine::log::Error("Piont_Image " + name() + ": the hop needs go and pos" + std::to_string(at));
    return;
  }
  engine::tweens::MoveTo(go->transform(), points[at]->position(), kHopTime)
      .SetEase(engine::Ease::Linear);
  pos_num = (at + 1) % 6;
  isClick = true;
  engine::Ref<Piont_Image> self(this);
  MyDelayCall::Run(kHopTime, [self] { self->isClick = false; });
  engine::log::Info(std::to_string(pos_num));
}

// x follows progress on every counted stroke: with pos2 at x 2, pos3 at x 6 and p 0.25, it heads
// for 3. y swings between the heights of pos0 and pos1, and only when the previous swing's time is
// over.
void Piont_Image::SawingHop(float p) {
  if (!go || !pos0 || !pos1 || !pos2 || !pos3) {
    engine::log::Error("Piont_Image " + name() + ": the sawing hop needs go and pos0 to pos3");
    return;
  }
  const float x = pos2->position().x + (pos3->position().x - pos2->position().x) * p;
  engine::tweens::MoveXTo(go->transform(), x, kVisualTime).SetEase(engine::Ease::Linear);
  if (isClick) return;
  const float y = pos_num == 0 ? pos0->position().y : pos1->position().y;
  engine::tweens::MoveYTo(go->transform(), y, kSawHopTime).SetEase(engine::Ease::Linear);
  pos_num = pos_num == 0 ? 1 : 0;
  isClick = true;
  engine::Ref<Piont_Image> self(this);
  MyDelayCall::Run(kSawHopTime, [self] { self->isClick = false; });
  engine::log::Info(std::to_string(pos_num));
}

void Piont_Image::BatterVisuals(float p) {
  engine::Ref<LV2> scene = LV2::instance;
  const std::string& me = name();
  if (me == "point_image") {
    auto sieve = scene->lvwang1 ? scene->lvwang1->GetComponent<DragImage_1>() : nullptr;
    engine::Ref<engine::GameObject> visual = sieve ? sieve->go : nullptr;
    // Flour leaves the sieve as it fills the bowl: at p 0.25 the scales head for 0.75 and 0.25.
    // The bowl is handled before the test of `visual`, so it grows even without a sieve.
    if (engine::Transform* flour = Under(visual, "mianfen"))
      engine::tweens::ScaleTo(*flour, 1 - p, kVisualTime).SetEase(engine::Ease::Linear);
    if (engine::Transform* bowl = Under(scene->wan, "mianfenwan"))
      engine::tweens::ScaleTo(*bowl, p, kVisualTime).SetEase(engine::Ease::Linear);
    if (!visual || isPlay) return;
    engine::Transform& t = visual->transform();
    const float x = t.localPosition().x;
    float to = x;
    // The first shake goes to kShake from wherever the sieve stands; later ones reverse only from
    // exactly kShake or -kShake. At any other x nothing moves and isPlay stays false, so the next
    // stroke tries again.
    if (!isfrist) {
      isfrist = true;
      to = kShake;
    } else if (x == -kShake) {
      to = kShake;
    } else if (x == kShake) {
      to = -kShake;
    }
    if (to == x) return;
    engine::tweens::LocalMoveXTo(t, to, kShakeTime);
    isPlay = true;
    engine::Ref<Piont_Image> self(this);
    MyDelayCall::Run(kShakeReset, [self] { self->isPlay = false; });
  } else if (me == "point_jiaoban") {
    // Two layers fade in one after the other. With maxNum 20, stroke 5 gives the first alpha 0.5
    // and stroke 10 gives 1; stroke 11 then starts the second at 0.1, and stroke 20 brings it to
    // 1.
    if (num <= 10)
      FadeGroup(Under(scene->jiaoban, "wanli/mianhu"), 2 * num * a_maxnum, kVisualTime);
    else
      FadeGroup(Under(scene->jiaoban, "wanli/mianhu1"), (2 * num - 20) * a_maxnum, kVisualTime);
    TurnBack(Under(scene->jiaoban, "wanli"));
  } else if (me == "point_image_danqing") {
    // Strokes 5, 10, 15 and 20 fade in children 1 to 4; child 0 is not touched here. The
    // childCount test covers a shorter list of stages.
    if (num % 5 == 0 && num >= 5 && num <= 20) {
      engine::Transform* steps = Under(scene->tankuang_tangwan_dafadanqing, "guocheng");
      if (steps && steps->childCount() > num / 5)
        FadeGroup(steps->GetChild(num / 5), 1, kVisualTime);
    }
    TurnBack(Under(scene->tankuang_tangwan_dafadanqing, "guocheng"));
  } else if (me == "point_jiaoban_") {
    // Both bowls share this rub object and the same child layout, so the flag only selects the
    // path prefix. The stages appear at strokes 5 and 10, while the turn happens on every stroke.
    const std::string bowl = scene->isJiaoBan_wan1 ? "danqing" : "danhuang";
    if (num == 5)
      FadeGroup(Under(scene->jiaoban_danbaimianfenhunhe, bowl + "/wanli/jiaoban"), 1, kVisualTime);
    if (num == 10)
      FadeGroup(Under(scene->jiaoban_danbaimianfenhunhe, bowl + "/wanli/zuizhong"), 1, kVisualTime);
    TurnBack(Under(scene->jiaoban_danbaimianfenhunhe, bowl + "/wanli"));
  }
}

// Registration runs as the initializer of a static, without a call from elsewhere. The text keys
// are separate from the member names, so renaming a member does not rename its key.
static const auto kRegPiont_Image = engine::Register<Piont_Image, engine::Behaviour>("Piont_Image")
                                        .Field("vector3Y", &Piont_Image::vector3Y)
                                        .Field("vector3X", &Piont_Image::vector3X)
                                        .Field("isOnMouse", &Piont_Image::isOnMouse)
                                        .Field("finishEvent", &Piont_Image::finishEvent)
                                        .Field("jindutiao", &Piont_Image::jindutiao)
                                        .Field("num", &Piont_Image::num)
                                        .Field("maxNum", &Piont_Image::maxNum)
                                        .Field("SoundName", &Piont_Image::SoundName)
                                        .Field("loopSoundName", &Piont_Image::loopSoundName)
                                        .Field("canvasgroup_go", &Piont_Image::canvasgroup_go)
                                        .Field("a_maxnum", &Piont_Image::a_maxnum)
                                        .Field("isAnimi", &Piont_Image::isAnimi)
                                        .Field("isAnimi2", &Piont_Image::isAnimi2)
                                        .Field("go", &Piont_Image::go)
                                        .Field("pos0", &Piont_Image::pos0)
                                        .Field("pos1", &Piont_Image::pos1)
                                        .Field("pos2", &Piont_Image::pos2)
                                        .Field("pos3", &Piont_Image::pos3)
                                        .Field("pos4", &Piont_Image::pos4)
                                        .Field("pos5", &Piont_Image::pos5)
                                        .Field("pos_num", &Piont_Image::pos_num)
                                        .Field("scale_go", &Piont_Image::scale_go)
                                        .Field("fill_go", &Piont_Image::fill_go)
                                        .Field("fill_go2", &Piont_Image::fill_go2)
                                        .Field("isClick", &Piont_Image::isClick)
                                        .Field("isPlay", &Piont_Image::isPlay)
                                        .Field("isfrist", &Piont_Image::isfrist);

}  // namespace game
