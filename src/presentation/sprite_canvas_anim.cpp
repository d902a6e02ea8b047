/*
 * Drives small looping animations, a water level and a captioned slide show. The tweened loops are
 * chains: when a leg completes, its callback starts the next, and apart from the colour fade the
 * running leg's handle is kept so that ending the loop can kill it and break the chain. Other
 * components work each frame in Update, from game time or the object's current position. The slide
 * show chains delayed calls by name instead, so skipping it cancels those names.
 */
#include "presentation/sprite_canvas_anim.h"

#include <algorithm>
#include <cmath>

#include "core/coordinate_conversion.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/ui_tweens.h"
#include "presentation/object_pool.h"
#include "presentation/ui_scale_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec3;
using Stage = MethodExtensionForStage;

// Runs 0 .. length .. 0 as v grows, period 2 length; 0 for no length.
float PingPongOf(double v, float length) {
  // With length 0.5, a v of 0.7 gives 0.3 on the way back. A length of zero or below leaves no
  // range to run through and is answered here.
  return length > 0 ? engine::mathf::PingPong(static_cast<float>(v), length) : 0.0f;
}

// Colour legs back and forth for ever, without a handle.
void ColorPingPong(const Ref<engine::Image>& image, engine::Color from, engine::Color to,
                   float time) {
  // This test ends the chain once the picture is gone. The first leg starts from the colour the
  // picture has; `from` is first used as the goal of the second leg.
  if (!image) return;
  engine::tweens::ColorTo(*image, to, time).OnComplete([image, from, to, time] {
    ColorPingPong(image, to, from, time);
  });
}
}  // namespace

// ---- Canvas_Animi ----

void Canvas_Animi::Start() {
  Begin();
}

void Canvas_Animi::Begin() {
  // Fetched before the fade starts because PingPong dereferences it. Play can come before Start,
  // so both go through Begin.
  canvasGroup = Stage::GetOrAddComponent<engine::CanvasGroup>(transform());
  if (isDOFade) PingPong(value0, value1);
}

// Fades from the alpha it finds to `to`, then calls itself with the ends swapped: 0 and 1 give
// goals 1, 0, 1 and so on. Each leg overwrites t, so t refers to the latest leg.
void Canvas_Animi::PingPong(float from, float to) {
  Ref<Canvas_Animi> self(this);
  t = engine::tweens::FadeTo(*canvasGroup, to, m_time).OnComplete([self, from, to] {
    if (self && self->canvasGroup) self->PingPong(to, from);
  });
}

void Canvas_Animi::Play() {
  isDOFade = true;
  Begin();
}

void Canvas_Animi::Finish() {
  // A leg left running would raise the alpha again after it is set to 0, and its completion would
  // start another. The group is asked for again below because Finish can be called before Start
  // has stored it.
  t.Kill(false);
  Stage::GetOrAddComponent<engine::CanvasGroup>(transform())->set_alpha(0);
  finEvent.Invoke();
}

// ---- Canvas_AnimiNew ----

void Canvas_AnimiNew::Start() {
  canvasGroup = Stage::GetOrAddComponent<engine::CanvasGroup>(transform());
}

void Canvas_AnimiNew::Update() {
  if (!isFlicker || !canvasGroup) return;
  // Two fixed levels switch on the game clock: 12.3 s gives 0.5 and 12.7 s gives 1, so groups
  // flickering together stay in step.
  canvasGroup->set_alpha(std::fmod(engine::Time::time(), 1.0) > 0.5 ? 1.0f : 0.5f);
}

void Canvas_AnimiNew::Play() {
  isFlicker = true;
}

void Canvas_AnimiNew::Finish() {
  // With the flag left set, Update would write 0.5 or 1 over the 0 in the next frame.
  isFlicker = false;
  Stage::GetOrAddComponent<engine::CanvasGroup>(transform())->set_alpha(0);
  finEvent.Invoke();
}

void Canvas_AnimiNew::MyPingPong(float, float) {}

// ---- Scale_animi ----

void Scale_animi::Awake() {
  m_trans = &transform();
}

