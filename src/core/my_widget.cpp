/*
 * Builds UI effects from engine tweens and direct property writes. Alpha and input go through the
 * object's canvas group and sorting through its canvas, while moves, turns and scales act on the
 * transform. Several effects first kill the running tweens of what they animate, either completing
 * them or leaving the value where it is, and that choice decides where the new tween starts.
 * Longer effects are chained with completion callbacks or a delayed call, which hold checked
 * references so that the chain ends quietly when the object is destroyed.
 */
#include "core/my_widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/texture.h"
#include "platform/ui_raycast.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {
using engine::Ref;
using Stage = MethodExtensionForStage;

// ToTop uses 88 and ToTop2 uses 102, so an object raised by the second sorts above one raised by
// the first.
constexpr int kTopOrder = 88;
constexpr int kTopOrder2 = 102;
// Kept below 180 degrees, because a larger single step could be taken the other way round: 190 as
// -170.
constexpr float kMaxRotateStep = 170;

// Adds the group on first use, so even a query such as IsDisplay can change the object.
Ref<engine::CanvasGroup> GroupOf(engine::GameObject& go) {
  return Stage::GetOrAddComponent<engine::CanvasGroup>(Ref<engine::GameObject>(&go));
}
Ref<engine::Canvas> CanvasOf(engine::GameObject& go) {
  // The transform form: the canvas is always enabled.
  return Stage::GetOrAddComponent<engine::Canvas>(go.transform());
}
// Largest angle on any axis with the sign dropped: (-350, 20, 0) gives 350.
float MaxAbs(engine::Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
}  // namespace

// ---- Fades and input ----

engine::Tween MyWidget::Fade(const Ref<engine::GameObject>& go, float value, float duration) {
  if (!go) return {};
  Ref<engine::CanvasGroup> g = GroupOf(*go);
  // Completing moves an older fade to its end value, so the new one starts from there and not from
  // a half-way alpha.
  engine::tweens::Kill(*g, true);
  return engine::tweens::FadeTo(*g, value, duration);
}

engine::Tween MyWidget::Fade(const Ref<engine::Transform>& tran, float value, float duration) {
  if (!tran) return {};
  return Fade(Ref<engine::GameObject>(&tran->gameObject()), value, duration);
}

void MyWidget::FadeImmediate(const Ref<engine::Transform>& tran, float value) {
  if (!tran) return;
  GroupOf(tran->gameObject())->set_alpha(value);
}

void MyWidget::FadeImmediate(const Ref<engine::GameObject>& go, float value) {
  if (!go) return;
  FadeImmediate(Ref<engine::Transform>(&go->transform()), value);
}

engine::Tween MyWidget::FadeWithRay(const Ref<engine::Component>& tran, float value,
                                    float duration) {
  if (!tran) return {};
  Ref<engine::Transform> t(&tran->transform());
  // Input switches before the alpha moves: an object fading out stops taking input at once, and
  // one fading in takes it while still nearly transparent.
  GroupOf(t->gameObject())->set_blocksRaycasts(value >= 0.5f);
  if (std::fabs(duration) < 0.01f) {
    FadeImmediate(t, value);
    return {};
  }
  return Fade(t, value, duration);
}

void MyWidget::Ray(const Ref<engine::Transform>& tran, bool isDisplay, float) {
  if (!tran) return;
  GroupOf(tran->gameObject())->set_blocksRaycasts(isDisplay);
}

void MyWidget::DisplayTran(engine::Transform& tran, bool isDisplay) {
  Ref<engine::CanvasGroup> g = GroupOf(tran.gameObject());
  g->set_alpha(isDisplay ? 1.0f : 0.0f);
  g->set_blocksRaycasts(isDisplay);
}

bool MyWidget::IsDisplay(engine::Transform& tran) {
  // Strictly above one half, whereas FadeWithRay already turns input on at exactly 0.5.
  return GroupOf(tran.gameObject())->alpha() > 0.5f;
}

