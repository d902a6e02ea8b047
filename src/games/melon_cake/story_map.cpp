/*
 * Runs the opening screen, the map and the handbook on it, up to the scene change that leaves the
 * map. KaiChang is a chain of delayed steps that ends with a live start button. ShouCe keeps the
 * open page in index and writes the choice into MyGameManager as page name, underscore and
 * variant. DiTu stores the page number in the same manager before it leaves, and ShouCe::Init
 * reads it back when isIndex is set. Delayed callbacks hold a Ref and test it, since the object
 * may be gone when they run.
 */
#include "games/melon_cake/story_map.h"

#include "ads/ad_manager.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/cake_record.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/skeletal.h"
#include "presentation/particle_manager.h"
#include "presentation/prop_anims.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/staging_panels.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

// The opening's delays add up, as each step starts from the one before: the title comes at 0.5 s,
// the button at 1.5 s, its pulse at 2.5 s, and taps count from 2.6 s after Start.
constexpr double kTitleDelay = 0.5;
constexpr double kPulseDelay = 0.5;
constexpr double kButtonDelay = 1;
constexpr double kButtonPulseDelay = 1;
constexpr double kButtonReadyDelay = 0.1;
constexpr int kStartEffect = 2;
constexpr double kToMapDelay = 2;
constexpr double kLeftTurnDelay = 0.2;
constexpr double kAnimiStartDelay = 1;
// Time between two automatic page turns in ShouCe::Animi.
constexpr double kAnimiStepDelay = 0.2;
constexpr double kNextPulseDelay = 0.7;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  SceneObjectTools::SetActive(go, on);
}
void Show(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}

// Prefers the SceneChangeCtrl on the owner's own object and loads the scene directly when there is
// none, so a scene without that component can still be left.
void ToScene(engine::Behaviour& owner, const std::string& scene) {
  if (auto ctrl = owner.GetComponent<SceneChangeCtrl>())
    ctrl->ToScence(scene);
  else
    MySceneLoader::LoadScene(scene);
}

}  // namespace

// ---- KaiChang ----

void KaiChang::Start() {
  // The listener is added at once, but isClick starts as true, so Kaishi_ ignores taps until the
  // chain in Title has finished.
  auto button = kaishi ? kaishi->GetComponent<engine::Button>() : nullptr;
  if (button) button->onClick.AddListener([this] { Kaishi_(); });
  engine::Ref<KaiChang> self(this);
  MyDelayCall::Run(kTitleDelay, [self] {
    if (self) self->Title();
  });
}

// Looks the player up afresh on each call: title, then its child named side, then that child's
// first child. If any link is missing, the error is logged and the title stays without that clip,
// while the rest of the opening goes on.
void KaiChang::PlayClip(const char* side, const std::string& clip, int playTimes) {
  engine::Transform* holder = biaoti ? biaoti->transform().Find(side) : nullptr;
  auto player = holder && holder->childCount() > 0
                    ? holder->GetChild(0)->gameObject().GetComponent<engine::SkeletalAnimation>()
                    : nullptr;
  if (!player) {
    engine::log::Error("KaiChang: no skeletal player under " + std::string(side));
    return;
  }
  player->Play(clip, playTimes);
}

// Starts both halves of the title and sets two timers side by side: the change to the pulsing
// clips after 0.5 s and the button after 1 s. The later button steps are nested, so their order is
// fixed.
void KaiChang::Title() {
  MyPlaySound::Play(Globe::maopaoSound);
  Show(biaoti, true);
  PlayClip("z", kTitleInZ, -1);
  PlayClip("y", kTitleInY, 1);
  engine::Ref<KaiChang> self(this);
  MyDelayCall::Run(kPulseDelay, [self] {
    if (!self) return;
    self->PlayClip("z", kTitlePulseZ, -1);
    self->PlayClip("y", kTitlePulseY, -1);
  });
  MyDelayCall::Run(kButtonDelay, [self] {
    if (!self || !self->kaishi) return;
    if (auto view = self->kaishi->GetComponent<ViewItemDisplay>()) {
      // The sound name has to be in place before Show is called on the next line.
      view->SoundName = Globe::maopaoSound;
      view->Show();
    }
    engine::Ref<engine::GameObject> button = self->kaishi;
    MyDelayCall::Run(kButtonPulseDelay, [self, button] {
      if (!button) return;
      if (auto pulse = button->GetComponent<Scale_animi>()) pulse->Play();
      MyDelayCall::Run(kButtonReadyDelay, [self, button] {
        if (!self || !button) return;
        // Two locks are opened here: the button component is enabled and isClick is cleared.
        // Kaishi_ closes both again.
        if (auto b = button->GetComponent<engine::Button>()) b->set_enabled(true);
        self->isClick = false;
      });
    });
  });
}