void Scale_animi::Start() {
  // Colour and scale run independently. The colour chain fades alpha between 1 and 0.5 and keeps
  // no handle, so End stops the scaling alone.
  if (iscolor) {
    Ref<engine::Image> image = m_trans->gameObject().GetComponent<engine::Image>();
    if (image)
      ColorPingPong(image, engine::Color::White(), {1, 1, 1, 0.5f}, m_time);
    else
      engine::log::Error("Scale_animi: no image on " + m_trans->gameObject().name());
  }
  if (isPlay) Play();
}

void Scale_animi::PingPong(Vec3 from, Vec3 to) {
  Ref<Scale_animi> self(this);
  t = engine::tweens::ScaleTo(*m_trans, to, m_time).OnComplete([self, from, to] {
    if (self) self->PingPong(to, from);
  });
}

void Scale_animi::Play() {
  // speeds is the amount taken off each axis, not a rate: at scale 1 with speeds 0.2 the object
  // swings between 1 and 0.8, each leg lasting m_time.
  const Vec3 s = m_trans->localScale();
  PingPong(s, s - Vec3{speeds, speeds, speeds});
}

void Scale_animi::End() {
  t.Kill(false);
  m_trans->set_localScale({1, 1, 1});
}

// ---- Move ----

void Move::Update() {
  if (!isMove) return;
  engine::Transform& tr = transform();
  const float dt = static_cast<float>(engine::Time::deltaTime());
  tr.set_localPosition(tr.localPosition() + tr.up() * speed * dt);
  const float x = tr.localPosition().x;
  // The sway turns back only while still heading outward. An object beyond the limit that is
  // already coming back keeps its direction instead of flipping every frame.
  if ((x >= kSwayLimit && speed2 > 0) || (x <= -kSwayLimit && speed2 < 0)) speed2 = -speed2;
  tr.set_localPosition(tr.localPosition() + tr.right() * speed2 * dt);
}

void Move::Zuo() {
  speed2 = -std::fabs(speed2);
}

void Move::You() {
  speed2 = std::fabs(speed2);
}

void Move::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().name() != kOverName) return;
  // Without a pool the object is reported and stays in the scene.
  if (!SinglePool::instance) {
    engine::log::Error("Move: no object pool for " + gameObject().name());
    return;
  }
  SinglePool::instance->SetSceneObject(gameObject());
}

// ---- MoveItemAnim ----

void MoveItemAnim::Start() {
  lastPos = transform().position();
}

void MoveItemAnim::Update() {
  const Vec3 now = transform().position();
  const Vec3 d = now - lastPos;
  // lastPos is left as it is after a small move, so slow steps add up until they pass the limit.
  // The limit is scaled to world units because the positions compared are world positions.
  if (d.Length() <= kMinMove * CoordinateConversion::UIDistance2World) return;
  Direction dir;
  // The longer axis decides: a move of (3, -5) is Down. Equal lengths count as vertical, so (2, 2)
  // is Up.
  if (std::fabs(d.x) > std::fabs(d.y))
    dir = d.x > 0 ? Direction::Right : Direction::Left;
  else
    dir = d.y > 0 ? Direction::Up : Direction::Down;
  // The pictures are touched just when the direction changes, and all four go off before one comes
  // on, so no earlier picture stays up.
  if (dir != lastDirection) {
    for (const auto& picture : {up, down, left, right})
      SceneObjectTools::SetActive(picture, false);
    const Ref<engine::Transform>& shown = dir == Direction::Right  ? right
                                          : dir == Direction::Left ? left
                                          : dir == Direction::Up   ? up
                                                                   : down;
    SceneObjectTools::SetActive(shown, true);
    lastDirection = dir;
  }
  lastPos = now;
}

// ---- Move_Animi ----

void Move_Animi::Start() {
  if (isPlay) Play();
}

void Move_Animi::Play() {
  // m_trans holds the local position the swing starts from. Each axis gets a chain of its own: at
  // y 10 with movey 5 the height runs between 10 and 15 while x does its own legs.
  m_trans = transform().localPosition();
  PingPongY(m_trans.y, m_trans.y + movey);
  PingPongX(m_trans.x, m_trans.x + movex);
}

void Move_Animi::PingPongY(float from, float to) {
  Ref<Move_Animi> self(this);
  t = engine::tweens::LocalMoveYTo(transform(), to, m_time).OnComplete([self, from, to] {
    if (self) self->PingPongY(to, from);
  });
}