// ---- Sorting ----

void MyWidget::ToTop(const Ref<engine::Transform>& tran) {
  if (!tran) return;
  Ref<engine::Canvas> c = CanvasOf(tran->gameObject());
  // The override makes a nested canvas sort by its own order instead of its parent's.
  c->set_overrideSorting(true);
  c->set_sortingOrder(kTopOrder);
}

void MyWidget::ToTop2(const Ref<engine::Transform>& tran) {
  if (!tran) return;
  Ref<engine::Canvas> c = CanvasOf(tran->gameObject());
  c->set_overrideSorting(true);
  c->set_sortingOrder(kTopOrder2);
}

void MyWidget::ToNormal(const Ref<engine::Transform>& tran, bool withRay) {
  if (!tran) return;
  // A new canvas replaces a plain transform, so hold on to the object.
  engine::GameObject& go = tran->gameObject();
  Ref<engine::Canvas> c = CanvasOf(go);
  c->set_overrideSorting(false);
  c->set_sortingOrder(0);
  // The canvas stays on the object after the override is off, and a nested canvas gets pointer
  // events only through a raycaster of its own. The transform is read from the object again
  // because adding the canvas may have replaced it.
  if (withRay) Stage::GetOrAddComponent<engine::GraphicRaycaster>(go.transform());
}

// ---- Moves ----

engine::Tween MyWidget::AnchorMoveTo(const Ref<engine::Transform>& tran, engine::Vec2 direction,
                                     float duration) {
  if (!tran) return {};
  auto* rect = dynamic_cast<engine::RectTransform*>(tran.get());
  if (!rect) return {};
  // Counted from the position at this moment: a call made at x 40 of a move from 0 to 100, with
  // direction 100, aims at 140.
  engine::Vec2 target = rect->anchoredPosition() + direction;
  if (duration > 0)
    return engine::tweens::AnchorPosTo(*rect, target, duration).SetEase(engine::Ease::Linear);
  rect->set_anchoredPosition(target);
  return {};
}

void MyWidget::AnchorMoveToWithFade(const Ref<engine::Transform>& tran, engine::Vec2 direction,
                                    float duration) {
  if (!tran) return;
  AnchorMoveTo(tran, direction, duration);
  Ref<engine::Transform> t = tran;
  // With a duration of 2 the fade starts after 1.5 seconds and lasts 0.5, so it ends together with
  // the slide. Fade itself ignores an object destroyed in between.
  MyDelayCall::Run(0.75 * duration, [t, duration] { Fade(t, 0.0f, 0.25f * duration); });
}

void MyWidget::AnchorMoveToWithDisplay(const Ref<engine::Transform>& tran, engine::Vec2 direction,
                                       float duration, bool returnFirst) {
  if (!tran) return;
  // The jump back makes the slide end where the object stood: from x 0 with direction 100 it jumps
  // to -100 and slides to 0. Without it the object ends at 100.
  if (returnFirst) AnchorMoveTo(tran, -direction, 0);
  AnchorMoveTo(tran, direction, duration);
  // Starts from the alpha the group has now, so an object that should appear gradually must be
  // transparent before the call.
  Fade(tran, 1.0f, 0.25f * duration).SetEase(engine::Ease::Linear);
}

engine::Tween MyWidget::MoveToCenter(const Ref<engine::Transform>& tran, float duration) {
  if (!tran) return {};
  engine::Vec3 p = tran->position();
  // Only x changes; y and z keep their world values.
  engine::Vec3 target{tran->root().position().x, p.y, p.z};
  if (duration > 0)
    return engine::tweens::MoveTo(*tran, target, duration).SetEase(engine::Ease::Linear);
  tran->set_position(target);
  return {};
}

