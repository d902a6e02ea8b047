/*
 * Checks a start screen that plays its music, makes its button pulse, brings in the details and
 * loads the next scene after a tap. The fixture builds the button, the detail view and an effect
 * template once, and MakeStart wires them into a controller that wakes with its fields set. Two
 * kinds of title reveal are tested along with it, one filling an image and one moving a mask. Most
 * checks sit just before or just after a timed step, so the step lengths matter.
 */
#include "ads/start_scene.h"

#include <gtest/gtest.h>

#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/ui_scale_anim.h"
#include "presentation/view_display.h"
#include "support/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using game::StartSceneTemplate;
using game::TitleDisplay;
using game::TitleDisplay2;

class StartSceneTest : public testing_support::UITest {
 protected:
  StartSceneTest() {
    // Gives the engine a scene under the name Map, so that the load after a tap has somewhere to
    // go.
    engine().RegisterSceneBuilder("Map", [] { GameObject::Create("MapMarker"); });
    canvas_ = MakeCanvas("Canvas");
    btn_ = MakeImage("StartBtn", canvas_->transform(), {0, -200}, {300, 120})->gameObject();
    auto detail = MakeRect("Detail", canvas_->transform(), {}, {1920, 1080});
    MakeRect("group_fade", *detail);
    detail_ = detail->gameObject().AddComponent<game::ViewDisplay>();
    effect_ = GameObject::Create("StartEffect");
    // Serves as a template and stays inactive; taps put copies of it under the button.
    effect_->SetActive(false);
  }

  // The controller on an inactive object, so that `setup` sets its fields before it wakes.
  Ref<StartSceneTemplate> MakeStart(const std::function<void(StartSceneTemplate&)>& setup = {}) {
    auto go = GameObject::Create("StartScene");
    go->SetActive(false);
    auto s = go->AddComponent<StartSceneTemplate>();
    s->startBtn = btn_;
    s->detailView = detail_;
    s->EffectPrefab = effect_;
    s->BGMusic = engine::AudioClip::OfLength("start_music", 30);
    if (setup) setup(*s);
    // The controller wakes here, so anything it reads on waking must have been assigned by now.
    go->SetActive(true);
    return s;
  }
  int Plays(const std::string& sound) {
    return engine().Get<engine::SoundPlayer>().PlayCount(sound);
  }
  int Effects() {
    int n = 0;
    // The comparison adds 1 or 0. Copies carry the suffix and sit under the button, so the
    // template itself is not counted.
    for (engine::Transform* c : btn_->transform().children())
      n += c->gameObject().name() == "StartEffect(Clone)";
    return n;
  }

  Ref<engine::Canvas> canvas_;
  Ref<GameObject> btn_, effect_;
  Ref<game::ViewDisplay> detail_;
};

TEST_F(StartSceneTest, WithoutTitlesTheButtonPulsesTheMusicPlaysAndTheDetailsComeAtOneAndAHalf) {
  MakeStart();
  Step();
  auto pulse = btn_->GetComponent<game::UIScaleAnim>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->scaleMin, (Vec3{0.9f, 0.9f, 0}));
  EXPECT_EQ(pulse->scaleMax, (Vec3{1.2f, 1.2f, 0}));
  ASSERT_NE(btn_->GetComponent<engine::Button>(), nullptr);
  auto& music = engine().Get<engine::MusicPlayer>();
  ASSERT_NE(music.clip(), nullptr);
  EXPECT_EQ(music.clip()->name, "start_music");
  StepFor(0.5);
  EXPECT_GT(btn_->transform().localScale().x, 1.01f) << "pulsing from its first frame";
  // Brings the time to about 1.4 s, just short of the 1.5 s at which the details come; the 0.2 s
  // step below passes it.
  StepFor(0.9);
  EXPECT_FALSE(detail_->isShowing());
  StepFor(0.2);
  EXPECT_TRUE(detail_->isShowing());
}

TEST_F(StartSceneTest, TwoQuickTapsPlayTwiceMakeTwoEffectsAndLoadTheNextSceneOnce) {
  int loads = 0;
  // Counts arrivals in Map rather than looking at the final scene, which would be the same after
  // one load or two.
  engine().AddSceneLoadedListener([&](engine::Scene& s) { loads += s.name() == "Map"; });
  MakeStart();
  Step();
  touch_.TapOn("Canvas/StartBtn");
  StepFor(0.3);
  touch_.TapOn("Canvas/StartBtn");
  EXPECT_EQ(Plays("琴"), 2);
  EXPECT_EQ(Effects(), 2);
  // The button starts without children, so child 0 is the first effect, and it must sit at the
  // button's own position.
  EXPECT_NEAR(btn_->transform().GetChild(0)->position().x, btn_->transform().position().x, 1e-3f);
  EXPECT_NEAR(btn_->transform().GetChild(0)->position().y, btn_->transform().position().y, 1e-3f);
  // About 1.3 s after the first tap and 1 s after the second, so the load is not yet due from
  // either.
  StepFor(1.0);
  EXPECT_NE(engine().activeScene().name(), "Map") << "the load waits 1.5 s";
  // Long enough for a second load, had the second tap started one, to show up in the count.
  StepFor(6);
  EXPECT_EQ(engine().activeScene().name(), "Map");
  EXPECT_EQ(loads, 1);
}

