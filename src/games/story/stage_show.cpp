/*
 * Drives a stage show: buttons that cycle lights and effects, a flash that pops up at random
 * places, a pouring scene in two forms, and a dancer who runs through a list of poses. Nearly
 * everything is timed by delayed calls that hold a reference to their owner and test it before
 * use. Repeating actions schedule their own next run, so leaving early ends the repetition. The
 * pouring base keeps the timeline and leaves the stream and the filling to its two forms.
 */
#include "games/story/stage_show.h"

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/pouring_tools.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/victory_view.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- Lv5BiaoYanCtrl ----

const std::vector<int>& Lv5BiaoYanCtrl::LightsOf(int combination) {
  // The seven sets run from single lights through pairs to all three; combination 3, for example,
  // lights 0 and 1. The table is static, so the returned reference stays valid.
  static const std::vector<std::vector<int>> table{{0},    {1},    {2},      {0, 1},
                                                   {0, 2}, {1, 2}, {0, 1, 2}};
  // The table needs at least kCombinations rows, and the combination must not be negative, since
  // the remainder would be negative too.
  return table[static_cast<std::size_t>(combination % kCombinations)];
}

void Lv5BiaoYanCtrl::Start() {
  Ref<Lv5BiaoYanCtrl> self = this;
  if (guangBtn)
    guangBtn->onClick.AddListener([self] {
      if (self) self->ChangeLight();
    });
  if (liZiBtn)
    liZiBtn->onClick.AddListener([self] {
      if (self) self->ChangeParticle();
    });
  SceneObjectTools::SetActive(guangGOArray, -1);
  SceneObjectTools::SetActive(liZiArray, -1);
}

// Reveals both buttons through the display found around each, starts the cheering and schedules
// the victory. A button without such a display is logged and the other is still handled.
void Lv5BiaoYanCtrl::Play() {
  for (const Ref<engine::Button>& btn : {guangBtn, liZiBtn}) {
    if (!btn) continue;
    if (Ref<ViewItemDisplay> view = btn->GetComponentInParent<ViewItemDisplay>())
      view->Show();
    else
      engine::log::Error("Lv5BiaoYanCtrl: no ViewItemDisplay around " + btn->name());
  }
  Ref<Lv5BiaoYanCtrl> self = this;
  MyDelayCall::Run(kVictoryDelay, [self] {
    // The victory view is shown even if this component is gone by then; only the event needs it.
    if (VictoryView::Instance) VictoryView::Instance->Victory();
    if (self) self->finEvent.Invoke();
  });
  Cheer();
}

// Plays the sound and schedules itself again after a random pause. Each call from outside starts a
// chain of its own, which runs until the component is gone.
void Lv5BiaoYanCtrl::Cheer() {
  MyPlaySound::Play(kCheerSound);
  Ref<Lv5BiaoYanCtrl> self = this;
  MyDelayCall::Run(engine::random::Range(kCheerMin, kCheerMax), [self] {
    if (self) self->Cheer();
  });
}

void Lv5BiaoYanCtrl::ChangeLight() {
  // The index advances before it is used, so from index 0 a press shows combination 1. After the
  // last combination it returns to 0.
  lightIndex = (lightIndex + 1) % kCombinations;
  for (const auto& l : guangGOArray)
    SceneObjectTools::SetActive(l, false);
  // Too few lights is logged but does not stop the change: the loop below lights those of the set
  // that exist.
  if (guangGOArray.size() < 3)
    engine::log::Error("Lv5BiaoYanCtrl: fewer than three lights on " + name());
  for (int i : LightsOf(lightIndex))
    if (i < static_cast<int>(guangGOArray.size()))
      SceneObjectTools::SetActive(guangGOArray[static_cast<std::size_t>(i)], true);
}

void Lv5BiaoYanCtrl::ChangeParticle() {
  // Leaving here also keeps the remainder below from dividing by zero.
  if (liZiArray.empty()) {
    engine::log::Error("Lv5BiaoYanCtrl: no effects on " + name());
    return;
  }
  const int n = static_cast<int>(liZiArray.size());
  // With three effects, index 2 is followed by 0.
  particleIndex = (particleIndex + 1) % n;
  for (int i = 0; i < n; ++i) {
    const Ref<engine::GameObject>& p = liZiArray[static_cast<std::size_t>(i)];
    if (!p) continue;
    // Exactly one index is switched on and the rest off, and the object is activated before its
    // particles are played.
    p->SetActive(i == particleIndex);
    if (i == particleIndex)
      if (Ref<engine::ParticleSystem> ps = p->GetComponent<engine::ParticleSystem>()) ps->Play();
  }
}