engine::Tween MyWidget::MoveToOutScreen(const Ref<engine::Transform>& tran, float duration,
                                        bool isMoveLeft) {
  if (!tran) return {};
  engine::Transform& root = tran->root();
  Ref<engine::CanvasScaler> scaler = root.gameObject().GetComponent<engine::CanvasScaler>();
  // The reference width is in UI units while positions are in world units, hence the conversion.
  const float w = scaler->referenceResolution().x * CoordinateConversion::UIDistance2World;
  engine::Vec3 p = tran->position();
  // Measured from the root and not from the object, so repeating the call does not push the object
  // further out.
  engine::Vec3 target{root.position().x + (isMoveLeft ? -w : w), p.y, p.z};
  if (duration > 0)
    return engine::tweens::MoveTo(*tran, target, duration).SetEase(engine::Ease::Linear);
  tran->set_position(target);
  return {};
}

// ---- Rotations, punches and scales ----

engine::Tween MyWidget::PunchRotation(const Ref<engine::Transform>& target) {
  if (!target) return {};
  // A punch ends where it began, so completing an older one restores the resting rotation.
  // Otherwise quick repeats would start from a tilted pose and keep that tilt.
  engine::tweens::Kill(*target, true);
  return engine::tweens::PunchRotation(*target, {0, 0, 50}, 1.5, 4, 5)
      .SetEase(engine::Ease::Linear);
}

engine::Tween MyWidget::Spring(const Ref<engine::Transform>& target, float scaleValue) {
  if (!target) return {};
  // Completed for the same reason as in PunchRotation: the new punch must start from the resting
  // scale.
  engine::tweens::Kill(*target, true);
  return engine::tweens::PunchScale(*target, engine::Vec3{1, 1, 1} * scaleValue, 0.5, 4, 5)
      .SetEase(engine::Ease::Linear);
}

// Splits a turn into equal loops, each adding the same step to the last. A change of 720 degrees
// in 5 seconds gives n = 5 (720 / 170 rounded up), so five steps of 144 degrees and one second
// each.
engine::Tween MyWidget::RotateSteps(engine::Transform& t, engine::Vec3 from, engine::Vec3 change,
                                    float time) {
  // At least one step, so that a zero change does not divide by zero below.
  const int n = std::max(1, static_cast<int>(std::ceil(MaxAbs(change) / kMaxRotateStep)));
  // Stops without completing, because callers read `from` before this call; completing an older
  // turn would move the object away from it.
  engine::tweens::Kill(t, false);
  // The steps turn the local rotation, the same one the start angles come from, so objects under
  // turned parents end where asked too.
  return engine::tweens::LocalRotateTo(t, from + change / static_cast<float>(n), time / n)
      .SetLoops(n, engine::LoopType::Incremental)
      .SetEase(engine::Ease::Linear);
}

engine::Tween MyWidget::Rotate(const Ref<engine::Transform>& target, engine::Vec3 angle,
                               float time) {
  if (!target) return {};
  engine::Vec3 c = target->localEulerAngles();
  // The plain difference of the angles, not the shortest way: from 30 to 330 it turns by +300, in
  // two steps of 150.
  return RotateSteps(*target, c, angle - c, time);
}

engine::Tween MyWidget::RotateAdd(const Ref<engine::Transform>& target, engine::Vec3 angle,
                                  float time) {
  if (!target) return {};
  // The angle is itself the change, so values beyond 360 give full turns: 720 spins twice.
  return RotateSteps(*target, target->localEulerAngles(), angle, time);
}

engine::Tween MyWidget::YinZhang(const Ref<engine::Transform>& target, float scaleStart,
                                 float scaleEnd, float duration) {
  if (!target) return {};
  // An older scale tween left running would overwrite the start scale set next.
  engine::tweens::Kill(*target, false);
  target->set_localScale({scaleStart, scaleStart, scaleStart});
  return engine::tweens::ScaleTo(*target, scaleEnd, duration);
}

