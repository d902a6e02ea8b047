// The eight melon preparation steps of "lv1" on small hand-made variant objects: each timeline
// from its gestures' finish events to the completion, scraping reported through JinDu as the
// brush canvas reports it, and the faults of double reports.
#include "games/melon_cake/preparation_steps.h"

#include <gtest/gtest.h>

#include "games/melon_cake/melon_fixture.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_item.h"
#include "interaction/image_change3.h"
#include "interaction/pointer_down.h"
#include "platform/physics2d.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using game::DragImage_1;
using game::ImageChange3;

// Name of the sound that marks a finished step. The tests compare its play count with exactly 1,
// so a completion that ran twice would fail as surely as one that never ran.
const std::string kDone = "关卡完成";
const std::string kEnter = "物品入场";

// Holds one variant object with its parts. A test builds the parts, assigns them to the step's
// fields and then calls Begin; after that it alternates Finish or Report with StepFor and checks
// where each timeline has got to.
class PreparationStepsTest : public testing_support::MelonTest {
 protected:
  PreparationStepsTest() {
    auto effects = Make("ParticleManager", root())->AddComponent<game::ParticleManager>();
    effects->particlePathArray = {"Particle/Star"};
    auto hostGo = Make("LV1", root());
    // The host stays inactive and LV1::instance is set by hand below. It has to be in place before
    // a step completes, because the button the tests wait for hangs on it.
    hostGo->SetActive(false);
    game::LV1::instance = hostGo->AddComponent<game::LV1>();
    auto next = Make("xiayibu", root(), {800, -400});
    game::LV1::instance->xiayibu = next->AddComponent<engine::Button>();
    // This display sits on the same object as LV1's xiayibu button, so next_->isShowing() tells
    // whether the step has offered the way on.
    next_ = next->AddComponent<game::ViewItemDisplay>();
    variant_ = Make("1", root());
    // Inactive until Begin, which leaves time to fill in the step's fields before the object comes
    // to life.
    variant_->SetActive(false);
  }

  int Plays(const std::string& s) { return engine().Get<engine::SoundPlayer>().PlayCount(s); }