void Move_Animi::PingPongX(float from, float to) {
  Ref<Move_Animi> self(this);
  t1 = engine::tweens::LocalMoveXTo(transform(), to, m_time).OnComplete([self, from, to] {
    if (self) self->PingPongX(to, from);
  });
}

void Move_Animi::End() {
  // Both axes run at once under separate handles, so both have to be killed; the object stays
  // where its legs left it.
  t.Kill(false);
  t1.Kill(false);
}

// ---- Move_Limit ----

void Move_Limit::Update() {
  RestrictMoveInWindow(*Stage::GetOrAddComponent<engine::RectTransform>(transform()));
}

void Move_Limit::RestrictMoveInWindow(engine::RectTransform& originTrans) {
  // The two markers are judged on the position before clamping: with bounds -300 and 300, x at 350
  // shows jt1, hides jt2 and is then brought back to 300.
  const Vec3 p = originTrans.localPosition();
  SceneObjectTools::SetActive(jt1, p.x > static_cast<float>(minx));
  SceneObjectTools::SetActive(jt2, p.x < static_cast<float>(maxx));
  // max then min, so that crossed bounds still give a defined result.
  auto clamp = [](float v, int lo, int hi) {
    // With lo 10 and hi 5, a v of 7 becomes 10 and then 5: the upper bound wins.
    return std::min(std::max(v, static_cast<float>(lo)), static_cast<float>(hi));
  };
  originTrans.set_localPosition({clamp(p.x, minx, maxx), clamp(p.y, miny, maxy), p.z});
}

// ---- pingpang ----

void pingpang::Start() {
  startPosition = transform().position();
  startRotation = transform().rotation();
  startlocalPosition = transform().localPosition();
}

void pingpang::Update() {
  // The flags are ranked, not combined: the first one set in the order below decides, and with
  // none set the object swings sideways from its start.
  engine::Transform& tr = transform();
  const double g = engine::Time::time();
  // p climbs to 0.5 and returns once a second. r dips from 1 to 0.9 and back over two seconds: at
  // 1 s the inner value is 0.1, at 2 s it is 0 again.
  const float p = PingPongOf(g, 0.5f);
  const float r = 1 - PingPongOf(g * 0.1, 0.1f);
  if (isScale1) {
    tr.set_localScale({1, r, 1});
  } else if (isRot) {
    // Per frame, so the spin follows the frame rate.
    tr.Rotate({0, 0, rot_speed});
  } else if (isScale) {
    tr.set_localScale({r, 1, 1});
  } else if (isWS && index == 1) {
    // Here speed sets both height and period: at 2, q runs from 0 to 2 in 2 s and back, a rise of
    // 100 units. Zero or less keeps y at its start.
    const float q = PingPongOf(g, speed);
    tr.set_localPosition({tr.localPosition().x, startlocalPosition.y + 50 * q, startPosition.z});
  } else if (isWS) {
    tr.set_position({tr.position().x, startPosition.y + 0.5f * p, startPosition.z});
  } else if (isclick) {
    // A raw change of the quaternion's z, as the wiggle always did.
    tr.set_localRotation(
        {startRotation.x, startRotation.y, startRotation.z + 0.3f * p, startRotation.w});
  } else {
    tr.set_position({startPosition.x + 0.5f * p, startPosition.y, startPosition.z});
  }
}

// ---- pingpang2 ----

void pingpang2::OnEnable() {
  // Both spots are read again on each enabling, in local coordinates, so the goal matches the
  // place of shou1 when shou shares its parent.
  pressPos_ = shou1->transform().localPosition();
  startPos_ = shou2->transform().localPosition();
  if (isWS) Travel();
}

// One round is Travel, Press, Hold, FadeOut, Reset and Travel again; each tween is started by the
// completion of the one before.
void pingpang2::Travel() {
  Ref<pingpang2> self(this);
  tweener = engine::tweens::LocalMoveTo(shou->transform(), pressPos_, m_time).OnComplete([self] {
    if (self) self->Press();
  });
}

void pingpang2::Press() {
  Ref<pingpang2> self(this);
  tweener1 = engine::tweens::ScaleTo(shou->transform(), 0.5f, 0.3)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([self] {
                   if (self) self->Hold();
                 });
}