// The alpha is switched, not faded: to 1 before growing, to 0 after shrinking. `ease` shapes only
// the growing; shrinking runs on the default ease.
engine::Tween MyWidget::ScaleAndFade(const Ref<engine::Transform>& target, bool isShow,
                                     float duration, engine::Ease ease) {
  if (!target) return {};
  engine::tweens::Kill(*target, false);
  if (isShow) {
    target->set_localScale({0.1f, 0.1f, 0.1f});
    FadeImmediate(target, 1);
    return engine::tweens::ScaleTo(*target, 1.0f, duration).SetEase(ease);
  }
  Ref<engine::Transform> t = target;
  // The object stays visible while it shrinks and is left at scale 0.1, which showing it again
  // resets.
  return engine::tweens::ScaleTo(*target, 0.1f, duration).OnComplete([t] { FadeImmediate(t, 0); });
}

void MyWidget::ScaleFadeWithSpring(const Ref<engine::Transform>& target, bool isShow) {
  if (!target) return;
  Ref<engine::Transform> t = target;
  if (isShow) {
    // The growing tween comes back without a completion callback of its own, so the one chained
    // here displaces nothing.
    ScaleAndFade(target, true, 0.5f, engine::Ease::Linear).OnComplete([t] {
      if (!t) return;
      engine::tweens::ScaleTo(*t, 1.3f, 0.3).OnComplete([t] {
        if (t) engine::tweens::ScaleTo(*t, 1.0f, 0.2);
      });
    });
    return;
  }
  engine::tweens::Kill(*target, false);
  engine::tweens::ScaleTo(*target, 1.3f, 0.5).SetEase(engine::Ease::InOutBack).OnComplete([t] {
    // No check of the reference is needed here, since ScaleAndFade returns at once for a destroyed
    // object.
    ScaleAndFade(t, false, 0.5f, engine::Ease::Linear);
  });
}

void MyWidget::ShowItem(const Ref<engine::Transform>& tran, float scaleValue, float time) {
  if (!tran) return;
  FadeImmediate(tran, 0);
  // The fade lasts half a second whatever `time` is; `time` sets only how long the scale takes to
  // reach 1.
  Fade(tran, 1.0f, 0.5f);
  tran->set_localScale({scaleValue, scaleValue, scaleValue});
  engine::tweens::ScaleTo(*tran, 1.0f, time);
}

void MyWidget::LookAt(const Ref<engine::Transform>& tran, engine::Vec3 targetPos) {
  if (!tran) return;
  engine::Vec3 d = targetPos - tran->position();
  // The rotation about z that takes the up axis onto the direction; none for no direction.
  engine::Vec2 dir{d.x, d.y};
  float angle = dir.SqrLength() > 0 ? engine::Vec2::SignedAngle({0, 1}, dir) : 0.0f;
  // Sets the world rotation and so replaces any tilt about x and y. A target straight to the right
  // gives -90 degrees, one to the left 90.
  tran->set_rotation(engine::Quat::Euler(0, 0, angle));
}

void MyWidget::LookAt(const Ref<engine::Transform>& tran, const engine::Transform& target) {
  if (!tran) return;
  LookAt(tran, target.position());
}

// ---- Layout ----

void MyWidget::Stretch(engine::GameObject& go, float scale) {
  Ref<engine::RectTransform> rect =
      Stage::GetOrAddComponent<engine::RectTransform>(Ref<engine::GameObject>(&go));
  // Read before the position is reset below, because the children are shifted by this old offset.
  engine::Vec2 p = rect->anchoredPosition();
  rect->set_anchorMin({0, 0});
  rect->set_anchorMax({1, 1});
  // With the anchors at the parent's corners, a zero size delta means exactly the parent's size.
  rect->set_sizeDelta({0, 0});
  rect->set_localScale({scale, scale, scale});
  rect->set_anchoredPosition({0, 0});
  for (engine::Transform* c : rect->children()) {
    Ref<engine::RectTransform> child(dynamic_cast<engine::RectTransform*>(c));
    // An object that stood at (0, -200) now stands at (0, 0), so its child at (10, 50) moves to
    // (10, -150). Each child needs a rect transform.
    child->set_anchoredPosition(child->anchoredPosition() + p);
  }
}