// ---- Lv5FlashCtrl ----

void Lv5FlashCtrl::Start() {
  // The picture stays invisible until the first flash, which comes after a random delay.
  MyWidget::FadeImmediate(flashImage, 0);
  Ref<Lv5FlashCtrl> self = this;
  MyDelayCall::Run(engine::random::Range(kFirstMin, kFirstMax), [self] {
    if (self) self->Play();
  });
}

// One flash: the picture moves to a random slot, pops up from nothing and fades later. The next
// flash is scheduled at the end, so the early return for a missing picture or slot list also ends
// the series.
void Lv5FlashCtrl::Play() {
  if (!flashImage || slots.empty()) {
    engine::log::Error("Lv5FlashCtrl: no flash picture or slots on " + name());
    return;
  }
  Ref<engine::Transform> at = ArrayTools::GetRandomItem(slots);
  // An empty entry in the slot list leaves the picture where it last was.
  if (at) {
    flashImage->SetParent(at.get(), false);
    flashImage->set_localPosition({0, 0, 0});
  }
  // The previous flash left the picture faded out, so it has to be made opaque before it grows
  // again.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(flashImage)->set_alpha(1);
  flashImage->set_localScale({0, 0, 0});
  engine::tweens::ScaleTo(*flashImage, 1.0f, kPopTime);
  // The fade needs only the picture, so it holds its own reference and does not depend on this
  // component.
  Ref<engine::Transform> flash = flashImage;
  MyDelayCall::Run(kFadeAfter, [flash] { MyWidget::Fade(flash, 0.0f, kFadeTime); });
  Ref<Lv5FlashCtrl> self = this;
  MyDelayCall::Run(engine::random::Range(kNextMin, kNextMax), [self] {
    if (self) self->Play();
  });
}

// ---- Pouring ----

void JiaJiuPour::Start() {
  // These three appear only in the course of the pouring, so they start out invisible.
  MyWidget::FadeImmediate(jiuJingPing2, 0);
  MyWidget::FadeImmediate(shuiQingDao, 0);
  MyWidget::FadeImmediate(shuiInBeiZi, 0);
}

// Plays the whole pouring. All the delayed calls are scheduled here together, so each time
// constant counts from this moment and not from the previous stage; changing one shifts that stage
// alone and can change the order.
void JiaJiuPour::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO || !slot) {
    engine::log::Error("Lv5_3JiaJiuGame: a bottle and a slot are needed on " + name());
    return;
  }
  SnapIntoSlot(*this, targetGO, slot);
  Ref<JiaJiuPour> self = this;
  Ref<engine::Transform> item = &targetGO->transform();
  // The dragged bottle is made invisible and jiuJingPing2 takes its place in the same call, so
  // there is no gap between them. The stream starts here as well, in the way the concrete form
  // defines it.
  MyDelayCall::Run(kPourAt, [self, item] {
    if (!self) return;
    MyWidget::FadeImmediate(item, 0);
    MyWidget::FadeImmediate(self->jiuJingPing2, 1);
    self->StreamIn();
    if (self->hideImg) MyWidget::Fade(self->hideImg, 0.0f, kHideFade);
    if (self->hideImg2) MyWidget::Fade(self->hideImg2, 0.0f, kHideFade);
    MyPlaySound::Play(kPourSound);
  });
  MyDelayCall::Run(kFillAt, [self] {
    if (self) self->Fill();
  });
  MyDelayCall::Run(kStreamOutAt, [self] {
    if (self) self->StreamOut();
  });
  // Undoes the exchange made at kPourAt, then turns the slot back to zero rotation with the bottle
  // visible in it.
  MyDelayCall::Run(kBackAt, [self, item] {
    if (!self) return;
    MyWidget::FadeImmediate(item, 1);
    MyWidget::FadeImmediate(self->jiuJingPing2, 0);
    if (self->slot) engine::tweens::RotateTo(*self->slot, {0, 0, 0}, kTurnBack);
  });
  MyDelayCall::Run(kLeaveAt, [self] {
    // The bottle goes with the slot; it is not handed back to its drag item.
    if (self && self->slot && self->outScreenPos)
      engine::tweens::MoveTo(*self->slot, self->outScreenPos->position(), kLeaveTime);
  });
  // The event does not depend on the slot or the exit position being set.
  MyDelayCall::Run(kFinAt, [self] {
    if (self) self->finEvent.Invoke();
  });
}