void pingpang2::Hold() {
  Ref<pingpang2> self(this);
  tweener3 = engine::tweens::ScaleTo(shou->transform(), 0.5f, 0.3)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([self] {
                   if (self) self->FadeOut();
                 });
}

void pingpang2::FadeOut() {
  Ref<pingpang2> self(this);
  tweener2 = engine::tweens::FadeTo(*Stage::GetOrAddComponent<engine::CanvasGroup>(shou), 0, 0.2)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([self] {
                   if (!self) return;
                   // Has to come before Travel: without it shou would set out from the goal it has
                   // already reached, still small and faded out.
                   self->Reset();
                   self->Travel();
                 });
}

void pingpang2::Reset() {
  shou->transform().set_localPosition(startPos_);
  shou->transform().set_localScale({1, 1, 1});
  Stage::GetOrAddComponent<engine::CanvasGroup>(shou)->set_alpha(1);
}

void pingpang2::OnDisable() {
  // Whichever of the four is the running leg, killing them all stops the round. A survivor would
  // carry on while disabled and run beside the round that OnEnable begins.
  tweener.Kill(false);
  tweener1.Kill(false);
  tweener2.Kill(false);
  tweener3.Kill(false);
  if (shou) Reset();
}

// ---- WaterDisplayAnim ----

void WaterDisplayAnim::Awake() {
  if (!waterImg) {
    engine::log::Error("WaterDisplayAnim: no water picture on " + gameObject().name());
    return;
  }
  MyWidget::FadeImmediate(Ref<engine::Transform>(waterImg.get()), 0);
  waterImg->set_anchoredPosition({0, startY});
}

void WaterDisplayAnim::UpdateDisplay(float value, float time) {
  if (!waterImg) {
    engine::log::Error("WaterDisplayAnim: no water picture on " + gameObject().name());
    return;
  }
  const Ref<engine::Transform> water(waterImg.get());
  // At 0.05 the alpha goes to 0.005, and the height is left as it was.
  if (value < 0.1f) {
    // Almost empty: the water stays all but invisible.
    MyWidget::Fade(water, value / 10, time);
    return;
  }
  // Alpha is set at once, as an earlier low value may have left it near 0. With startY -200 and
  // endY 0, a value of 0.25 brings the water to -150.
  MyWidget::FadeImmediate(water, 1);
  engine::tweens::AnchorPosYTo(*waterImg, engine::mathf::Lerp(startY, endY, value), time);
}

void WaterDisplayAnim::Finish() {
  finEvent.Invoke();
}

// ---- SlideProjector ----

void SlideProjector::Start() {
  origionPos = transform().position();
  // With no messageTxt typewriter_ is not fetched here, and NextSlide reports that but still turns
  // the slides.
  if (messageTxt) typewriter_ = Stage::GetOrAddComponent<TypewriterEffect>(messageTxt);
}

void SlideProjector::Show() {
  if (isShowing) return;
  isShowing = true;
  if (auto display = GetComponent<ViewItemDisplay>())
    display->Show(true);
  else
    engine::log::Error("SlideProjector: no ViewItemDisplay on " + gameObject().name());
}

void SlideProjector::Play() {
  // Cleared so that EndShow can act again for this run.
  ended_ = false;
  Show();
  Invoke("FirstSlide", kFirstSlideDelay);
}

void SlideProjector::FirstSlide() {
  MyPlaySound::Play(kSound);
  // NextSlide adds one before showing, so -1 makes it open slide 0.
  currentIndex = -1;
  NextSlide();
}

