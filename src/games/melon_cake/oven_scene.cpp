/*
 * Runs the oven scene as a chain of delayed steps, where the finish of one swipe, press or tween
 * starts the next. LV3 prepares the tin and the bowl, opens the door, and hands over to
 * Point_Down, which fills the tin while the bowl is held and then plays the swipe that closes the
 * oven. From there the switch starts a tween on the heat indicator, and LV3::Update reads the
 * indicator's x to decide between baked and burnt. Point_Down reaches the scene through
 * LV3::instance and writes its progress fields directly. A burnt cake resets the flags and returns
 * to the closing swipe, so the code from GuanMen onwards must be able to run more than once.
 */
#include "games/melon_cake/oven_scene.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/cake_record.h"
#include "interaction/touch_pieces.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

constexpr double kPanelDelay = 0.5;
constexpr double kPanelHandDelay = 0.5;
constexpr double kFirstSwipeDelay = 0.5;
constexpr double kSwipeAfterPanel = 0.7;
// Used both as the length of the tween in ScaleY and as the wait in OpenDoor and GuanMen. One
// value for both makes the second door picture start to grow just as the first has finished
// shrinking.
constexpr double kDoorTime = 0.2;
// Also shared by tween and wait: the steps that follow the rack start when it has reached its
// point.
constexpr double kRackTime = 1;
constexpr double kShowStep = 0.7;
constexpr double kSlideTime = 0.5;
constexpr float kSlideToX = 8;
constexpr float kFadeTime = 0.5f;

const std::string kPanelHand = "SceneObject/shou_wan";
const std::string kTick = "duihao";
const std::string kBowl = "dao";

// Quiet lookup: a null root or an unknown path gives null without a log. Need is the variant that
// reports the miss.
Ref<GameObject> Child(const Ref<GameObject>& root, const std::string& path) {
  Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
}

Ref<ViewItemDisplay> ViewOf(const Ref<GameObject>& go) {
  Ref<ViewItemDisplay> view = go ? go->GetComponent<ViewItemDisplay>() : nullptr;
  if (go && !view) engine::log::Error("LV3: " + go->name() + " has no view");
  return view;
}

void ShowView(const Ref<GameObject>& go) {
  if (auto view = ViewOf(go)) view->Show();
}

void HideView(const Ref<GameObject>& go) {
  if (auto view = ViewOf(go)) view->Hide();
}

// Child i of `container` active exactly when i is `k`.
void ShowOnly(const Ref<GameObject>& container, int k) {
  // An index that matches no child switches all of them off. With four children and k = 2, child 2
  // is on and 0, 1 and 3 are off.
  if (!container) return;
  Transform& t = container->transform();
  for (int i = 0; i < t.childCount(); ++i)
    t.GetChild(i)->gameObject().SetActive(i == k);
}

// The fill picture is by convention the second child of the bar object. With fewer than two
// children the result is null, and the callers then skip the drawing while the pour itself goes on
// counting.
Ref<engine::Image> BarOf(const Ref<GameObject>& jindu) {
  if (!jindu || jindu->transform().childCount() < 2) return nullptr;
  return jindu->transform().GetChild(1)->gameObject().GetComponent<engine::Image>();
}

void SetRotationZ(GameObject& go, float z) {
  engine::Vec3 e = go.transform().localEulerAngles();
  e.z = z;
  go.transform().set_localEulerAngles(e);
}

// Takes its target from another scene object, so the rack's end points are set by placing kaojia0
// and kaojia1 in the scene and not by numbers here.
void MoveTo(const Ref<GameObject>& go, const Ref<GameObject>& point, double time) {
  if (!go || !point) return;  // already logged by the lookup
  engine::tweens::MoveTo(go->transform(), point->transform().position(), time);
}

void ScaleY(const Ref<GameObject>& go, float y) {
  if (go) engine::tweens::ScaleYTo(go->transform(), y, kDoorTime);
}

}  // namespace

// ---- LV3 ----

std::optional<std::string> LV3::ShapeOf(const std::string& melon) {
  // The word must match exactly. Two melons share one tin, so "hamigua" and "xigua" both give
  // "zhongxing". Start treats an empty result as a reason to leave the scene.
  if (melon == "hamigua" || melon == "xigua") return "zhongxing";
  if (melon == "yangjiaomi") return "fangxing";
  if (melon == "tiangua") return "xiaoxing";
  return std::nullopt;
}