void Lv5_3JiaJiuGame::StreamIn() {
  MyWidget::Fade(shuiQingDao, 1.0f, kStreamFade);
}

// With a water animation the level is driven to 1 over the fill time; without one the water
// picture fades in over the same time.
void Lv5_3JiaJiuGame::Fill() {
  if (waterDisplayAnim)
    waterDisplayAnim->UpdateDisplay(1, kFillTime);
  else
    MyWidget::Fade(shuiInBeiZi, 1.0f, kFillTime);
}

void Lv5_3JiaJiuGame::StreamOut() {
  MyWidget::Fade(shuiQingDao, 0.0f, kStreamFade);
}

// The stream fades in while it travels to its end position, and fades out by itself on arrival.
// Without an end position it only fades in here.
void Lv5_3JiaJiuGame2::StreamIn() {
  MyWidget::Fade(shuiQingDao, 1.0f, kStreamFade);
  if (!shuiQingDao || !shuiLiuEndPos) return;
  // The completion callback holds the stream itself, so it does not need this component.
  Ref<engine::Transform> stream = shuiQingDao;
  engine::tweens::MoveTo(*stream, shuiLiuEndPos->position(), kStreamMove).OnComplete([stream] {
    MyWidget::Fade(stream, 0.0f, kStreamFade);
  });
}

void Lv5_3JiaJiuGame2::Fill() {
  MyWidget::Fade(shuiInBeiZi, 1.0f, kFillTime);
}

// ---- TiaoWu_Animi ----

std::string TiaoWu_Animi::AnimationOf(int pose) const {
  // Pose 0 has an animation of its own, while all other poses share one name and differ by the
  // skeleton in anims that plays it. ren1 chooses between the two sets of names.
  if (pose == 0) return ren1 ? "ren1_y" : "ren2_y";
  return ren1 ? "ren1" : "ren2";
}

// Copies the speed factor to the skeletons once; a later change of timeScale takes effect only
// when this runs again.
void TiaoWu_Animi::Init() {
  for (const auto& a : anims)
    if (a) a->timeScale = timeScale;
}

// Appends poses 1 to 8 and clears nothing, so a second call makes a sequence of sixteen.
void TiaoWu_Animi::Init_list() {
  for (int i = 1; i <= 8; ++i)
    lists.push_back(i);
}

// Leaves only the skeleton at index pose active. A pose outside the list therefore hides them all.
void TiaoWu_Animi::Show(int pose, bool once) {
  for (int i = 0; i < static_cast<int>(anims.size()); ++i) {
    const Ref<engine::SkeletalAnimation>& a = anims[static_cast<std::size_t>(i)];
    if (!a) continue;
    a->gameObject().SetActive(i == pose);
    // The count passed is 1 for a single run and -1 for a loop. The object has been activated
    // first.
    if (i == pose) a->Play(AnimationOf(pose), once ? 1 : -1);
  }
}

void TiaoWu_Animi::Play(int pose) {
  Show(pose, true);
}

void TiaoWu_Animi::Play_loop(int pose) {
  Show(pose, false);
}

void TiaoWu_Animi::Play_end() {
  for (const auto& a : anims)
    if (a) a->gameObject().SetActive(false);
}

void TiaoWu_Animi::PlayAnimi() {
  if (lists.empty()) {
    engine::log::Error(kEmptyLog + name());
    return;
  }
  isPlay = true;
  // Starts with the full length as the count, at the first entry.
  Next(static_cast<int>(lists.size()), 0);
}

// Plays one entry and schedules the next. count falls as index rises: eight entries run from (8,
// 0) to (1, 7), then (0, 8) starts over at (8, 0). The sequence thus repeats until isPlay is
// cleared.
void TiaoWu_Animi::Next(int count, int index) {
  // Calls already scheduled are not cancelled; they stop here when they find isPlay false.
  if (!isPlay) return;
  if (lists.empty()) {
    engine::log::Error(kEmptyLog + name());
    isPlay = false;
    return;
  }
  // The index is tested as well as the count, because the list may have become shorter since the
  // last step.
  if (count <= 0 || index >= static_cast<int>(lists.size())) {
    count = static_cast<int>(lists.size());
    index = 0;
  }
  Play(lists[static_cast<std::size_t>(index)]);
  Ref<TiaoWu_Animi> self = this;
  // speed is used as the delay between poses, so a larger value makes the dance slower.
  MyDelayCall::Run(speed, [self, count, index] {
    if (self) self->Next(count - 1, index + 1);
  });
}