void SlideProjector::NextSlide() {
  // The size is made int before 1 is taken off: an empty list gives -1, which ends the show at
  // once, where an unsigned size would wrap to a huge number.
  if (currentIndex >= static_cast<int>(items.size()) - 1) {
    EndShow();
    return;
  }
  ++currentIndex;
  const auto i = static_cast<std::size_t>(currentIndex);
  if (content && items[i])
    engine::tweens::LocalMoveXTo(*content, -items[i]->localPosition().x, kSlideTime);
  std::string caption;
  int seconds = 0;
  // A slide needs an entry in both lists. Without one it is shown with an empty caption and 0
  // seconds, so it lasts just paddingTime.
  if (i < texts.size() && i < durationTimes.size()) {
    caption = texts[i];
    seconds = durationTimes[i];
  } else {
    engine::log::Error("SlideProjector: no caption for slide " + std::to_string(i) + " on " +
                       gameObject().name());
  }
  if (typewriter_) {
    // The caption is written over its seconds, one UTF-16 unit at a time.
    typewriter_->Init(caption);
    const int units = engine::text::Utf16Length(caption);
    // A caption of 20 units over 4 s gives 0.2, the seconds each unit takes. max keeps an empty
    // caption from dividing by zero.
    typewriter_->charsPerSecond =
        static_cast<float>(seconds) / static_cast<float>(std::max(units, 1));
    typewriter_->Play();
  } else {
    engine::log::Error("SlideProjector: no caption text on " + gameObject().name());
  }
  // Each slide books the next call, which after the last slide ends the show: 4 s of caption with
  // a paddingTime of 1 waits 5 s.
  Invoke("NextSlide", paddingTime + static_cast<float>(seconds));
}

void SlideProjector::Skip() {
  // Either call may be pending, depending on whether the first slide has come up. One left over
  // would go on turning slides after the show has ended.
  CancelInvoke("FirstSlide");
  CancelInvoke("NextSlide");
  EndShow();
}

void SlideProjector::EndShow() {
  // A run ends once, whether by its last slide or by Skip, so finMsg is not sent twice.
  // stayWhenFinish keeps the display up, but the sound stops and the message goes out all the
  // same.
  if (ended_) return;
  ended_ = true;
  if (!stayWhenFinish) {
    if (auto display = GetComponent<ViewItemDisplay>()) display->Hide();
  }
  MyPlaySound::Stop(kSound);
  finMsg.SendMessage();
}

// ---- Registration ----

static const auto kRegCanvasAnimi =
    engine::Register<Canvas_Animi, engine::Behaviour>("Canvas_Animi")
        .Field("isDOFade", &Canvas_Animi::isDOFade)
        .Field("canvasGroup", &Canvas_Animi::canvasGroup)
        .Field("value0", &Canvas_Animi::value0)
        .Field("value1", &Canvas_Animi::value1)
        .Field("m_time", &Canvas_Animi::m_time)
        .Field("finEvent", &Canvas_Animi::finEvent)
        .Method("Play", &Canvas_Animi::Play)
        .Method("Finish", &Canvas_Animi::Finish);

static const auto kRegCanvasAnimiNew =
    engine::Register<Canvas_AnimiNew, engine::Behaviour>("Canvas_AnimiNew")
        .Field("isFlicker", &Canvas_AnimiNew::isFlicker)
        .Field("canvasGroup", &Canvas_AnimiNew::canvasGroup)
        .Field("finEvent", &Canvas_AnimiNew::finEvent)
        .Method("Play", &Canvas_AnimiNew::Play)
        .Method("Finish", &Canvas_AnimiNew::Finish);

static const auto kRegScaleAnimi = engine::Register<Scale_animi, engine::Behaviour>("Scale_animi")
                                       .Field("m_time", &Scale_animi::m_time)
                                       .Field("m_trans", &Scale_animi::m_trans)
                                       .Field("speeds", &Scale_animi::speeds)
                                       .Field("iscolor", &Scale_animi::iscolor)
                                       .Field("isPlay", &Scale_animi::isPlay)
                                       .Method("Play", &Scale_animi::Play)
                                       .Method("End", &Scale_animi::End);

static const auto kRegMove = engine::Register<Move, engine::Behaviour>("Move")
                                 .Field("isMove", &Move::isMove)
                                 .Field("speed", &Move::speed)
                                 .Field("speed2", &Move::speed2)
                                 .Method("Zuo", &Move::Zuo)
                                 .Method("You", &Move::You);

static const auto kRegMoveItemAnim =
    engine::Register<MoveItemAnim, engine::Behaviour>("MoveItemAnim")
        .Field("up", &MoveItemAnim::up)
        .Field("down", &MoveItemAnim::down)
        .Field("left", &MoveItemAnim::left)
        .Field("right", &MoveItemAnim::right)
        .Field("lastDirection", &MoveItemAnim::lastDirection)
        .Field("lastPos", &MoveItemAnim::lastPos)
        .Method("Play", &MoveItemAnim::Play);

