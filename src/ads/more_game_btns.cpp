/*
 * Sends taps to a more-games page or a store page picked by the build's channel, and runs the
 * animated promotion tiles. The plain buttons read the channel from the ad manager at tap time and
 * pass a page number to the overseas or domestic canvas host. The two animated buttons share the
 * helpers of the unnamed namespace: Start hides the parts, Anim slides them in and fills the
 * tiles, then sets isPlaying, which lets Update wobble them. The single tile swaps its app on a
 * timer instead. Hosts and the limiter are looked up at each use and may be absent.
 */
#include "ads/more_game_btns.h"

#include "ads/ad_manager.h"
#include "ads/start_canvas_hosts.h"
#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_widget.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace game {

namespace {

using engine::JsonNode;
using Domestic = Canvas_Start_Honor;
using Overseas = Canvas_Start_Honor_overseas;

// Without a Button on the object itself the action is dropped silently. The listener outlives this
// call, so the action must own whatever it captures.
void OnOwnClick(engine::Behaviour& b, std::function<void()> action) {
  if (auto button = b.gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener(std::move(action));
}

// Page 1 opens the first view, any other number the second. With no overseas host the tap does
// nothing.
void OverseasPage(int n) {
  if (auto host = Overseas::Instance())
    n == 1 ? host->ShowMoreGameView1() : host->ShowMoreGameView2();
}
void DomesticPage(int n) {
  if (auto host = Domestic::Instance())
    n == 1 ? host->ShowMoreGameView1() : host->ShowMoreGameView2();
}

// The plain buttons need the build's ad manager for its channel.
engine::Ref<MyADManager> AdOrLog(std::string_view who) {
  if (!MyADManager::Instance)
    engine::log::Error(std::string(who) + ": no ad manager, so no channel to follow");
  // After the log line the empty reference is still returned, so a caller has to test the result
  // before it reads a channel.
  return MyADManager::Instance;
}

// The animated buttons' parts: invisible at first, then sliding in one after the other.
void HideParts(const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
  if (a) MyWidget::FadeWithRay(a, 0, 0);
  if (b) MyWidget::FadeWithRay(b, 0, 0);
}

// The moves are chained: m1 glides from s1 to its parent's origin, and only its completion shows
// m2 and sends it from s2 towards e2. At 0.3 s each the pair takes 0.6 s, the time both Anim
// routines wait before they fill tiles. With no m1 nothing moves and m2 stays hidden.
void SlideParts(const engine::Ref<engine::Transform>& m1, const engine::Ref<engine::Transform>& s1,
                const engine::Ref<engine::Transform>& m2, const engine::Ref<engine::Transform>& s2,
                const engine::Ref<engine::Transform>& e2) {
  if (!m1) return;
  MyWidget::FadeWithRay(m1, 1, 0);
  // Placed before the tween is created, so the glide begins at s1; without s1 it begins where the
  // part stands.
  if (s1) m1->set_position(s1->position());
  engine::tweens::LocalMoveTo(*m1, {0, 0, 0}, 0.3)
      .SetEase(engine::Ease::Linear)
      .OnComplete([m2, s2, e2] {
        // Tested only when the first move has ended, since m2 may be gone by then.
        if (!m2) return;
        MyWidget::FadeWithRay(m2, 1, 0);
        if (s2) m2->set_position(s2->position());
        // Only x is tweened, so m2 keeps the height it took from s2.
        if (e2) engine::tweens::MoveXTo(*m2, e2->position().x, 0.3).SetEase(engine::Ease::Linear);
      });
}

// One tile wobbles per second, in turn, once the tiles are filled.
void WobbleInTurn(const engine::Behaviour& owner,
                  const std::vector<engine::Ref<RecommendedGameDisplayItem>>& items, bool isPlaying,
                  int& index) {
  // Tested before the limiter, so no turn is used up until the tiles are filled. The empty test
  // also keeps the modulo below from dividing by zero.
  if (!isPlaying || items.empty()) return;
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  if (!limiter || !limiter->IsUsable("RotateAnim", 1, &owner)) return;
  // RotateAnimIndex is a public registered field, so any value can arrive here, a negative one
  // included: with 3 tiles, -1 % 3 is -1, plus 3 is 2, and 2 % 3 stays 2.
  index = ((index % static_cast<int>(items.size())) + static_cast<int>(items.size())) %
          static_cast<int>(items.size());
  // An empty slot still uses its turn, so that second passes without a wobble. With 3 tiles, index
  // 2 is followed by (2 + 1) % 3 = 0.
  if (auto tile = items[static_cast<std::size_t>(index)]) tile->RotateAnim();
  index = (index + 1) % static_cast<int>(items.size());
}

}  // namespace

// ---- Plain buttons ----------------------------------------------------------------------------

void MoreGameBtn::Start() {
  // The listener keeps a Ref and tests it at tap time instead of relying on a bare this pointer.
  engine::Ref<MoreGameBtn> self(this);
  OnOwnClick(*this, [self] {
    if (self) self->Click();
  });
}

// Takes the label from the running ad manager, or from the build when there is none, so it also
// works without a manager. "%3A" is an encoded colon: the store reads the query as "pub:" and the
// word. Labels that match neither test share the last word.
std::string MoreGameBtn::StoreSearchAddress() {
  const CompanyType label =
      MyADManager::Instance ? MyADManager::Instance->companyType : MyADManager::BuildCompanyType();
  const char* word = label == CompanyType::Ombrelline ? "ombrelline"
                     : label == CompanyType::Pellidor ? "Pellidor"
                                                      : "quorrel";
  return std::string("market://search?q=pub%3A") + word + "&c=apps";
}

void MoreGameBtn::OpenStoreSearch() {
  const std::string address = StoreSearchAddress();
  engine::log::Info(address);
  engine::Application::OpenURL(address);
}

void MoreGameBtn::Click() {
  engine::Ref<MyADManager> ad = AdOrLog("MoreGameBtn");
  if (!ad) return;
  // The first match wins, so the order counts: the Honor branch is reached only when IsGuoNei is
  // false, and the store search is left for channels that no earlier test took.
  if (ad->aDType == ADType::Google) {
    OverseasPage(1);
  } else if (ad->IsGuoNei()) {
    DomesticPage(1);
  } else if (ad->aDType == ADType::HonorHaiWai) {
    OverseasPage(1);
  } else if (ad->aDType == ADType::Honor) {
    // An Honor build left out of the domestic list opens this app's own store page.
    const std::string address = "market://details?id=" + engine::Application::identifier();
    engine::log::Info(address);
    engine::Application::OpenURL(address);
  } else {
    OpenStoreSearch();
  }
}

void MoreGameBtn2::Start() {
  engine::Ref<MoreGameBtn2> self(this);
  OnOwnClick(*this, [self] {
    if (self) self->Click();
  });
}

void MoreGameBtn2::Click() {
  engine::Ref<MyADManager> ad = AdOrLog("MoreGameBtn2");
  if (!ad) return;
  // On any other channel the tap does nothing, as there is no store fallback here.
  if (ad->IsGuoNei())
    DomesticPage(2);
  else if (ad->aDType == ADType::HonorHaiWai)
    OverseasPage(2);
}

void MoreGameBtn_huaWeiHaiWai::Start() {
  // The button is a wired field, not a component looked up on this object; unwired, no listener is
  // added.
  if (!moreGameBtn) return;
  engine::Ref<MoreGameBtn_huaWeiHaiWai> self(this);
  moreGameBtn->onClick.AddListener([self] {
    if (self) self->Click();
  });
}

void MoreGameBtn_huaWeiHaiWai::Click() {
  engine::Ref<MyADManager> ad = AdOrLog("MoreGameBtn_huaWeiHaiWai");
  if (!ad) return;
  if (ad->aDType == ADType::HonorHaiWai || ad->aDType == ADType::Google)
    OverseasPage(1);
  else if (ad->IsGuoNei())
    DomesticPage(1);
}

// ---- Animated buttons -------------------------------------------------------------------------

void MoreGameBtnAnim::Start() {
  // Hidden before the host is looked up, so without a host or its list the parts stay invisible.
  HideParts(moveItem1, moveItem2);
  engine::Ref<Overseas> host = Overseas::Instance();
  if (!host) return;
  if (const std::vector<JsonNode>* list = host->GetAppDataList()) ShowItem(*list);
}

void MoreGameBtnAnim::ShowItem(const std::vector<JsonNode>& list) {
  // A running animation is stopped first, so two routines never fill the same tiles.
  if (anim_.running()) StopRoutine(anim_);
  anim_ = StartRoutine(Anim(list));
}

// The list is taken by value because the routine goes on after ShowItem has returned; a reference
// could dangle once the wait below is over.
engine::Routine MoreGameBtnAnim::Anim(std::vector<JsonNode> list) {
  SlideParts(moveItem1, startPos1, moveItem2, startPos2, endPos2);
  co_await engine::WaitSeconds{0.6};
  // With fewer apps than tiles only as many tiles are filled.
  std::vector<JsonNode> drawn = ArrayTools::GetRandomItem(list, 3);
  for (std::size_t i = 0; i < items.size() && i < drawn.size(); ++i) {
    if (!items[i]) continue;
    items[i]->SetData(drawn[i]);
    items[i]->ShowImageWithAnim();
  }
  // Update skips the wobble until this is set.
  isPlaying = true;
  co_await engine::NextFrame{};
}

void MoreGameBtnAnim::Update() {
  WobbleInTurn(*this, items, isPlaying, RotateAnimIndex);
}

// If several instances wake, the last one is the one Instance names.
void MoreGameBtnAnim_guoNei::Awake() {
  Instance = this;
}

void MoreGameBtnAnim_guoNei::Start() {
  HideParts(moveItem1, moveItem2);
  engine::Ref<Domestic> host = Domestic::Instance();
  // The app drawn here only shows that there is data; Anim draws its own three later.
  if (host && host->GetRandomAppData()) ShowItem();
}

void MoreGameBtnAnim_guoNei::ShowItem() {
  // A call on an inactive object is dropped, not kept for later.
  if (!gameObject().activeInHierarchy()) return;
  if (anim_.running()) StopRoutine(anim_);
  anim_ = StartRoutine(Anim());
}

engine::Routine MoreGameBtnAnim_guoNei::Anim() {
  SlideParts(moveItem1, startPos1, moveItem2, startPos2, endPos2);
  co_await engine::WaitSeconds{0.6};
  // Looked up afresh after the wait. Without a host the list is empty, and with fewer apps than
  // tiles the loop ends at the last app, so the remaining tiles keep their look.
  engine::Ref<Domestic> host = Domestic::Instance();
  std::vector<JsonNode> apps = host ? host->GetRandomAppData(3) : std::vector<JsonNode>{};
  for (std::size_t i = 0; i < items.size() && i < apps.size(); ++i) {
    if (!items[i]) continue;
    items[i]->SetData2(apps[i]);
    items[i]->ShowImageWithAnim();
  }
  isPlaying = true;
  co_await engine::NextFrame{};
}

void MoreGameBtnAnim_guoNei::Update() {
  WobbleInTurn(*this, items, isPlaying, RotateAnimIndex);
}

// ---- Single-tile buttons ----------------------------------------------------------------------

void DanGeMoreGameBtn::Start() {
  // A missing ad manager counts as another channel, so the tile is hidden then too.
  if (!MyADManager::Instance || MyADManager::Instance->aDType != ADType::HonorHaiWai)
    gameObject().SetActive(false);
}

void DanGeMoreGameBtn::Update() {
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  if (!limiter) return;
  // The two keys have separate periods: a punch every 2 s and a new app every 5 s.
  if (limiter->IsUsable("Rotate", 2, this) && rotateSlot) {
    // The tween still on the slot is ended before the next punch, so two never turn it at once.
    engine::tweens::Kill(*rotateSlot, true);
    engine::tweens::PunchRotation(*rotateSlot, {0, 0, 20}, 1, 4, 5).SetEase(engine::Ease::Linear);
  }
  if (limiter->IsUsable("ChangeImage", 5, this)) ChangeImage();
}

void DanGeMoreGameBtn::ChangeImage() {
  engine::Ref<Overseas> host = Overseas::Instance();
  std::optional<JsonNode> app = host ? host->GetRandomAppData() : std::nullopt;
  // With no host, no app or no tile the present picture stays.
  if (!app || !item) return;
  item->SetData(*app);
  item->ShowImageWithAnim();
}

void DanGeMoreGameBtnTest::Start() {
  if (!item) return;
  // The tile gets its link straight from bagName, without a host or an app list.
  item->link = bagName;
  item->ios_id = "2";
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
using A = MoreGameBtnAnim;
using AG = MoreGameBtnAnim_guoNei;

// These constants exist for their initializers, which register each class and its members by name
// during static initialisation. The strings are separate from the C++ names, so renaming a member
// does not rename its entry.
const auto kRegMoreGameBtn = engine::Register<MoreGameBtn, engine::Behaviour>("MoreGameBtn")
                                 .Method("Click", &MoreGameBtn::Click);
const auto kRegMoreGameBtn2 = engine::Register<MoreGameBtn2, engine::Behaviour>("MoreGameBtn2")
                                  .Method("Click", &MoreGameBtn2::Click);
const auto kRegMoreGameBtnHaiWai =
    engine::Register<MoreGameBtn_huaWeiHaiWai, engine::Behaviour>("MoreGameBtn_huaWeiHaiWai")
        .Field("moreGameBtn", &MoreGameBtn_huaWeiHaiWai::moreGameBtn);
const auto kRegAnim = engine::Register<A, engine::Behaviour>("MoreGameBtnAnim")
                          .Field("moveItem1", &A::moveItem1)
                          .Field("startPos1", &A::startPos1)
                          .Field("endPos1", &A::endPos1)
                          .Field("moveItem2", &A::moveItem2)
                          .Field("startPos2", &A::startPos2)
                          .Field("endPos2", &A::endPos2)
                          .Field("items", &A::items)
                          .Field("isPlaying", &A::isPlaying)
                          .Field("RotateAnimIndex", &A::RotateAnimIndex);
// ShowItem takes no argument here and is registered, so it can be called by name while Anim is
// still running; it then restarts the animation.
const auto kRegAnimGuoNei = engine::Register<AG, engine::Behaviour>("MoreGameBtnAnim_guoNei")
                                .Field("moveItem1", &AG::moveItem1)
                                .Field("startPos1", &AG::startPos1)
                                .Field("endPos1", &AG::endPos1)
                                .Field("moveItem2", &AG::moveItem2)
                                .Field("startPos2", &AG::startPos2)
                                .Field("endPos2", &AG::endPos2)
                                .Field("items", &AG::items)
                                .Field("isPlaying", &AG::isPlaying)
                                .Field("RotateAnimIndex", &AG::RotateAnimIndex)
                                .Field("finEvent", &AG::finEvent)
                                .Method("ShowItem", &AG::ShowItem)
                                .Method("Play", &AG::Play)
                                .Method("Finish", &AG::Finish);
const auto kRegDanGe = engine::Register<DanGeMoreGameBtn, engine::Behaviour>("DanGeMoreGameBtn")
                           .Field("rotateSlot", &DanGeMoreGameBtn::rotateSlot)
                           .Field("item", &DanGeMoreGameBtn::item)
                           .Method("ChangeImage", &DanGeMoreGameBtn::ChangeImage);
const auto kRegDanGeTest =
    engine::Register<DanGeMoreGameBtnTest, engine::Behaviour>("DanGeMoreGameBtnTest")
        .Field("bagName", &DanGeMoreGameBtnTest::bagName)
        .Field("item", &DanGeMoreGameBtnTest::item);
}  // namespace

}  // namespace game