TEST_F(StartSceneTest, TitlesRevealAndFireTheirFinishAsWired) {
  // Fill reveal.
  auto fill = MakeImage("Title", canvas_->transform(), {0, 250}, {800, 200});
  auto glow = GameObject::Create("Glow", &canvas_->transform());
  // The sweep runs from x = -400 to SweepEnd at x = 400 and is hidden until the title plays.
  auto sweep = MakeRect("Sweep", canvas_->transform(), {-400, 250}, {40, 200});
  sweep->gameObject().SetActive(false);
  auto sparkle = GameObject::Create("Sparkle", &canvas_->transform());
  sparkle->SetActive(false);
  auto sweepEnd = MakeRect("SweepEnd", canvas_->transform(), {400, 250}, {1, 1});
  // Each title on an inactive object, so that its fields are set before it wakes.
  auto t1go = GameObject::Create("T1");
  t1go->SetActive(false);
  auto t1 = t1go->AddComponent<TitleDisplay>();
  t1->title = fill;
  t1->effect = glow;
  t1->effect1 = sweep->gameObject();
  t1->effect3 = sparkle;
  t1->movePos = sweepEnd;
  // Mask reveals, one without particles.
  auto maskA = MakeRect("MaskA", canvas_->transform(), {-500, 0}, {400, 200});
  auto titleA = MakeRect("TitleA", canvas_->transform(), {0, 0}, {400, 200});
  auto endA = MakeRect("EndA", canvas_->transform(), {300, 0}, {1, 1});
  auto t2go = GameObject::Create("T2");
  t2go->SetActive(false);
  // This title gets no particle system, which the check on fin2 at the end depends on.
  auto t2 = t2go->AddComponent<TitleDisplay2>();
  t2->mask = maskA;
  t2->title = titleA;
  t2->movePos = endA;
  t1go->SetActive(true);
  t2go->SetActive(true);
  auto titleB = MakeRect("TitleB", canvas_->transform(), {0, -300}, {400, 200});
  auto sparks = GameObject::Create("Sparks");
  sparks->SetActive(false);
  auto t3 = GameObject::Create("T3");
  t3->SetActive(false);
  auto t3c = t3->AddComponent<TitleDisplay2>();
  t3c->title = titleB;
  // Has particles but no mask or end position, the reverse of the title above.
  t3c->liZi = sparks->AddComponent<engine::ParticleSystem>();
  t3->SetActive(true);

  int fin1 = 0, fin2 = 0, fin3 = 0;
  t1->finEvent.AddListener([&] { ++fin1; });
  t2->finEvent.AddListener([&] { ++fin2; });
  t3c->finEvent.AddListener([&] { ++fin3; });
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  // Waking has already moved the title under the mask, although the two were created as siblings.
  EXPECT_EQ(titleA->parent(), maskA.get()) << "the mask clips the title";
  // Taken after that move and before playing starts, as the reference for the title's position on
  // screen.
  const Vec3 titleAt = titleA->position();

  auto s = MakeStart([&](StartSceneTemplate& st) {
    st.title = t1;
    st.title2 = t2;
  });
  Step();
  EXPECT_EQ(Plays(TitleDisplay::kSound), 1);
  EXPECT_EQ(Plays("开屏按钮"), 1);
  EXPECT_TRUE(sweep->gameObject().activeSelf());
  // Not wired to the controller, so the test has to start it itself.
  t3c->Play();
  // Lands in the middle of the fill; the wide bounds check that it is under way without fixing its
  // exact curve.
  StepFor(1.3);
  EXPECT_GT(fill->fillAmount(), 0.3f);
  EXPECT_LT(fill->fillAmount(), 0.95f);
  // The title is a child of the moving mask, so its position has to be corrected along the way for
  // it to stay in place.
  EXPECT_NEAR(titleA->position().x, titleAt.x, 1e-4f) << "the title stays while the mask moves";
  // Brings the total to 2.1 s, just past the sweep's end at 2 s, where the sweep and glow go off
  // and the sparkle comes on.
  StepFor(0.8);
  EXPECT_EQ(fin1, 1) << "the sweep ended at 2 s";
  EXPECT_FALSE(sweep->gameObject().activeSelf());
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(sparkle->activeSelf());
  EXPECT_EQ(fin3, 1);
  EXPECT_TRUE(sparks->activeSelf());
  EXPECT_TRUE(t3c->liZi->isPlaying());
  StepFor(0.5);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  // The mask has gone from x = -500 to EndA at x = 300, and the title is still where it was.
  EXPECT_NEAR(maskA->position().x, endA->position().x, 1e-4f);
  EXPECT_NEAR(titleA->position().x, titleAt.x, 1e-4f);
  // Waits well past the end of the reveals, so that a late or repeated finish would be counted.
  StepFor(3);
  EXPECT_EQ(fin2, 0) << "no particles, no finish";
  EXPECT_EQ(fin1, 1);
}

}  // namespace