void LV3::Awake() {
  // Set before Start because Point_Down finds the scene through this reference and does nothing
  // while it is empty.
  instance = this;
}

// Reduces the current melon's name to its first word, then wires up the swipes and buttons.
// "xigua_3" gives "xigua"; a name without an underscore is kept whole, since find returns npos and
// substr then takes everything. A missing manager gives an empty word, which takes the same exit
// as an unknown one.
void LV3::Start() {
  auto manager = MyGameManager::Instance();
  const std::string gua = manager ? manager->current_gua : std::string();
  melon_ = gua.substr(0, gua.find('_'));
  // Only the melon word matters here; without a known one there is no tin to bake in.
  if (!ShapeOf(melon_)) {
    engine::log::Error(kBadMelonLog + melon_ + "\"");
    if (auto ctrl = GetComponent<SceneChangeCtrl>())
      ctrl->ToMap();
    else
      MySceneLoader::LoadScene(SceneChangeCtrl::kMapScene);
    // Leaving before Init2 means no tin is looked up, no listener is added and no swipe is played
    // while the map loads.
    return;
  }
  Init2();
  Ref<LV3> self(this);
  // One binder for all three swipes. A missing swipe is logged and skipped, so the others still
  // get their listeners. The listener tests self before the call through the member pointer.
  const auto bind = [self](const Ref<ArrowOrbitBtn>& chain, void (LV3::*action)()) {
    if (!chain) {
      engine::log::Error("LV3: a swipe of the oven is missing");
      return;
    }
    chain->finishEvent.AddListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  bind(arrow_kai, &LV3::KaiMen);
  bind(arrow_guan, &LV3::GuanMen);
  bind(arrow_kai2, &LV3::KaiMen2);
  if (auto button = kaiguan ? kaiguan->GetComponent<engine::Button>() : nullptr)
    button->onClick.AddListener([self] {
      if (self) self->KaiGuan();
    });
  else
    engine::log::Error("LV3: the oven switch has no button");
  if (auto button = xiayibu ? xiayibu->GetComponent<engine::Button>() : nullptr)
    button->onClick.AddListener([self] {
      if (self) self->XiaYiBu();
    });
  else
    engine::log::Error("LV3: the next button has no button");
}

// Looks a child up and logs its path if it is absent. The null still comes back, so a caller has
// to test the result or pass it to a helper that accepts null, such as MoveTo or ShowOnly.
Ref<GameObject> LV3::Need(const Ref<GameObject>& root, const std::string& path) {
  Ref<GameObject> go = Child(root, path);
  if (!go) engine::log::Error("LV3: no object " + (root ? root->name() + "/" : "") + path);
  return go;
}

// The batter kind indexes the children of several containers, so it is checked here once for all
// users. 3 is returned as it is, while 4 or -1 is logged and becomes 0; without a manager it is 0
// with no log.
int LV3::Kind() {
  auto manager = MyGameManager::Instance();
  const int k = manager ? manager->current_niunai_num : 0;
  if (k >= 0 && k < kKinds) return k;
  engine::log::Error("LV3: batter kind " + std::to_string(k) + " is not 0 to 3, 0 is used");
  return 0;
}

// Chooses between two openings. If the batter scene was skipped, the panel has to supply the kind
// first, and Ok later does the setup that the normal path does here at once. Both paths end in
// playing arrow_kai.
void LV3::Init2() {
  auto manager = MyGameManager::Instance();
  Ref<LV3> self(this);
  if (manager && manager->isTiaoGuo) {
    // Cleared as soon as it is read, so the panel does not come up again on the next visit unless
    // the flag is set anew.
    manager->isTiaoGuo = false;
    MyDelayCall::Run(kPanelDelay, [self] {
      if (!self) return;
      ShowView(self->di);
      MyDelayCall::Run(kPanelHandDelay, [self] {
        if (self) SceneObjectTools::SetActive(self->Need(&self->gameObject(), kPanelHand), true);
      });
    });
    if (di) {
      // Each button passes its sibling index as the batter kind. The buttons must therefore be
      // direct children of di in the order of the kinds, because PickKind compares the same index
      // with di's children.
      for (const Ref<engine::Button>& button : di->GetComponentsInChildren<engine::Button>(true)) {
        Ref<engine::Button> b = button;
        button->onClick.AddListener([self, b] {
          if (self && b) self->PickKind(b->transform().GetSiblingIndex());
        });
      }
    } else {
      engine::log::Error("LV3: no batter-kind panel");
    }
    if (auto button = ok ? ok->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([self] {
        if (self) self->Ok();
      });
    else
      engine::log::Error("LV3: the panel's confirm button has no button");
    // Init waits for Ok on this path: it reads the kind, which the player has not picked yet.
    return;
  }
  Init();
  SetBowlKind();
  MyDelayCall::Run(kFirstSwipeDelay, [self] {
    if (self && self->arrow_kai) self->arrow_kai->Play();
  });
}

void LV3::PickKind(int i) {
  // The panel still takes taps while it animates out; the tin's kind is already fixed by then.
  if (kindConfirmed_) return;
  if (i < 0 || i >= kKinds) {
    engine::log::Error("LV3: the panel has no batter kind " + std::to_string(i));
    return;
  }
  // The confirm button comes up with the first pick. On later picks it is already showing, and the
  // test keeps it from playing its entrance again.
  if (auto view = ViewOf(ok); view && !view->isShowing()) view->Show();
  Ref<GameObject> hand = Child(&gameObject(), kPanelHand);
  if (hand && hand->activeSelf()) hand->SetActive(false);
  if (auto manager = MyGameManager::Instance()) manager->current_niunai_num = i;
  if (!di) return;
  Transform& panel = di->transform();
  // Moves the tick to the picked child. With i = 2 the tick under child 2 goes on and the others
  // go off; a child without a tick is passed over.
  for (int c = 0; c < panel.childCount(); ++c)
    if (Transform* tick = panel.GetChild(c)->Find(kTick)) tick->gameObject().SetActive(c == i);
}

void LV3::Ok() {
  if (kindConfirmed_) return;
  // Set before anything else, so a second press during the hide animation cannot run Init and
  // queue the swipe again.
  kindConfirmed_ = true;
  HideView(di);
  HideView(ok);
  Init();
  SetBowlKind();
  Ref<LV3> self(this);
  MyDelayCall::Run(kSwipeAfterPanel, [self] {
    if (self && self->arrow_kai) self->arrow_kai->Play();
  });
}

// Finds the raw, baked and burnt version of the same tin and sets all three to the same batter
// kind. It can run only after melon_ is known and the kind is final, since both pick the objects.
void LV3::Init() {
  const std::optional<std::string> shape = ShapeOf(melon_);
  if (!shape) {
    engine::log::Error(kBadMelonLog + melon_ + "\"");
    return;
  }
  current_kaoqian = Need(daomianhu, "kaoqian/" + *shape);
  current_kaohao = Need(daomianhu, "kaohao/" + *shape);
  current_kaohu = Need(daomianhu, "kaohu/" + *shape);
  const int k = Kind();
  // The baked and burnt tins are made active already here. Baked and Burnt reveal them later by
  // fading in their parent containers, so the child tins must be on by then.
  for (const Ref<GameObject>& tin : {current_kaoqian, current_kaohao, current_kaohu}) {
    if (!tin) continue;
    tin->SetActive(true);
    ShowOnly(Need(tin, "mianhu"), k);
  }
  if (Ref<GameObject> raw = Need(current_kaoqian, "mianhu")) {
    // An empty tin is drawn as raw batter at scale 0. Point_Down::Update scales it up with the
    // pour, reaching 1 when the tin is full.
    raw->transform().set_localScale({0, 0, 0});
    MyWidget::FadeImmediate(raw, 1);
  }
  Ref<GameObject> bowl = Need(daomianhu, kBowl + "/mianhu");
  // The child count is checked against k because GetChild is called with that index. A bowl with
  // too few pictures leaves the field null, and the pour then runs without a shrinking batter
  // picture.
  current_mainhu = bowl && bowl->transform().childCount() > k
                       ? Ref<GameObject>(&bowl->transform().GetChild(k)->gameObject())
                       : nullptr;
  ShowOnly(Need(daomianhu, kBowl + "/SceneObject"), k);
}

void LV3::SetBowlKind() {
  const int k = Kind();
  for (const char* container : {"/mianhu", "/mianhu (1)", "/nai (2)"})
    ShowOnly(Need(daomianhu, kBowl + container), k);
}

// Shared by the first opening and the one after baking. The closed door shrinks for 0.2 s, the
// open one grows for 0.2 s, and the rack slides for 1 s, so `then` runs about 1.4 s after the
// call.
void LV3::OpenDoor(std::function<void()> then) {
  MyPlaySound::Play(Globe::kaoxiangkaimenSound);
  ScaleY(Need(kaoxiang, "menguan"), 0);
  Ref<LV3> self(this);
  MyDelayCall::Run(kDoorTime, [self, then = std::move(then)] {
    if (!self) return;
    ScaleY(self->Need(self->kaoxiang, "menkai"), 1);
    MyDelayCall::Run(kDoorTime, [self, then] {
      if (!self) return;
      MyPlaySound::Play(Globe::kaopanhuachuSound);
      MoveTo(self->Need(self->kaoxiang, "kaojia"), self->Need(self->kaoxiang, "kaojia1"),
             kRackTime);
      // `then` is handed on without a test of self, so each caller's callback has to make that
      // test itself, as KaiMen and KaiMen2 do.
      MyDelayCall::Run(kRackTime, then);
    });
  });
}

// Brings the pour in by stages once the rack is out: first the tin, 0.7 s later the bar and the
// bowl, and another 0.7 s later the bowl takes touches. Including the door that is about 2.8 s
// after the swipe.
void LV3::KaiMen() {
  Ref<LV3> self(this);
  OpenDoor([self] {
    if (!self) return;
    ShowView(self->daomianhu);
    MyDelayCall::Run(kShowStep, [self] {
      if (!self) return;
      if (auto bar = ViewOf(self->jindu)) {
        bar->SoundName = Globe::maopaoSound;
        bar->Show();
      }
      Ref<GameObject> bowl = self->Need(self->daomianhu, kBowl);
      ShowView(bowl);
      MyDelayCall::Run(kShowStep, [self, bowl] {
        if (!self) return;
        // The bowl receives presses from here on, after its entrance. Point_Down::Poured takes
        // this back when the tin is full.
        if (auto image = bowl ? bowl->GetComponent<engine::Image>() : nullptr)
          image->set_raycastTarget(true);
        else
          engine::log::Error("LV3: the bowl has no image to hold");
        SceneObjectTools::SetActive(self->shou, true);
      });
    });
  });
}

// Runs OpenDoor's steps in reverse: rack in, open door away, closed door back. Only then does the
// switch appear, so the oven cannot be started with the rack still out. The same path serves the
// first bake and each repeat after a burnt one.
void LV3::GuanMen() {
  MyPlaySound::Play(Globe::kaopanhuachuSound);
  MoveTo(Need(kaoxiang, "kaojia"), Need(kaoxiang, "kaojia0"), kRackTime);
  Ref<LV3> self(this);
  MyDelayCall::Run(kRackTime, [self] {
    if (!self) return;
    MyPlaySound::Play(Globe::kaoxiangkaimenSound);
    ScaleY(self->Need(self->kaoxiang, "menkai"), 0);
    MyDelayCall::Run(kDoorTime, [self] {
      if (!self) return;
      ScaleY(self->Need(self->kaoxiang, "menguan"), 1);
      MyDelayCall::Run(kDoorTime, [self] {
        if (!self) return;
        SceneObjectTools::SetActive(self->shou_kaiguan, true);
        SceneObjectTools::SetActive(self->kaiguan, true);
        // KaiGuan and Burnt leave the button disabled, so a repeated bake depends on this line to
        // make the switch usable again.
        self->SetSwitch(true);
        if (auto rock = self->kaiguan ? self->kaiguan->GetComponent<ClickRock>() : nullptr)
          rock->set_enabled(true);
      });
    });
  });
}

void LV3::SetSwitch(bool interactable) {
  if (auto button = kaiguan ? kaiguan->GetComponent<engine::Button>() : nullptr)
    button->set_enabled(interactable);
}

Ref<Transform> LV3::Indicator() {
  Ref<GameObject> go = Need(kaoxiang, "shang/di/jiantou");
  return go ? Ref<Transform>(&go->transform()) : nullptr;
}

// One button serves both presses, told apart by isKaiguan. The first starts the heat and locks the
// switch; Baked unlocks it, and the second press ends the bake and leads to the opening swipe.
void LV3::KaiGuan() {
  MyPlaySound::Play(Globe::kaiguanSound);
  Ref<GameObject> light = Need(kaoxiang, "shang/kai");
  Ref<GameObject> glowGo = Need(kaoxiang, "hong");
  Ref<Canvas_Animi> glow = glowGo ? glowGo->GetComponent<Canvas_Animi>() : nullptr;
  if (!isKaiguan) {
    Ref<Transform> indicator = Indicator();
    // Tested before any state changes. Without the indicator the baked range could never be
    // reached, so the oven stays off and the switch stays usable.
    if (!indicator) return;
    SceneObjectTools::SetActive(shou_kaiguan, false);
    isKaiguan = true;
    // Locked until Baked, so a quick second press cannot take out a raw cake.
    SetSwitch(false);
    SceneObjectTools::SetActive(light, true);
    MyPlaySound::Play(Globe::weiboluSound);
    if (glow) glow->Play();
    // Linear easing makes position proportional to time. From -139 to 100 in 5 s is 47.8 units a
    // second, so -5 is passed after about 2.8 s and 99 after about 4.98 s. That leaves the player
    // roughly 2.2 s to switch off.
    k = engine::tweens::LocalMoveXTo(*indicator, kIndicatorEnd, kIndicatorTime)
            .SetEase(engine::Ease::Linear);
    isJinDu = true;
    return;
  }
  MyPlaySound::Stop(Globe::weiboluSound);
  MyPlaySound::Play(Globe::dingSound);
  if (glow) glow->Finish();
  isKaiguan = false;
  SceneObjectTools::SetActive(shou_kaiguan, false);
  SetSwitch(false);
  SceneObjectTools::SetActive(light, false);
  // Stops Update from testing the position, so a cake taken out in time can no longer burn.
  // Killing the tween then holds the indicator where it was.
  isJinDu = false;
  k.Kill();
  if (arrow_kai2) arrow_kai2->Play();
}

// Watches the indicator instead of running timers, so the result follows what the player sees.
// isJinDu1 lets Baked run once per bake, and Burnt ends the watch by clearing isJinDu. Should one
// long frame jump past both limits, Baked and Burnt run in that order in the same call.
void LV3::Update() {
  if (!isJinDu) return;
  Ref<Transform> indicator = Indicator();
  if (!indicator) {
    isJinDu = false;
    return;
  }
  const float x = indicator->localPosition().x;
  if (!isJinDu1 && x > kBakedFrom) Baked();
  if (x >= kBurntFrom) Burnt();
}

// Fades in the baked picture and gives the switch back to the player, with the hand as a hint. The
// fade is put on the tin's parent, which BackIntoOven later sets back to 0.
void LV3::Baked() {
  isJinDu1 = true;
  if (current_kaohao && current_kaohao->transform().parent())
    MyWidget::Fade(Ref<Transform>(current_kaohao->transform().parent()), 1, kFadeTime);
  SceneObjectTools::SetActive(shou_kaiguan, true);
  SetSwitch(true);
  SceneObjectTools::SetActive(Need(daomianhu, "ZhengQi"), true);
}

// Takes the switch away and ends the bake without a press. The tween is not killed: at 99 it has
// one unit left, about 0.02 s, so it has ended long before BackIntoOven moves the indicator back.
void LV3::Burnt() {
  SceneObjectTools::SetActive(shou_kaiguan, false);
  SetSwitch(false);
  SceneObjectTools::SetActive(kaiguan, false);
  SceneObjectTools::SetActive(Need(kaoxiang, "shang/kai"), false);
  // KaiMen2 reads this after the door is open to choose between another bake and the end of the
  // scene. isKaiguan stays true until BackIntoOven clears it.
  isKaohu = true;
  if (current_kaohu && current_kaohu->transform().parent())
    MyWidget::Fade(Ref<Transform>(current_kaohu->transform().parent()), 1, kFadeTime);
  isJinDu = false;
  MyPlaySound::Stop(Globe::weiboluSound);
  MyPlaySound::Play(Globe::baozhaSound);
  if (Ref<GameObject> glowGo = Need(kaoxiang, "hong"))
    if (auto glow = glowGo->GetComponent<Canvas_Animi>()) glow->Finish();
  SceneObjectTools::SetActive(Need(daomianhu, "ZhengQi"), false);
  SceneObjectTools::SetActive(Need(daomianhu, "heiyan"), true);
  if (arrow_kai2) arrow_kai2->Play();
}

// Both outcomes use the same opening swipe. A burnt cake goes back for another bake; a good one
// gets the effect and the next button.
void LV3::KaiMen2() {
  Ref<LV3> self(this);
  OpenDoor([self] {
    if (!self) return;
    if (self->isKaohu) {
      self->BackIntoOven();
      return;
    }
    MyPlaySound::Play(Globe::guanqiawanchengSound);
    auto effects = ParticleManager::Instance();
    if (effects && self->current_kaohao)
      effects->Show(self->current_kaohao->transform().position(), 0, nullptr);
    ShowView(self->xiayibu);
  });
}

// A burnt cake slides away, the oven is reset and the same raw cake comes back to go in again.
void LV3::BackIntoOven() {
  MyPlaySound::Play(Globe::wupinruchangSound);
  if (daomianhu) engine::tweens::MoveXTo(daomianhu->transform(), kSlideToX, kSlideTime);
  Ref<LV3> self(this);
  MyDelayCall::Run(kSlideTime, [self] {
    if (!self) return;
    // The resets wait until the slide is over, so the burnt picture does not change while still in
    // view. All four flags must go back: a leftover isJinDu1 would keep Baked from unlocking the
    // switch, and a leftover isKaiguan would make the next press count as switching off.
    self->isJinDu = false;
    self->isJinDu1 = false;
    self->isKaiguan = false;
    self->isKaohu = false;
    if (Ref<Transform> indicator = self->Indicator()) {
      engine::Vec3 p = indicator->localPosition();
      p.x = kIndicatorStart;
      indicator->set_localPosition(p);
    }
    SceneObjectTools::SetActive(self->Need(self->daomianhu, "heiyan"), false);
    // The containers are made transparent again, and the raw tin keeps its full scale. That is why
    // the next bake starts at the closing swipe without another pour.
    MyWidget::FadeImmediate(self->Need(self->daomianhu, "kaohao"), 0);
    MyWidget::FadeImmediate(self->Need(self->daomianhu, "kaohu"), 0);
    ShowView(self->daomianhu);
    MyDelayCall::Run(kShowStep, [self] {
      if (self && self->arrow_guan) self->arrow_guan->Play();
    });
  });
}

// Goes through the scene's change controller when there is one, and otherwise loads the next scene
// directly.
void LV3::XiaYiBu() {
  if (auto ctrl = GetComponent<SceneChangeCtrl>())
    ctrl->ToScence(kNextScene);
  else
    MySceneLoader::LoadScene(kNextScene);
}

// ---- Point_Down ----

void Point_Down::OnPointerDown(engine::PointerEventData&) {
  Ref<LV3> host = LV3::instance;
  if (!host) return;
  SceneObjectTools::SetActive(host->shou, false);
  SceneObjectTools::SetActive(host->current_mainhu, false);
  if (Transform* stream = transform().Find("mianhu (1)")) stream->gameObject().SetActive(true);
  SetRotationZ(gameObject(), 0);
  if (Transform* lip = transform().Find("nai (2)")) MyWidget::FadeImmediate(Ref<Transform>(lip), 1);
  MyPlaySound::Play(Globe::daoshui_loop_Sound);
  isPlay = true;
}

void Point_Down::OnPointerUp(engine::PointerEventData&) {
  Ref<LV3> host = LV3::instance;
  if (!host) return;
  // The hint returns only if the tin is not full yet. The finger may still be down when Poured
  // runs, and its release comes here afterwards.
  if (!host->isOk) SceneObjectTools::SetActive(host->shou, true);
  SceneObjectTools::SetActive(host->current_mainhu, true);
  if (Transform* stream = transform().Find("mianhu (1)")) stream->gameObject().SetActive(false);
  SetRotationZ(gameObject(), kRestAngle);
  if (Transform* lip = transform().Find("nai (2)")) MyWidget::FadeImmediate(Ref<Transform>(lip), 0);
  MyPlaySound::Stop(Globe::daoshui_loop_Sound);
  isPlay = false;
}

// Turns holding time into progress p and draws it in four places. The bar and the raw tin take p,
// the bowl's batter and the stream take 1 - p. A frame of 0.02 s adds 0.01; at p = 0.25 the tin is
// at scale 0.25 and the bowl's batter at 0.75.
void Point_Down::Update() {
  if (!isPlay) return;
  Ref<LV3> host = LV3::instance;
  if (!host) return;
  // Tested before adding, so the frame that reaches 1 still draws the full tin and Poured runs on
  // the next one. The comparison holds because the sum below is cut off at exactly 1.
  if (host->jindu_num >= 1) {
    Poured(*host);
    return;
  }
  // Kept at 1 at most: past it the bowl's shrinking pictures would turn inside out.
  host->jindu_num =
      std::min(1.0f, host->jindu_num + kFillRate * static_cast<float>(engine::Time::deltaTime()));
  const float p = host->jindu_num;
  if (auto bar = BarOf(host->jindu)) bar->set_fillAmount(p);
  if (Transform* raw =
          host->current_kaoqian ? host->current_kaoqian->transform().Find("mianhu") : nullptr)
    raw->set_localScale({p, p, p});
  const engine::Vec3 rest{1 - p, 1 - p, 1 - p};
  if (host->current_mainhu) host->current_mainhu->transform().set_localScale(rest);
  if (Transform* stream = transform().Find("mianhu (1)")) stream->set_localScale(rest);
}

// Ends the pour while the finger may still be down. isPlay goes off first because jindu_num stays
// at 1 until the delayed reset, and Update would otherwise call this again each frame.
void Point_Down::Poured(LV3& host) {
  isPlay = false;
  MyPlaySound::Stop(Globe::daoshui_loop_Sound);
  if (host.shou)
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*host.shou)->set_alpha(0);
  host.isOk = true;
  SetRotationZ(gameObject(), kRestAngle);
  if (Transform* lip = transform().Find("nai (2)")) MyWidget::FadeImmediate(Ref<Transform>(lip), 0);
  // The bowl takes no more presses, so no new pour can begin during the wait below.
  if (auto image = GetComponent<engine::Image>()) image->set_raycastTarget(false);
  MyPlaySound::Play(Globe::wupinruchangSound);
  HideView(&gameObject());
  HideView(host.jindu);
  Ref<LV3> self(&host);
  MyDelayCall::Run(kNextSwipeDelay, [self] {
    if (!self) return;
    // The bar is emptied after the delay and not at once, since it is still on its way out when
    // this method returns.
    if (auto bar = BarOf(self->jindu)) bar->set_fillAmount(0);
    self->jindu_num = 0;
    self->isOk = false;
    if (self->arrow_guan) self->arrow_guan->Play();
  });
}

// ---- Registration ----

static const auto kRegLV3 = engine::Register<LV3, engine::Behaviour>("LV3")
                                .Field("di", &LV3::di)
                                .Field("ok", &LV3::ok)
                                .Field("current_kaoqian", &LV3::current_kaoqian)
                                .Field("current_kaohao", &LV3::current_kaohao)
                                .Field("current_kaohu", &LV3::current_kaohu)
                                .Field("daomianhu", &LV3::daomianhu)
                                .Field("kaoxiang", &LV3::kaoxiang)
                                .Field("arrow_kai", &LV3::arrow_kai)
                                .Field("arrow_kai2", &LV3::arrow_kai2)
                                .Field("arrow_guan", &LV3::arrow_guan)
                                .Field("jindu", &LV3::jindu)
                                .Field("shou", &LV3::shou)
                                .Field("shou_kaiguan", &LV3::shou_kaiguan)
                                .Field("kaiguan", &LV3::kaiguan)
                                .Field("isOk", &LV3::isOk)
                                .Field("jindu_num", &LV3::jindu_num)
                                .Field("xiayibu", &LV3::xiayibu)
                                .Field("current_mainhu", &LV3::current_mainhu)
                                .Field("isJinDu", &LV3::isJinDu)
                                .Field("isJinDu1", &LV3::isJinDu1)
                                .Field("isKaiguan", &LV3::isKaiguan)
                                .Field("isKaohu", &LV3::isKaohu)
                                .Method("Init2", &LV3::Init2)
                                .Method("Init", &LV3::Init)
                                .Method("Ok", &LV3::Ok)
                                .Method("KaiMen", &LV3::KaiMen)
                                .Method("GuanMen", &LV3::GuanMen)
                                .Method("KaiMen2", &LV3::KaiMen2)
                                .Method("KaiGuan", &LV3::KaiGuan)
                                .Method("XiaYiBu", &LV3::XiaYiBu);

static const auto kRegPointDown = engine::Register<Point_Down, engine::Behaviour>("Point_Down")
                                      .Field("isPlay", &Point_Down::isPlay);

}  // namespace game