// Clears the flag that keeps the sequence going, then settles into the looping pose 0.
void TiaoWu_Animi::End() {
  isPlay = false;
  Play_loop(0);
}

// Breaks off the dance for a fall: all poses are hidden and the daodi skeleton plays once. After
// half a pose interval the dancer loops pose 0, and only then does isplay2 allow the dance to
// resume.
void TiaoWu_Animi::DaoDi() {
  isPlay = false;
  Play_end();
  if (daodi) {
    daodi->gameObject().SetActive(true);
    daodi->Play(kFall, 1);
  }
  Ref<TiaoWu_Animi> self = this;
  MyDelayCall::Run(speed * 0.5f, [self] {
    if (!self) return;
    if (self->daodi) self->daodi->gameObject().SetActive(false);
    self->Play_loop(0);
    self->isplay2 = true;
  });
}

// Resumes the dance from the first entry, but only after a fall has finished. Clearing isplay2
// means one fall allows one restart; an empty list returns before that and keeps the permission.
void TiaoWu_Animi::PlayAnimiNext() {
  if (!isplay2) return;
  if (lists.empty()) {
    engine::log::Error(kEmptyLog + name());
    return;
  }
  isPlay = true;
  isplay2 = false;
  Next(static_cast<int>(lists.size()), 0);
}

// Does nothing unless the build defines GAME_DEBUG_SHORTCUTS.
void TiaoWu_Animi::Update() {
#ifdef GAME_DEBUG_SHORTCUTS
  // Developer keys: a plays the next pose once, c loops it, b makes the sequence longer.
  auto advance = [this] { num = num == kPoses - 1 ? 0 : num + 1; };
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
    Play(num);
    advance();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::B)) Init_list();
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) {
    Play_loop(num);
    advance();
  }
#endif
}

// ---- Registration ----

static const auto kRegLv5BiaoYanCtrl =
    engine::Register<Lv5BiaoYanCtrl, engine::Behaviour>("Lv5BiaoYanCtrl")
        .Field("guangGOArray", &Lv5BiaoYanCtrl::guangGOArray)
        .Field("liZiArray", &Lv5BiaoYanCtrl::liZiArray)
        .Field("guangBtn", &Lv5BiaoYanCtrl::guangBtn)
        .Field("liZiBtn", &Lv5BiaoYanCtrl::liZiBtn)
        .Field("lightIndex", &Lv5BiaoYanCtrl::lightIndex)
        .Field("particleIndex", &Lv5BiaoYanCtrl::particleIndex)
        .Field("finEvent", &Lv5BiaoYanCtrl::finEvent)
        .Method("Play", &Lv5BiaoYanCtrl::Play)
        .Method("Cheer", &Lv5BiaoYanCtrl::Cheer)
        .Method("ChangeLight", &Lv5BiaoYanCtrl::ChangeLight)
        .Method("ChangeParticle", &Lv5BiaoYanCtrl::ChangeParticle)
        .Method("Finish", &Lv5BiaoYanCtrl::Finish);

static const auto kRegLv5FlashCtrl =
    engine::Register<Lv5FlashCtrl, engine::Behaviour>("Lv5FlashCtrl")
        .Field("flashImage", &Lv5FlashCtrl::flashImage)
        .Field("slots", &Lv5FlashCtrl::slots)
        .Field("finEvent", &Lv5FlashCtrl::finEvent)
        .Method("Play", &Lv5FlashCtrl::Play)
        .Method("Finish", &Lv5FlashCtrl::Finish);

// The pouring forms' shared fields live in their base; each registers them in its own order.
template <class T, class M>
constexpr M T::*Own(M JiaJiuPour::*m) {
  // A pointer to an inherited member has the base class in its type even when written through the
  // derived class. The cast turns it into a member pointer of the form being registered.
  return static_cast<M T::*>(m);
}