void MyWidget::ToFullScreen(const Ref<engine::GameObject>& target) {
  if (target) Stretch(*target, 1);
}

void MyWidget::ToFullScreen(const Ref<engine::Transform>& tran) {
  if (tran) Stretch(tran->gameObject(), 1);
}

void MyWidget::ToFullScreen2(const Ref<engine::GameObject>& target) {
  if (target) Stretch(*target, 1.5f);
}

void MyWidget::ToFullScreen2(const Ref<engine::Transform>& tran) {
  if (tran) Stretch(tran->gameObject(), 1.5f);
}

// Takes one side as given and derives the other from the texture; the side not chosen by `byWidth`
// is ignored. For a 200 by 100 texture, width 300 gives 300 by 150 and height 300 gives 600 by
// 300. The size delta equals the size only while the anchors coincide.
void MyWidget::SizeFromPicture(engine::Transform& tran, float width, float height, bool byWidth) {
  Ref<engine::RectTransform> rect(dynamic_cast<engine::RectTransform*>(&tran));
  Ref<engine::Image> image = tran.gameObject().GetComponent<engine::Image>();
  const auto& sprite = image->sprite();
  if (!sprite || !sprite->texture())
    throw std::runtime_error("MyWidget: " + tran.gameObject().name() + " has no picture");
  const float w = static_cast<float>(sprite->texture()->width());
  const float h = static_cast<float>(sprite->texture()->height());
  rect->set_sizeDelta(byWidth ? engine::Vec2{width, width * h / w}
                              : engine::Vec2{height * w / h, height});
}

void MyWidget::RectScaleWithWidth(const Ref<engine::Transform>& tran, int width) {
  if (tran) SizeFromPicture(*tran, static_cast<float>(width), 0, true);
}

void MyWidget::RectScaleWithHeight(const Ref<engine::Transform>& tran, int height) {
  if (tran) SizeFromPicture(*tran, 0, static_cast<float>(height), false);
}

void MyWidget::RectScale(const Ref<engine::Transform>& tran, int maxWidth, int maxHeight) {
  if (!tran) return;
  Ref<engine::RectTransform> rect(dynamic_cast<engine::RectTransform*>(tran.get()));
  engine::Vec2 size = rect->sizeDelta();
  // The current rectangle decides which limit binds, and the picture then sets the other side. A
  // 400 by 200 rectangle within 300 by 300 has ratio 2 against 1, so the width becomes 300 and a
  // 2:1 picture gets height 150.
  if (size.x / size.y > static_cast<float>(maxWidth) / static_cast<float>(maxHeight))
    RectScaleWithWidth(tran, maxWidth);
  else
    RectScaleWithHeight(tran, maxHeight);
}

// ---- Pointer ----

float MyWidget::GetTouchDistance(const Ref<engine::Transform>& tran) {
  // The largest float makes a "closer than" test fail without a separate check for a missing
  // object or a released pointer.
  if (!tran || !engine::Input::GetMouseButton(0)) return std::numeric_limits<float>::max();
  engine::Vec3 world = CoordinateConversion::Screen2World(engine::Input::mousePosition());
  engine::Vec3 p = tran->position();
  return engine::Vec2::Distance({p.x, p.y}, {world.x, world.y});
}

bool MyWidget::IsTouch(const Ref<engine::Transform>& tran, float distance) {
  if (!tran || !engine::Input::GetMouseButton(0)) return false;
  // The measured distance is in world units, so the UI limit is converted first; a distance equal
  // to the limit does not count.
  return GetTouchDistance(tran) < distance * CoordinateConversion::UIDistance2World;
}

}  // namespace game