// Takes one tap only: isClick stays true afterwards, so further taps during the wait before the
// map cannot start a second scene change.
void KaiChang::Kaishi_() {
  if (isClick) return;
  isClick = true;
  if (auto b = kaishi->GetComponent<engine::Button>()) b->set_enabled(false);
  // The pulse is ended first and its component then disabled, so that it does not go on scaling a
  // button that no longer reacts.
  if (auto pulse = kaishi->GetComponent<Scale_animi>()) {
    pulse->End();
    pulse->set_enabled(false);
  }
  if (auto effects = ParticleManager::Instance())
    effects->Show(kaishi->transform().position(), kStartEffect, nullptr);
  MyPlaySound::Play(Globe::okSound);
  // The two seconds leave time for the effect and the sound. The method is given as text, so the
  // compiler will not notice if ToScence is renamed.
  Invoke("ToScence", kToMapDelay);
}

void KaiChang::ToScence() {
  if (auto ctrl = GetComponent<SceneChangeCtrl>())
    ctrl->ToMap();
  else
    MySceneLoader::LoadScene(SceneChangeCtrl::kMapScene);
}

// ---- ShouCe ----

engine::Transform* ShouCe::book() const {
  // The pages hang under this object's first child. The pointer is fetched anew on each call and
  // is null when there is no child.
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

// Pages are children 1 to 4 of the book; child 0 is not a page and is never returned. With five
// children, page(4) is the last one and page(5) gives null.
engine::Transform* ShouCe::page(int n) const {
  engine::Transform* b = book();
  return b && n >= 1 && n < b->childCount() ? b->GetChild(n) : nullptr;
}

std::string ShouCe::PageName(int n) const {
  engine::Transform* p = page(n);
  return p ? p->gameObject().name() : std::string();
}

// The page's "ad" object, found under the page's second child. Null means that the page has no
// such mark, and callers treat it as nothing to unlock.
engine::GameObject* ShouCe::Marker(int n) const {
  engine::Transform* p = page(n);
  engine::Transform* holder = p && p->childCount() > 1 ? p->GetChild(1) : nullptr;
  engine::Transform* ad = holder ? holder->Find("ad") : nullptr;
  return ad ? &ad->gameObject() : nullptr;
}

// Blocks or frees touches for the whole map through one CanvasGroup, which is added the first time
// it is needed. Each call with false must be followed by one with true, which Animi sees to.
void ShouCe::MapInput(bool on) {
  engine::Ref<DiTu> map = DiTu::instance;
  if (!map) return;
  auto group = map->GetComponent<engine::CanvasGroup>();
  if (!group) group = map->gameObject().AddComponent<engine::CanvasGroup>();
  group->set_blocksRaycasts(on);
}

void ShouCe::Start() {
  Init();
  if (right) right->onClick.AddListener([this] { Right(); });
  if (left) left->onClick.AddListener([this] { Left(); });
  if (_1) _1->onClick.AddListener([this] { Choose(1); });
  if (_2) _2->onClick.AddListener([this] { Choose(2); });
}

// Prepares the book on entering the map. The old choice is dropped first, so a melon has to be
// chosen again on each visit. The page handed over is then either opened directly or reached by
// turning pages, depending on isBookAnimi.
void ShouCe::Init() {
  auto manager = MyGameManager::Instance();
  if (!manager) return;
  manager->current_gua = "";
  if (manager->isIndex) {
    // Both flags are used up when read; otherwise the next visit would jump or turn pages again
    // without being asked.
    manager->isIndex = false;
    if (manager->isBookAnimi) {
      manager->isBookAnimi = false;
      // Touches stay off during the wait and the turning, so that a tap cannot change index
      // between two steps of Animi.
      MapInput(false);
      engine::Ref<ShouCe> self(this);
      MyDelayCall::Run(kAnimiStartDelay, [self] {
        if (self) self->Animi();
      });
    } else {
      index = manager->index;
      // A number outside 1 to 4, such as 0 or 5, would leave every page hidden in SetBook, so it
      // is logged and replaced by page 1.
      if (index < 1 || index > kPages) {
        engine::log::Error("ShouCe: page " + std::to_string(index) + " handed over; page 1 opens");
        index = 1;
      }
      // The arrows must match the page opened: no left arrow on page 1 and no right arrow on page
      // 4. Right and Left only touch them when they reach or leave an end.
      Show(left, index != 1);
      Show(right, index != kPages);
      SetBook(book(), index);
    }
  }
  // Starts at 2 because page 1 has no video. Only the presence of "ditu_2" to "ditu_4" counts, not
  // the stored value.
  for (int n = 2; n <= kPages; ++n)
    if (engine::prefs::HasKey(kRewardKey + std::to_string(n)))
      if (engine::GameObject* ad = Marker(n)) ad->SetActive(false);
}

// Shows page n and hides the other pages below pages, which may be the book or a frame of the
// turning sheet. Child 0 is left as it is.
void ShouCe::SetBook(engine::Transform* pages, int n) {
  if (!pages) return;
  for (int i = 1; i <= kPages && i < pages->childCount(); ++i)
    pages->GetChild(i)->gameObject().SetActive(i == n);
}

// Puts the same page on each frame of the turning sheet, so that the sheet shows one page during
// the whole turn.
void ShouCe::FanYe(int n) {
  if (!fanye) return;
  for (engine::Transform* frame : fanye->transform().children())
    SetBook(frame, n);
}

// Turns forward. The book below shows the new page at once while the sheet carries the old one
// away: from 2 to 3, the book shows 3 and the sheet shows 2. The sheet has to be filled before the
// flip starts.
void ShouCe::Right() {
  if (index > kPages - 1) return;
  MyPlaySound::Play(Globe::fanyeSound);
  const int old = index;
  index += 1;
  SetBook(book(), index);
  FanYe(old);
  DuiHao(PageName(index));
  if (auto flip = fanye ? fanye->GetComponent<Book>() : nullptr) flip->Left();
  if (index == kPages) Show(right, false);
  if (index == 2) Show(left, true);
}

void ShouCe::Left() {
  if (index <= 1) return;
  MyPlaySound::Play(Globe::fanyeSound);
  index -= 1;
  FanYe(index);
  if (auto flip = fanye ? fanye->GetComponent<Book>() : nullptr) flip->Right();
  engine::Ref<ShouCe> self(this);
  // The callback reads index when it runs, not when it was set, so after two quick taps both
  // callbacks show the latest page.
  MyDelayCall::Run(kLeftTurnDelay, [self] {
    if (!self) return;
    self->SetBook(self->book(), self->index);
    self->DuiHao(self->PageName(self->index));
  });
  if (index == kPages - 1) Show(right, true);
  if (index == 1) Show(left, false);
}

// Shows the tick of the chosen variant if the choice belongs to this page. For a page "a" and the
// choice "a_2", the text before the first underscore matches and tick 2 appears; on another page
// both ticks go. Page names must therefore hold no underscore.
void ShouCe::DuiHao(const std::string& pageName) {
  auto manager = MyGameManager::Instance();
  const std::string gua = manager ? manager->current_gua : std::string();
  const auto cut = gua.find('_');
  if (!gua.empty() && cut != std::string::npos && gua.substr(0, cut) == pageName) {
    const std::string variant = gua.substr(cut + 1);
    // A variant other than 1 or 2 becomes -1, which Show_duihao ignores, so the marks stay as they
    // were.
    Show_duihao(variant == "1" ? 1 : variant == "2" ? 2 : -1);
  } else {
    Show_duihao(0);
  }
}

void ShouCe::Show_duihao(int n) {
  if (n < 0 || n > 2) return;
  Show(duihao1, n == 1);
  Show(baibain1, n == 1);
  Show(duihao2, n == 2);
  Show(baibain2, n == 2);
}

// Handles a tap on a variant of the open page. The order matters: the page reacts first, then a
// locked variant 1 goes to the video and returns, and only an unlocked variant is stored as the
// choice.
void ShouCe::Choose(int variant) {
  engine::Transform* p = page(index);
  if (!p) {
    engine::log::Error("ShouCe: no page " + std::to_string(index));
    return;
  }
  if (p->childCount() > 2)
    if (auto rock = p->GetChild(2)->gameObject().GetComponent<DaoJu_Rock>()) rock->Play();
  // The mark itself is the lock: while it is visible, variant 1 costs a video. Variant 2 is never
  // held back.
  if (variant == 1)
    if (engine::GameObject* ad = Marker(index); ad && ad->activeInHierarchy()) {
      engine::Ref<MyADManager> ads = MyADManager::Instance;
      if (!ads) {
        engine::log::Error("ShouCe: no ad manager for the page's video");
        return;
      }
      engine::Ref<ShouCe> self(this);
      ads->ShowRewardVideo(
          [self] {
            // The reward only removes the mark and stores the key; it does not choose the variant.
            // The player taps again to choose it.
            if (!self) return;
            if (engine::GameObject* shown = self->Marker(self->index)) shown->SetActive(false);
            engine::prefs::SetInt(kRewardKey + std::to_string(self->index), 1);
          },
          [] {});
      return;
    }
  auto manager = MyGameManager::Instance();
  if (!manager) return;
  // This text is what DuiHao compares and what the later scenes read, so its form must stay name,
  // underscore, variant.
  manager->current_gua = p->gameObject().name() + "_" + std::to_string(variant);
  DuiHao(p->gameObject().name());
  engine::Ref<DiTu> map = DiTu::instance;
  auto view = map && map->xiayiguan ? map->xiayiguan->GetComponent<ViewItemDisplay>() : nullptr;
  // The next button is brought in by the first choice only. Changing the choice later moves the
  // tick but does not replay the entrance.
  if (!view || view->isShowing()) return;
  view->Show();
  engine::Ref<engine::Button> next = map->xiayiguan;
  MyDelayCall::Run(kNextPulseDelay, [next] {
    if (next)
      if (auto pulse = next->GetComponent<Scale_animi>()) pulse->Play();
  });
}

// Turns one page forward, then calls itself after 0.2 s until index reaches the target. From page
// 1 to 3 it turns twice, and the third call only frees the map's touches. Each way of stopping
// calls MapInput(true); without that the map would stay dead.
void ShouCe::Animi() {
  auto manager = MyGameManager::Instance();
  // Without a manager the target is 1, which ends the turning at the first check.
  const int target = manager ? manager->index : 1;
  if (target < 1 || target > kPages) {
    engine::log::Error("ShouCe: page " + std::to_string(target) +
                       " asked for by the showcase; the book stays on page " +
                       std::to_string(index));
    MapInput(true);
    return;
  }
  if (index >= target) {
    MapInput(true);
    return;
  }
  Right();
  engine::Ref<ShouCe> self(this);
  MyDelayCall::Run(kAnimiStepDelay, [self] {
    if (self) self->Animi();
  });
}

// ---- DiTu ----

void DiTu::Awake() {
  instance = this;
}

// Stores the open page before the scene changes, as the book goes with the scene. With no book
// found, page 1 is stored; with keepPage false, the stored number is left alone.
void DiTu::Go(const std::string& scene, bool keepPage) {
  if (keepPage) {
    auto book = shuce ? shuce->GetComponent<ShouCe>() : nullptr;
    if (auto manager = MyGameManager::Instance()) manager->index = book ? book->index : 1;
  }
  ToScene(*this, scene);
}

void DiTu::Start() {
  if (xiayiguan) xiayiguan->onClick.AddListener([this] { Go("lv1", true); });
  if (zhanshigui) zhanshigui->onClick.AddListener([this] { Go("lv7", true); });
#ifdef GAME_DEBUG_SHORTCUTS
  if (ceshi) {
    const char* scenes[] = {"lv1", "lv2", "lv3", "lv4"};
    // The buttons are matched to scenes by their order, so child 0 opens "lv1" and child 3 opens
    // "lv4". Further children get no listener.
    for (int i = 0; i < 4 && i < ceshi->transform().childCount(); ++i)
      if (auto b = ceshi->transform().GetChild(i)->gameObject().GetComponent<engine::Button>()) {
        std::string scene = scenes[i];
        b->onClick.AddListener([this, scene] {
          // The scenes of the line show the chosen melon: without a valid choice the test
          // buttons take the first one, as the handbook's first page would.
          auto manager = MyGameManager::Instance();
          if (manager && !SplitMelonChoice(manager->current_gua)) {
            manager->current_gua = kMelonWords.front() + "_1";
            engine::log::Info("DiTu: a test button chooses " + manager->current_gua);
          }
          Go(scene, false);
        });
      }
  }
#else
  // The test buttons are a developer's shortcut.
  if (ceshi) ceshi->SetActive(false);
#endif
}

// Does nothing unless GAME_DEBUG_SHORTCUTS is defined. The wipe includes the "ditu_" keys, so the
// video marks are back the next time the map opens.
void DiTu::Update() {
#ifdef GAME_DEBUG_SHORTCUTS
  // A developer's shortcut: wipes every stored key of the app.
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) engine::prefs::DeleteAll();
#endif
}