// The cast on Play selects the overload without arguments.
static const auto kRegLv5_3JiaJiuGame =
    engine::Register<Lv5_3JiaJiuGame, DragItemAnimLauncher>("Lv5_3JiaJiuGame")
        .Field("slot", Own<Lv5_3JiaJiuGame>(&JiaJiuPour::slot))
        .Field("jiuJingPing2", Own<Lv5_3JiaJiuGame>(&JiaJiuPour::jiuJingPing2))
        .Field("shuiQingDao", Own<Lv5_3JiaJiuGame>(&JiaJiuPour::shuiQingDao))
        .Field("shuiInBeiZi", Own<Lv5_3JiaJiuGame>(&JiaJiuPour::shuiInBeiZi))
        .Field("hideImg", Own<Lv5_3JiaJiuGame>(&JiaJiuPour::hideImg))
        .Field("hideImg2", Own<Lv5_3JiaJiuGame>(&JiaJiuPour::hideImg2))
        .Field("showImageArray", &Lv5_3JiaJiuGame::showImageArray)
        .Field("hideImageArray", &Lv5_3JiaJiuGame::hideImageArray)
        .Field("waterDisplayAnim", &Lv5_3JiaJiuGame::waterDisplayAnim)
        .Field("outScreenPos", Own<Lv5_3JiaJiuGame>(&JiaJiuPour::outScreenPos))
        .Method("Play", static_cast<void (Lv5_3JiaJiuGame::*)()>(&Lv5_3JiaJiuGame::Play));

// This form registers the stream's end position, and has no water animation or image arrays in its
// list.
static const auto kRegLv5_3JiaJiuGame2 =
    engine::Register<Lv5_3JiaJiuGame2, DragItemAnimLauncher>("Lv5_3JiaJiuGame2")
        .Field("slot", Own<Lv5_3JiaJiuGame2>(&JiaJiuPour::slot))
        .Field("jiuJingPing2", Own<Lv5_3JiaJiuGame2>(&JiaJiuPour::jiuJingPing2))
        .Field("shuiQingDao", Own<Lv5_3JiaJiuGame2>(&JiaJiuPour::shuiQingDao))
        .Field("shuiInBeiZi", Own<Lv5_3JiaJiuGame2>(&JiaJiuPour::shuiInBeiZi))
        .Field("hideImg", Own<Lv5_3JiaJiuGame2>(&JiaJiuPour::hideImg))
        .Field("hideImg2", Own<Lv5_3JiaJiuGame2>(&JiaJiuPour::hideImg2))
        .Field("shuiLiuEndPos", &Lv5_3JiaJiuGame2::shuiLiuEndPos)
        .Field("outScreenPos", Own<Lv5_3JiaJiuGame2>(&JiaJiuPour::outScreenPos))
        .Method("Play", static_cast<void (Lv5_3JiaJiuGame2::*)()>(&Lv5_3JiaJiuGame2::Play));

// The quoted names are the ones registered, so renaming a member in the code should leave its
// string unchanged.
static const auto kRegTiaoWu_Animi =
    engine::Register<TiaoWu_Animi, engine::Behaviour>("TiaoWu_Animi")
        .Field("ren1", &TiaoWu_Animi::ren1)
        .Field("speed", &TiaoWu_Animi::speed)
        .Field("timeScale", &TiaoWu_Animi::timeScale)
        .Field("anims", &TiaoWu_Animi::anims)
        .Field("daodi", &TiaoWu_Animi::daodi)
        .Field("lists", &TiaoWu_Animi::lists)
        .Field("isPlay", &TiaoWu_Animi::isPlay)
        .Field("isplay2", &TiaoWu_Animi::isplay2)
        .Field("num", &TiaoWu_Animi::num)
        .Method("Init", &TiaoWu_Animi::Init)
        .Method("Init_list", &TiaoWu_Animi::Init_list)
        .Method("PlayAnimi", &TiaoWu_Animi::PlayAnimi)
        .Method("Play", &TiaoWu_Animi::Play)
        .Method("Play_loop", &TiaoWu_Animi::Play_loop)
        .Method("End", &TiaoWu_Animi::End)
        .Method("DaoDi", &TiaoWu_Animi::DaoDi)
        .Method("Play_end", &TiaoWu_Animi::Play_end)
        .Method("PlayAnimiNext", &TiaoWu_Animi::PlayAnimiNext);

}  // namespace game
