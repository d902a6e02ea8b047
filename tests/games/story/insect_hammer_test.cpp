/*
 * Checks four small behaviours against the clock or the scene layout: an insect crawling between
 * two ends, a hammer striking three times, a trigger that sounds as a body moves on inside it, and
 * numbering by sibling place. Most actions are sent as messages by method name, so those names are
 * part of what is tested. Timings are read from Time::time() and from the recorded sounds. Where a
 * leg's length is random, the tests either repeat the seed or set both limits to the same value.
 */
#include "games/story/insect_hammer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/my_message.h"
#include "games/story/story_scene.h"
#include "platform/physics2d.h"
#include "platform/random.h"

namespace story_test {
namespace {

using game::ChongMove;

class InsectTest : public StoryScene {
 protected:
  // An insect at anchored (0, 100) with its shadow; `configure` runs before it starts.
  Ref<ChongMove> MakeInsect(const std::function<void(ChongMove&)>& configure = {}) {
    Ref<Image> bug = MakeImage("Bug", canvas_->transform(), {0, 100});
    // Inactive until the shadow and the test's settings are in place, because the insect works out
    // its ends from them when it starts.
    bug->gameObject().SetActive(false);
    Ref<ChongMove> insect = bug->gameObject().AddComponent<ChongMove>();
    insect->shadow = &MakeGroupImage("Shadow", {0, 90})->transform();
    if (configure) configure(*insect);
    bug->gameObject().SetActive(true);
    Step();
    return insect;
  }
  static Vec3 Pos(const ChongMove& c) { return c.transform().localPosition(); }
  // Compares rotations by the angle between them in degrees, since different Euler triples can
  // describe the same rotation.
  static float TurnedFrom(const ChongMove& c, Vec3 euler) {
    return Quat::Angle(c.transform().localRotation(), Quat::Euler(euler));
  }
  static void Send(const Component& c, const std::string& method) {
    game::MyMessage::SendMessageOneTime(c.gameObject(), method, "", Value{});
  }
  // Adds the delay to the request time, so a sound scheduled ahead counts at the moment it is
  // heard.
  std::vector<double> SoundTimesOf(const std::string& name) {
    std::vector<double> out;
    for (const SoundPlayRecord& r : sounds().plays())
      if (r.name == name) out.push_back(r.requestTime + r.delay);
    return out;
  }
};

TEST_F(InsectTest, ByDefaultItCrawlsOnlyUpAndDownOnRandomLegsFlippingAtEachTurn) {
  engine::random::Seed(5);
  // Draws the leg times in advance and then seeds again, so the insect draws the same values. This
  // holds only while it makes one Range(3, 5) draw per leg and no other before them; an extra draw
  // would shift all the expected times.
  std::vector<double> legs;
  for (int i = 0; i < 3; ++i)
    legs.push_back(engine::random::Range(3.0f, 5.0f));
  engine::random::Seed(5);
  Ref<ChongMove> insect = MakeInsect();
  // The insect starts at y 100 with a default offset of 25: 100 + 25 = 125 and 100 - 25 = 75.
  EXPECT_FLOAT_EQ(insect->startY, 125);
  EXPECT_FLOAT_EQ(insect->endY, 75);

  const double start = Time::time();
  double end = 0;
  const float ends[] = {125, 75, 125};
  const Vec3 facings[] = {{180, 0, 0}, {0, 0, 0}, {180, 0, 0}};
  for (int leg = 0; leg < 3; ++leg) {
    SCOPED_TRACE(leg);
    // The ends are summed from the common start. Legs of 3.5 s and 4 s, say, must end at 3.5 s and
    // 7.5 s, so lateness in one leg would show in the next.
    end += legs[static_cast<std::size_t>(leg)];
    // The facing is read halfway through the leg, when the turn made at its beginning is over.
    StepUntil(
        [&] { return Time::time() - start >= end - 0.5 * legs[static_cast<std::size_t>(leg)]; });
    EXPECT_LT(TurnedFrom(*insect, facings[leg]), 0.5f);
    StepUntil([&] { return std::abs(Pos(*insect).y - ends[leg]) < 1e-3f; }, 6);
    EXPECT_NEAR(Time::time() - start, end, 0.08);
    EXPECT_FLOAT_EQ(Pos(*insect).x, 0) << "no horizontal crawl by default";
  }
}

TEST_F(InsectTest, EachAxisCrawlsToItsConfiguredFirstEndAndTurnsAsSet) {
  struct Case {
    const char* name;
    float offsetY, offsetX;
    bool startTop, startLeft, lookAtTop;
    Vec2 firstEnd;
    std::optional<Vec3> facing;  // none: two turns overlap
  };
  // An offset of 0 keeps that axis still. StartLeft leads towards +OffsetX, so with 40 the first
  // end is x = 40, and without it x = -40; StartTop picks between y = 125 and y = 75 in the same
  // way.
  const Case cases[] = {
      {"sideways to the left end", 0, 40, true, true, true, {40, 100}, Vec3{0, 180, 0}},
      {"sideways to the right end", 0, 40, true, false, true, {-40, 100}, Vec3{0, 180, 0}},
      {"down first, no vertical turn", 25, 0, false, true, false, {0, 75}, Vec3{0, 0, 0}},
      {"both axes at once", 25, 40, true, true, true, {40, 125}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<ChongMove> insect = MakeInsect([&](ChongMove& m) {
      m.OffsetY = c.offsetY;
      m.OffsetX = c.offsetX;
      m.StartTop = c.startTop;
      m.StartLeft = c.startLeft;
      m.ChangeLookAtTop = c.lookAtTop;
      // Equal limits leave the random draw one possible value, so every leg lasts 1 s.
      m.timeMin = m.timeMax = 1;
    });
    const double start = Time::time();
    StepFor(0.5);
    // With both axes moving, two turns act on one rotation, so that case checks the position
    // alone.
    if (c.facing) {
      EXPECT_LT(TurnedFrom(*insect, *c.facing), 0.5f);
    }
    StepUntil(
        [&] {
          return std::abs(Pos(*insect).x - c.firstEnd.x) < 1e-3f &&
                 std::abs(Pos(*insect).y - c.firstEnd.y) < 1e-3f;
        },
        1);
    EXPECT_NEAR(Time::time() - start, 1, 0.05) << "the first leg lasts its drawn time";
    // Removes the insect and steps once, so the next case has the scene to itself.
    Destroy(insect->gameObject());
    Step();
  }
}

// Follows one insect through being held, dropped and killed. The limits are changed while it is
// held, so the leg begun by the drop is the first to use them.
TEST_F(InsectTest, PickUpHoldsItPickDownCrawlsOnFromTheDropAndAKillOnlyHidesIt) {
  Ref<ChongMove> insect = MakeInsect();
  StepFor(1);
  Send(*insect, "PickUp");
  EXPECT_EQ(Plays("虫子惨叫"), 1);
  EXPECT_EQ(Alpha(*insect->shadow), 0);
  const Vec3 held = Pos(*insect);
  StepFor(2);
  EXPECT_EQ(Pos(*insect), held) << "no leg runs while it is held";

  // Dropped far above: the first leg still heads for the top end, over a full leg's time.
  insect->transform().set_localPosition({0, 300, 0});
  insect->timeMin = insect->timeMax = 2;
  Send(*insect, "PickDown");
  EXPECT_EQ(Alpha(*insect->shadow), 1);
  StepFor(1);
  // Halfway through the 2 s leg from 300 to 125: (300 + 125) / 2 = 212.5, which also shows an even
  // speed.
  EXPECT_NEAR(Pos(*insect).y, 212.5f, 2);
  const double dropped = Time::time() - 1;
  StepUntil([&] { return std::abs(Pos(*insect).y - 125) < 1e-3f; }, 2);
  EXPECT_NEAR(Time::time() - dropped, 2, 0.05);

  Send(*insect, "BeKilled");
  EXPECT_TRUE(insect->isDead);
  EXPECT_EQ(Alpha(*insect), 0);
  EXPECT_EQ(Plays("蚊子啊"), 1);
  // At 2 s a leg, one second takes it from 125 to about 100, well below the limit checked here.
  StepFor(1);
  EXPECT_LT(Pos(*insect).y, 124) << "it crawls on unseen";
}

TEST_F(InsectTest, TheHammerStrikesThreeTimesSoundingAsItLandsAndComesBackToRest) {
  Ref<RectTransform> hammerRect = MakeRect("Hammer", canvas_->transform());
  Ref<game::ChuiZiAnim> hammer = hammerRect->gameObject().AddComponent<game::ChuiZiAnim>();
  hammer->rotateSlot = &MakeRect("Head", *hammerRect)->transform();
  Step();
  const double start = Time::time();
  Send(*hammer, "AnimPlay");
  // Just after the first strike lands at 0.3 s, the head must be turned by about -30 degrees. At
  // 0.48 s it must be back at rest, before the next strike begins at 0.5 s.
  StepUntil([&] { return Time::time() - start >= 0.31; });
  EXPECT_LT(Quat::Angle(hammer->rotateSlot->rotation(), Quat::Euler(0, 0, -30)), 1.5f);
  StepUntil([&] { return Time::time() - start >= 0.48; });
  EXPECT_LT(Quat::Angle(hammer->rotateSlot->rotation(), Quat::Identity()), 0.5f);
  StepFor(1.2);
  const std::vector<double> times = SoundTimesOf("碰娃娃");
  ASSERT_EQ(times.size(), 3u);
  // Strikes follow every 0.5 s, so they land at 0.3, 0.8 and 1.3 s.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(times[i] - start, 0.3 + 0.5 * static_cast<double>(i), 0.04);
  EXPECT_LT(Quat::Angle(hammer->rotateSlot->rotation(), Quat::Identity()), 0.5f);

  // Overlapping calls overlap their strikes.
  hammer->AnimPlay();
  // The second call comes before the first one's strike has landed at 0.3 s, so the two series
  // really do overlap.
  StepFor(0.2);
  hammer->AnimPlay();
  StepFor(2);
  // The records were not cleared: 3 sounds from the message and 3 from each of the two calls make
  // 9.
  EXPECT_EQ(SoundTimesOf("碰娃娃").size(), 9u);
}

TEST_F(InsectTest, TheTriggerSoundsEachTimeAStayingBodyHasMovedOnByMoreThanHalfAUnit) {
  struct Case {
    float maxNum;
    std::string sound;
  };
  // One case that sounds and two that must stay silent, for an empty sound name and for a maximum
  // of 0.
  const Case cases[] = {{20, "托团子"}, {20, ""}, {0, "托团子"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "maxNum " << c.maxNum << " sound '" << c.sound << "'");
    Ref<GameObject> plate = GameObject::Create("Plate");
    plate->SetActive(false);
    Ref<BoxCollider2D> area = plate->AddComponent<BoxCollider2D>();
    // A 4 by 4 area around the origin reaches from -2 to 2 on both axes, so (-5, 5) lies well
    // outside and the other positions inside.
    area->size = {4, 4};
    area->isTrigger = true;
    Ref<game::Collider_drop> drop = plate->AddComponent<game::Collider_drop>();
    drop->maxNum = c.maxNum;
    drop->soundName = c.sound;
    int finishes = 0;
    drop->finishEvent.AddListener([&] { ++finishes; });
    plate->SetActive(true);
    Ref<GameObject> dough = GameObject::Create("Dough");
    dough->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    dough->transform().set_position({-5, 5, 0});
    // Plays are counted in total, so sounds of an earlier case would spoil the numbers expected in
    // this one.
    sounds().ClearRecords();
    Step();

    const struct {
      Vec2 at;
      int soundsAfter;
    } moves[] = {
        {{1, 1}, 1},        // arrives farther than 0.5 from the start record (0, 0)
        {{1.3f, 1.2f}, 1},  // within 0.5 of (1, 1)
        {{1.6f, 1}, 2},     // 0.6 along x
        {{-5, 5}, 2},       // leaves
        {{1.7f, 1.1f}, 2},  // back near the last record, which the visit kept
        {{1.7f, 0.4f}, 3},  // 0.6 along y
    };
    for (const auto& m : moves) {
      dough->transform().set_position({m.at.x, m.at.y, 0});
      StepFrames(3);
      // The expected number is the running total since the case began, not the sounds of this one
      // move.
      const int expected = c.maxNum > 0 && !c.sound.empty() ? m.soundsAfter : 0;
      EXPECT_EQ(Plays("托团子"), expected) << m.at.x << ", " << m.at.y;
    }
    if (c.maxNum > 0) {
      EXPECT_EQ(finishes, 0) << "nothing counts towards the maximum";
    } else {
      // Five of the six positions lie inside the area. Counting at least two of the three frames
      // spent at each gives 10 as the lower bound.
      EXPECT_GE(finishes, 5 * 2) << "a maximum of 0 fires on every step a body stays";
    }
    Destroy(*plate);
    Destroy(*dough);
    Step();
  }
}

TEST_F(InsectTest, GroupNumbersFollowThePlaceAmongSiblingsInThrees) {
  Ref<RectTransform> rowParent = MakeRect("Row", canvas_->transform());
  std::vector<Ref<game::ZuBie>> items;
  for (int i = 0; i < 7; ++i)
    items.push_back(MakeRect("Item", *rowParent)->gameObject().AddComponent<game::ZuBie>());
  Step();
  // For place i counted from 0, the score is i % 3 + 1 and the group i / 3 + 1: place 4 gets score
  // 2 in group 2. Place 6 opens group 3 alone, so the last group need not be full.
  const int scores[] = {1, 2, 3, 1, 2, 3, 1};
  const int groups[] = {1, 1, 1, 2, 2, 2, 3};
  for (std::size_t i = 0; i < items.size(); ++i) {
    Send(*items[i], "Init");
    EXPECT_EQ(items[i]->score, scores[i]) << i;
    EXPECT_EQ(items[i]->Zu_num, groups[i]) << i;
  }
}

}  // namespace
}  // namespace story_test