// The quoted names are separate from the C++ names, so renaming a member means checking its text
// here too.
static const auto kRegKaiChang = engine::Register<KaiChang, engine::Behaviour>("KaiChang")
                                     .Field("kaishi", &KaiChang::kaishi)
                                     .Field("biaoti", &KaiChang::biaoti)
                                     .Field("isClick", &KaiChang::isClick)
                                     .Field("finEvent", &KaiChang::finEvent)
                                     .Method("Kaishi_", &KaiChang::Kaishi_)
                                     .Method("ToScence", &KaiChang::ToScence)
                                     .Method("Play", &KaiChang::Play)
                                     .Method("Finish", &KaiChang::Finish);
static const auto kRegShouCe = engine::Register<ShouCe, engine::Behaviour>("ShouCe")
                                   .Field("index", &ShouCe::index)
                                   .Field("left", &ShouCe::left)
                                   .Field("right", &ShouCe::right)
                                   .Field("fanye", &ShouCe::fanye)
                                   .Field("_1", &ShouCe::_1)
                                   .Field("_2", &ShouCe::_2)
                                   .Field("duihao1", &ShouCe::duihao1)
                                   .Field("duihao2", &ShouCe::duihao2)
                                   .Field("baibain1", &ShouCe::baibain1)
                                   .Field("baibain2", &ShouCe::baibain2)
                                   .Method("Init", &ShouCe::Init)
                                   .Method("Right", &ShouCe::Right)
                                   .Method("Left", &ShouCe::Left)
                                   .Method("FanYe", &ShouCe::FanYe)
                                   .Method("DuiHao", &ShouCe::DuiHao)
                                   .Method("Show_duihao", &ShouCe::Show_duihao)
                                   .Method("Animi", &ShouCe::Animi);
static const auto kRegDiTu = engine::Register<DiTu, engine::Behaviour>("DiTu")
                                 .Field("xiayiguan", &DiTu::xiayiguan)
                                 .Field("zhanshigui", &DiTu::zhanshigui)
                                 .Field("shuce", &DiTu::shuce)
                                 .Field("ceshi", &DiTu::ceshi);

}  // namespace game