  // A part that can be shown and hidden. Showing() dereferences the display without a check, so
  // pass it objects made here or by Bar().
  Ref<GameObject> View(const std::string& name, const std::vector<std::string>& children = {}) {
    auto go = Make(name, variant_->transform(), {}, children);
    go->AddComponent<game::ViewItemDisplay>();
    return go;
  }
  bool Showing(const Ref<GameObject>& go) {
    return go->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  Ref<GameObject> Bar() {
    auto bar = View("jdt", {"back", "fill"});
    // The fill is child 1, after "back". Fill() reads the same index, so the order of the two
    // names matters.
    bar->transform().GetChild(1)->gameObject().AddComponent<engine::Image>();
    return bar;
  }
  float Fill(const Ref<GameObject>& bar) {
    return bar->transform().GetChild(1)->gameObject().GetComponent<engine::Image>()->fillAmount();
  }
  Ref<GameObject> Mask() {
    auto m = Make("mask", variant_->transform());
    m->AddComponent<engine::CanvasGroup>();
    m->AddComponent<game::Mask_Animi>();
    return m;
  }
  // A canvas with its brush (a drag item with a press detector and a hint).
  Ref<ImageChange3> Canvas(const std::string& name, Ref<game::DragItem> brush = nullptr) {
    // Without a brush argument a new brush is made; passing another canvas's dragItem makes both
    // canvases share one, as the steps with two canvases need.
    auto c = Make(name, variant_->transform())->AddComponent<ImageChange3>();
    if (!brush) {
      auto b = Make("huashua", variant_->transform());
      brush = b->AddComponent<game::DragItem>();
      // The press detector starts disabled, so BrushPressOn() turning true shows that the step has
      // opened the scraping.
      b->AddComponent<game::PointerDown>()->set_enabled(false);
      brush->shou_hide = Make("shou_hide", b->transform());
    }
    c->dragItem = brush;
    return c;
  }
  bool BrushPressOn(const Ref<ImageChange3>& c) {
    return c->dragItem->GetComponent<game::PointerDown>()->enabled();
  }
  template <class C>
  Ref<C> Chain(const std::string& name) {
    // The arrows under btnParent are placeholders: no touch runs over them. C can be any arrow
    // chain type with a btnParent and a finishEvent.
    auto go = Make(name, variant_->transform());
    auto chain = go->AddComponent<C>();
    chain->btnParent = &Make("btns", go->transform(), {}, {"a0", "a1"})->transform();
    return chain;
  }
  Ref<DragImage_1> Knife(Ref<GameObject> arrow) {
    auto knife = MakeDragImage("dao", variant_->transform(), {-600, 0});
    // Disabled, and with its hint hidden, so that finding either switched on after Begin is the
    // step's doing. The arrow may be null for a step whose knife follows no path.
    knife->set_enabled(false);
    knife->shou_hide = Make("shou_hide", root());
    knife->shou_hide->SetActive(false);
    knife->arrow = std::move(arrow);
    return knife;
  }
  template <class C>
  static void Finish(const Ref<C>& chain) {
    // Raises the event directly in place of the finger's gesture. Handlers run inside this call,
    // so effects without a delay can be checked on the next line.
    chain->finishEvent.Invoke();
  }
  void Report(const Ref<ImageChange3>& c, float share) {
    // The share is stored before any JinDu call so that the steps see the new value. Calling
    // Report twice with the same share imitates a brush that reports one stroke for each of its
    // canvases.
    c->completeness2 = share;
    // As the canvas reports after a stroke: every live step, in its order.
    if (game::Hamigua1::instance) game::Hamigua1::instance->JinDu();
    if (game::Hamigua2::instance) game::Hamigua2::instance->JinDu();
    if (game::XiGua1::instance) game::XiGua1::instance->JinDu();
    if (game::TianGua1::instance) game::TianGua1::instance->JinDu();
    if (game::TianGua2::instance) game::TianGua2::instance->JinDu();
    if (game::YangJiaoMiGua2::instance) game::YangJiaoMiGua2::instance->JinDu();
  }
  void Begin() {
    // Activates the variant and runs one frame, so every reference the step needs must be assigned
    // by now.
    variant_->SetActive(true);
    Step();
  }

  Ref<game::ViewItemDisplay> next_;
  Ref<GameObject> variant_;
};

// ---- Hamigua1 and XiGua1 ----

class LidStepTest : public PreparationStepsTest, public testing::WithParamInterface<bool> {};

// The parameter picks XiGua1 (true) or Hamigua1 (false). Both are filled in and driven through
// their common base LidStep, and the visible difference checked is whether "rang" appears.
TEST_P(LidStepTest, KnifeLidRoundCutAndTwoCanvasesToTheNextButtonOnce) {
  const bool xigua = GetParam();
  auto dingbu = Make("dingbu", variant_->transform(), {}, {"dao", "gai", "wa", "rang"});
  // These three start hidden and "gai" stays visible, so the later activeSelf checks can tell what
  // the step has switched on.
  for (const char* c : {"dao", "wa", "rang"})
    dingbu->transform().Find(c)->gameObject().SetActive(false);
  auto path = Chain<game::ArrowBtn_Collider>("arrow");
  auto knife = Knife(&path->gameObject());
  auto round = Chain<game::ArrowOrbitBtn_Hide>("ArrowBtn_Round");
  auto fushi = View("fushi", {"guorou"});
  auto ceshi = View("ceshi");
  auto jdt = Bar();
  auto c0 = Canvas("huashua0");
  // The second canvas takes the first one's brush, so checking the press detector through c0
  // covers both.
  auto c1 = Canvas("huashua1", c0->dragItem);
  game::LidStep* step = nullptr;
  if (xigua)
    step = variant_->AddComponent<game::XiGua1>().get();
  else
    step = variant_->AddComponent<game::Hamigua1>().get();
  step->dingbu = dingbu;
  step->dao = &knife->gameObject();
  step->mask = Mask();
  step->fushi = fushi;
  step->ceshi = ceshi;
  step->ArrowBtn_Round = round;
  step->jdt = jdt;
  step->shou = View("shou");
  step->huashua0 = c0;
  step->huashua1 = c1;
  Begin();
  EXPECT_TRUE(knife->enabled());
  EXPECT_TRUE(knife->shou_hide->activeSelf());

  // A full report before scraping opens only moves the bar.
  Report(c0, 1);
  Report(c1, 1);
  StepFor(0.3);
  EXPECT_EQ(Plays(kDone), 0);
  // Written directly instead of through Report, so no JinDu runs. The full shares from the early
  // report must be gone before the scraping opens, or they would count towards the real one.
  c0->completeness2 = c1->completeness2 = 0;

  Finish(path);
  EXPECT_FALSE(knife->enabled());
  EXPECT_TRUE(dingbu->transform().Find("dao")->gameObject().activeSelf());
  // The cutting knife in dingbu is visible at once and gone by 1.05 s. The lid is checked 0.6 s
  // later, 1.65 s after the cut, when it has reached y = 12 and the next view is up.
  StepFor(1.05);
  EXPECT_FALSE(dingbu->transform().Find("dao")->gameObject().activeSelf());
  EXPECT_EQ(dingbu->transform().Find("rang")->gameObject().activeSelf(), xigua);
  StepFor(0.6);
  EXPECT_NEAR(dingbu->transform().Find("gai")->position().y, 12, 1e-3);
  EXPECT_TRUE(Showing(fushi));

  Finish(round);
  StepFor(1.1);
  EXPECT_NEAR(fushi->transform().Find("guorou")->localScale().x, 1.2f, 1e-3);
  EXPECT_TRUE(Showing(ceshi));
  // The scraping view is already showing at 1.1 s while the brush is still off. The press detector
  // comes on during the next 0.8 s, once fushi has moved aside to x = 8.
  EXPECT_FALSE(BrushPressOn(c0));
  StepFor(0.8);
  EXPECT_NEAR(fushi->transform().position().x, 8, 1e-3);
  EXPECT_TRUE(BrushPressOn(c0));
  EXPECT_TRUE(Showing(jdt));

  // One canvas full, the other just short: the bar moves, nothing else.
  Report(c0, 1);
  Report(c1, 0.999f);
  StepFor(0.3);
  // The bar shows the mean of the two canvases: (1 + 0.999) / 2 = 0.9995. The tolerance of 1e-4
  // keeps this apart from a full bar, which would be 0.0005 away.
  EXPECT_NEAR(Fill(jdt), 0.9995f, 1e-4);
  EXPECT_EQ(Plays(kDone), 0);
  // Both canvases on one brush report the last stroke: the step completes once.
  Report(c1, 1);
  Report(c1, 1);
  StepFor(0.3);
  EXPECT_EQ(Plays(kDone), 1);
  EXPECT_TRUE(dingbu->transform().Find("wa")->gameObject().activeSelf());
  EXPECT_FALSE(Showing(ceshi));
  EXPECT_FALSE(Showing(jdt));
  // 0.6 s after completion in total, enough for the delay before the next button.
  StepFor(0.3);
  EXPECT_TRUE(next_->isShowing());
}

INSTANTIATE_TEST_SUITE_P(HamiguaAndXiGua, LidStepTest, testing::Bool());

// ---- Hamigua2 and TianGua2 ----

struct HalvesCase {
  // Picks Hamigua2 (true) or TianGua2 (false).
  bool hamigua;
  // Expected local positions once the halves have parted: x of "shang", "xia" and "yz", then y of
  // "shang".
  float upperX, lowerX, yzX, upperY;
};

class HalvesStepTest : public PreparationStepsTest,
                       public testing::WithParamInterface<HalvesCase> {};

TEST_P(HalvesStepTest, HalvesPartThenOneCanvasScrapedTwice) {
  const HalvesCase& c = GetParam();
  auto zhong = Make("zhongjianqie", variant_->transform(), {}, {"shang", "xia", "yz"});
  auto upper = Ref<GameObject>(&zhong->transform().Find("shang")->gameObject());
  upper->AddComponent<engine::Image>();
  // face0 has to be the first child made, because the check after the cut reads it as child 0.
  Make("face0", upper->transform())->SetActive(false);
  Make("face1", upper->transform())->SetActive(false);
  Make("wa", upper->transform())->SetActive(false);
  Make("wa", *zhong->transform().Find("xia"))->SetActive(false);
  auto path = Chain<game::ArrowOrbitBtn_Hide_Collider>("arrow");
  auto knife = Knife(&path->gameObject());
  auto fushi = View("fushi", {"SceneObject"});
  auto jdt = Bar();
  auto c0 = Canvas("huashua0");
  game::HalvesStep* step = nullptr;
  if (c.hamigua)
    step = variant_->AddComponent<game::Hamigua2>().get();
  else
    step = variant_->AddComponent<game::TianGua2>().get();
  step->zhongjianqie = zhong;
  step->dao = &knife->gameObject();
  step->mask = Mask();
  step->fushi = fushi;
  step->jdt = jdt;
  step->huashua0 = c0;
  Begin();

  Finish(path);
  // By now the halves have moved apart, and the upper one has swapped its own image for face0.
  StepFor(1.6);
  EXPECT_NEAR(upper->transform().localPosition().x, c.upperX, 1e-3);
  EXPECT_NEAR(zhong->transform().Find("xia")->localPosition().x, c.lowerX, 1e-3);
  EXPECT_NEAR(zhong->transform().Find("yz")->localPosition().x, c.yzX, 1e-3);
  EXPECT_NEAR(upper->transform().localPosition().y, c.upperY, 1e-3);
  EXPECT_FALSE(upper->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(upper->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(Showing(fushi));
  StepFor(0.8);
  EXPECT_TRUE(BrushPressOn(c0));

  // The first pass ends once even when the last stroke is reported twice.
  const int entered = Plays(kEnter);
  Report(c0, 1);
  Report(c0, 1);
  StepFor(0.3);
  // Two reports, one more entry sound. The brush goes off between the passes, and isTwo stays
  // false until the turn is over, so a repeated report in this gap must not count as the second
  // pass being full.
  EXPECT_EQ(Plays(kEnter), entered + 1);
  EXPECT_FALSE(step->isTwo);
  EXPECT_FALSE(BrushPressOn(c0));
  StepFor(0.5);
  EXPECT_TRUE(step->isTwo);
  EXPECT_EQ(Plays(kEnter), entered + 2);
  // The turn empties the bar. By 0.8 s after the first pass filled up, isTwo is set, a second
  // entry sound has played and the brush is on again.
  EXPECT_EQ(Fill(jdt), 0);
  EXPECT_TRUE(BrushPressOn(c0));
  StepFor(0.6);
  EXPECT_NEAR(fushi->transform().Find("SceneObject")->position().x, 0, 1e-3);
  EXPECT_EQ(Plays(kDone), 0);

  Report(c0, 0.5f);
  StepFor(0.3);
  // With a single canvas the bar equals that canvas's share.
  EXPECT_NEAR(Fill(jdt), 0.5f, 1e-4);
  Report(c0, 1);
  Report(c0, 1);
  StepFor(0.3);
  EXPECT_EQ(Plays(kDone), 1);
  // A full canvas now completes the step instead of starting another turn, so no entry sound is
  // added.
  EXPECT_EQ(Plays(kEnter), entered + 2);
  EXPECT_TRUE(upper->transform().Find("wa")->gameObject().activeSelf());
  EXPECT_TRUE(zhong->transform().Find("xia/wa")->gameObject().activeSelf());
  // Not yet showing 0.3 s after completion, showing at 0.8 s: the delay lies between the two.
  EXPECT_FALSE(next_->isShowing());
  StepFor(0.5);
  EXPECT_TRUE(next_->isShowing());
}

// With Hamigua2 the middle piece moves along with the lower half (both at -25). With TianGua2 it
// stays at 0 and the halves part evenly, 190 to either side.
INSTANTIATE_TEST_SUITE_P(Variants, HalvesStepTest,
                         testing::Values(HalvesCase{true, 330, -25, -25, 80},
                                         HalvesCase{false, 190, -190, 0, 60}));

// ---- TianGua1 ----

TEST_F(PreparationStepsTest, TianGua1TakesTheKnifeOnAnyTargetAndScrapesOneCanvas) {
  // No arrow path: this step takes the knife through Drop, not through a finished cut.
  auto knife = Knife(nullptr);
  knife->shou_show = Make("shou_show", root());
  auto round = Chain<game::ArrowOrbitBtn_Hide>("ArrowBtn_Round");
  auto fushi = View("fushi", {"qie"});
  auto c0 = Canvas("huashua0");
  auto step = variant_->AddComponent<game::TianGua1>();
  step->gua = Make("gua", variant_->transform());
  step->wa = Make("wa", variant_->transform());
  // Hidden at first while "gua" is visible; completion swaps the two.
  step->wa->SetActive(false);
  step->dao = &knife->gameObject();
  step->mask = Mask();
  step->fushi = fushi;
  step->ceshi = View("ceshi");
  step->ArrowBtn_Round = round;
  step->drop = Make("drop", variant_->transform());
  step->jdt = Bar();
  step->huashua0 = c0;
  Begin();
  EXPECT_TRUE(knife->enabled());

  // Any target of the scene that fires lands in the step and is hidden.
  auto other = Make("some target", variant_->transform());
  // The target passed is deliberately not step->drop. The step must hide whichever object it is
  // handed and take the knife all the same.
  step->Drop(&other->transform());
  EXPECT_FALSE(other->activeSelf());
  EXPECT_FALSE(knife->enabled());
  EXPECT_FALSE(knife->shou_show->activeSelf());
  EXPECT_TRUE(Showing(fushi));
  auto late = Make("late target", variant_->transform());
  // A drop after the knife has been taken still hides its target.
  step->Drop(&late->transform());
  EXPECT_FALSE(late->activeSelf());

  StepFor(0.8);
  Finish(round);
  StepFor(1.9);
  EXPECT_TRUE(BrushPressOn(c0));
  // One full canvas is enough here, where the lid steps need two.
  Report(c0, 1);
  StepFor(0.3);
  EXPECT_EQ(Plays(kDone), 1);
  EXPECT_TRUE(step->wa->activeSelf());
  EXPECT_FALSE(step->gua->activeSelf());
  StepFor(0.3);
  // Checked at 0.6 s and again at 0.8 s after completion, which brackets the delay before the next
  // button.
  EXPECT_FALSE(next_->isShowing());
  StepFor(0.2);
  EXPECT_TRUE(next_->isShowing());
}

// ---- YangJiaoMiGua2 ----

TEST_F(PreparationStepsTest, YangJiaoMiGua2OpensAndScrapesWithTheSpoon) {
  auto path = Chain<game::ArrowBtn_Collider>("arrow");
  auto knife = Knife(&path->gameObject());
  auto step = variant_->AddComponent<game::YangJiaoMiGua2>();
  step->shang = Make("shang", variant_->transform(), {}, {"a", "b"});
  step->shang->AddComponent<engine::Image>();
  step->xia = Make("xia", variant_->transform(), {}, {"dao", "xia"});
  // The lower part has a child also called "xia", and this hidden piece goes under that child, not
  // under the part itself.
  Make("inner", *step->xia->transform().Find("xia"))->SetActive(false);
  step->dao = &knife->gameObject();
  step->shaozi = View("shaozi");
  step->jdt = Bar();
  step->shou = View("shou");
  step->huashua0 = Canvas("huashua0");
  // Shares the first canvas's brush, so a full report for both is needed before the step
  // completes.
  step->huashua1 = Canvas("huashua1", step->huashua0->dragItem);
  Begin();

  Finish(path);
  StepFor(2.1);
  EXPECT_NEAR(step->xia->transform().localPosition().y, -80, 1e-3);
  EXPECT_NEAR(step->shang->transform().localPosition().y, 25, 1e-3);
  EXPECT_FALSE(step->shang->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(Showing(step->shaozi));
  EXPECT_TRUE(Showing(step->jdt));
  // 2.9 s after the cut in total. The spoon and the bar are up at 2.1 s, before the brush reacts
  // to a press.
  StepFor(0.8);
  EXPECT_TRUE(BrushPressOn(step->huashua0));
  Report(step->huashua0, 1);
  Report(step->huashua1, 1);
  StepFor(0.6);
  EXPECT_EQ(Plays(kDone), 1);
  EXPECT_FALSE(Showing(step->shaozi));
  EXPECT_TRUE(next_->isShowing());
}

// ---- XiGua2 ----

class XiGua2Test : public PreparationStepsTest, public testing::WithParamInterface<bool> {};

// The parameter says whether the finger is still down when the first cut finishes. There is no
// scraping: the round cut itself completes the step.
TEST_P(XiGua2Test, TwoCutsTurnOverRoundCut) {
  const bool held = GetParam();
  auto yuanzhu = Make("yuanzhu", variant_->transform(), {}, {"SceneObject", "fanzhuan"});
  Make("guorouzhu", yuanzhu->transform())->SetActive(false);
  Make("yz2", *yuanzhu->transform().Find("SceneObject"));
  Make("yz3", *yuanzhu->transform().Find("SceneObject"));
  auto first = Chain<game::ArrowBtn_Collider>("Arrow0");
  auto second = Chain<game::ArrowBtn_Collider>("Arrow1");
  auto orbit = Chain<game::ArrowOrbitBtn>("ArrowOrbitRoundBtn");
  auto round = Chain<game::ArrowOrbitBtn_Hide>("ArrowBtn_Round");
  auto knife = Knife(&first->gameObject());
  auto fushi = View("fushi", {"gua"});
  auto step = variant_->AddComponent<game::XiGua2>();
  step->yuanzhu = yuanzhu;
  step->dao = &knife->gameObject();
  step->mask = Mask();
  step->fushi = fushi;
  step->Arrow0 = &first->gameObject();
  step->Arrow1 = &second->gameObject();
  step->ArrowOrbitRoundBtn = &orbit->gameObject();
  step->ArrowBtn_Round = round;
  Begin();

  // Set before the finish event, because the choice between carrying on and waiting is checked
  // straight after it with no frame in between.
  knife->isDown = held;
  Finish(first);
  EXPECT_EQ(knife->arrow, Ref<GameObject>(&second->gameObject()));
  // An arrow may have no collider at all, which counts as not enabled.
  auto box = second->btnParent->GetChild(0)->gameObject().GetComponent<engine::Collider2D>();
  // Held, the finger carries on into the second cut; lifted, the next drag starts it.
  EXPECT_EQ(box && box->enabled(), held);
  StepFor(1.1);
  // The first cut sends yz3 off to the left and the second sends yz2 off to the right, so the
  // knife must stay enabled until the second is done.
  EXPECT_NEAR(yuanzhu->transform().Find("SceneObject/yz3")->position().x, -8, 1e-3);

  Finish(second);
  EXPECT_FALSE(knife->enabled());
  StepFor(1.1);
  EXPECT_NEAR(yuanzhu->transform().Find("SceneObject/yz2")->position().x, 8, 1e-3);
  Finish(orbit);
  StepFor(0.6);
  EXPECT_TRUE(Showing(fushi));
  StepFor(0.8);
  Finish(round);
  StepFor(1.1);
  // The hollowed body takes the place of the turned one when the round cut ends.
  EXPECT_TRUE(yuanzhu->transform().Find("guorouzhu")->gameObject().activeSelf());
  EXPECT_FALSE(yuanzhu->transform().Find("fanzhuan")->gameObject().activeSelf());
  EXPECT_EQ(Plays(kDone), 1);
  StepFor(0.6);
  EXPECT_TRUE(next_->isShowing());
}

INSTANTIATE_TEST_SUITE_P(HeldOrLifted, XiGua2Test, testing::Bool());

// ---- YangJiaoMiGua1 ----

TEST_F(PreparationStepsTest, YangJiaoMiGua1HeadOffTurnOverHollow) {
  // Three gestures in a fixed order: the straight cut takes the head off, the orbit turns the
  // melon over and the round cut hollows it. Each is finished only after the previous stage's
  // animation has had time to end.
  auto path = Chain<game::ArrowBtn_Collider>("arrow");
  auto orbit = Chain<game::ArrowOrbitBtn>("ArrowOrbitRoundBtn");
  auto round = Chain<game::ArrowOrbitBtn_Hide>("ArrowBtn_Round");
  auto knife = Knife(&path->gameObject());
  auto step = variant_->AddComponent<game::YangJiaoMiGua1>();
  step->qie = Make("qie", variant_->transform(), {}, {"tou"});
  step->guapi = Make("guapi", variant_->transform(), {}, {"taokong"});
  step->dao = &knife->gameObject();
  step->mask = Mask();
  step->fushi = View("fushi", {"taokong"});
  step->ArrowBtn_Round = round;
  step->ArrowOrbitRoundBtn = &orbit->gameObject();
  Begin();

  Finish(path);
  StepFor(1.1);
  EXPECT_NEAR(step->qie->transform().Find("tou")->position().x, -8, 1e-3);
  Finish(orbit);
  StepFor(0.6);
  // The test adds no CanvasGroup to guapi itself, so this lookup relies on one being present once
  // the melon has turned over.
  EXPECT_NEAR(step->guapi->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-3);
  EXPECT_TRUE(Showing(step->fushi));
  StepFor(0.8);
  Finish(round);
  StepFor(1.1);
  EXPECT_FALSE(step->guapi->transform().Find("taokong")->gameObject().activeSelf());
  EXPECT_EQ(Plays(kDone), 1);
  StepFor(0.6);
  EXPECT_TRUE(next_->isShowing());
}

// ---- Missing scene references ----

TEST_F(PreparationStepsTest, AStepWithoutItsKnifeOrPartsLogsAndStopsThatAction) {
  // Both steps sit on one object with different gaps: Hamigua1 has no knife at all, while XiGua2
  // has its knife but an empty yuanzhu and no Arrow1.
  auto lid = variant_->AddComponent<game::Hamigua1>();
  auto cylinder = variant_->AddComponent<game::XiGua2>();
  auto first = Chain<game::ArrowBtn_Collider>("Arrow0");
  auto knife = Knife(&first->gameObject());
  cylinder->dao = &knife->gameObject();
  cylinder->yuanzhu = Make("yuanzhu", variant_->transform());
  Begin();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the knife carries no DragImage_1"));
  // Scraping reports before anything opened, with no bar and no canvases, change nothing.
  lid->JinDu();
  // Having no canvases must not pass for having all canvases full.
  EXPECT_FALSE(lid->completed());

  // The second cut has no Arrow1: logged, the knife keeps its first path.
  knife->isDown = true;
  Finish(first);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "no SceneObject/yz3 under yuanzhu"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Arrow1"));
  // The knife must not be left with a null path when the second one is absent.
  EXPECT_EQ(knife->arrow, Ref<GameObject>(&first->gameObject()));
  // Longer than the waits after which the other tests find the next button showing, so a
  // completion set off by mistake would be seen.
  StepFor(2);
  EXPECT_FALSE(next_->isShowing());
}

}  // namespace