static const auto kRegMoveAnimi = engine::Register<Move_Animi, engine::Behaviour>("Move_Animi")
                                      .Field("m_time", &Move_Animi::m_time)
                                      .Field("movex", &Move_Animi::movex)
                                      .Field("movey", &Move_Animi::movey)
                                      .Field("m_trans", &Move_Animi::m_trans)
                                      .Field("isPlay", &Move_Animi::isPlay)
                                      .Method("Play", &Move_Animi::Play)
                                      .Method("End", &Move_Animi::End)
                                      .Method("Finish", &Move_Animi::Finish);

static const auto kRegMoveLimit = engine::Register<Move_Limit, engine::Behaviour>("Move_Limit")
                                      .Field("minx", &Move_Limit::minx)
                                      .Field("miny", &Move_Limit::miny)
                                      .Field("maxx", &Move_Limit::maxx)
                                      .Field("maxy", &Move_Limit::maxy)
                                      .Field("jt1", &Move_Limit::jt1)
                                      .Field("jt2", &Move_Limit::jt2)
                                      .Method("Play", &Move_Limit::Play)
                                      .Method("Finish", &Move_Limit::Finish);

// The rotations are held on start and have no data form.
static const auto kRegPingpang = engine::Register<pingpang, engine::Behaviour>("pingpang")
                                     .Field("startPosition", &pingpang::startPosition)
                                     .Field("startlocalPosition", &pingpang::startlocalPosition)
                                     .Field("isWS", &pingpang::isWS)
                                     .Field("isclick", &pingpang::isclick)
                                     .Field("isRot", &pingpang::isRot)
                                     .Field("isScale", &pingpang::isScale)
                                     .Field("isScale1", &pingpang::isScale1)
                                     .Field("index", &pingpang::index)
                                     .Field("speed", &pingpang::speed)
                                     .Field("rot_speed", &pingpang::rot_speed)
                                     .Method("Play", &pingpang::Play)
                                     .Method("Finish", &pingpang::Finish);

static const auto kRegPingpang2 = engine::Register<pingpang2, engine::Behaviour>("pingpang2")
                                      .Field("shou", &pingpang2::shou)
                                      .Field("shou1", &pingpang2::shou1)
                                      .Field("shou2", &pingpang2::shou2)
                                      .Field("m_time", &pingpang2::m_time)
                                      .Field("isWS", &pingpang2::isWS)
                                      .Method("Play", &pingpang2::Play)
                                      .Method("Finish", &pingpang2::Finish);

static const auto kRegWaterDisplayAnim =
    engine::Register<WaterDisplayAnim, engine::Behaviour>("WaterDisplayAnim")
        .Field("waterImg", &WaterDisplayAnim::waterImg)
        .Field("startY", &WaterDisplayAnim::startY)
        .Field("endY", &WaterDisplayAnim::endY)
        .Field("finEvent", &WaterDisplayAnim::finEvent)
        .Method("Play", &WaterDisplayAnim::Play)
        .Method("Finish", &WaterDisplayAnim::Finish);

// FirstSlide and NextSlide are registered under the names that Play and NextSlide pass to Invoke
// and Skip passes to CancelInvoke; a renamed method needs all of them changed.
static const auto kRegSlideProjector =
    engine::Register<SlideProjector, engine::Behaviour>("SlideProjector")
        .Field("content", &SlideProjector::content)
        .Field("items", &SlideProjector::items)
        .Field("texts", &SlideProjector::texts)
        .Field("durationTimes", &SlideProjector::durationTimes)
        .Field("paddingTime", &SlideProjector::paddingTime)
        .Field("messageTxt", &SlideProjector::messageTxt)
        .Field("stayWhenFinish", &SlideProjector::stayWhenFinish)
        .Field("currentIndex", &SlideProjector::currentIndex)
        .Field("origionPos", &SlideProjector::origionPos)
        .Field("isShowing", &SlideProjector::isShowing)
        .Field("finMsg", &SlideProjector::finMsg)
        .Method("Show", &SlideProjector::Show)
        .Method("Play", &SlideProjector::Play)
        .Method("Skip", &SlideProjector::Skip)
        .Method("FirstSlide", &SlideProjector::FirstSlide)
        .Method("NextSlide", &SlideProjector::NextSlide);

}  // namespace game
