/*
 * Colours parts of a picture with a simulated finger and checks the hints, the bucket, the sounds
 * and the done button. A colour button sets colorIndex, and touching a part then shows the look
 * with that index. The count of colourings and its event are static, shared by all games, so the
 * second test destroys one game and checks that the next starts from zero with a single listener.
 */
#include "games/story/bucket_colouring.h"

#include <gtest/gtest.h>

#include "games/story/story_scene.h"
#include "platform/particles.h"
#include "platform/physics2d.h"
#include "presentation/guide.h"

namespace story_test {
namespace {

using game::YouQiItem;
using game::YouQiTongGame;

class BucketTest : public StoryScene {
 protected:
  // If the template cannot be loaded guide_ stays null, and HandAt then answers false.
  BucketTest() {
    if (Ref<GameObject> tmpl = LoadTemplate("Guide/Guide"))
      guide_ = Instantiate(*tmpl, &canvas_->transform())->GetComponent<game::Guide>();
  }
  // The prefix goes into the button names and the journal entries, so taps and finEvents of two
  // games can be told apart.
  Ref<YouQiTongGame> MakeGame(const std::string& prefix) {
    Ref<RectTransform> root = MakeRect(prefix + "Picture", canvas_->transform(), {}, {1920, 1080});
    root->gameObject().AddComponent<game::ViewItemDisplay>();
    Ref<YouQiTongGame> game = root->gameObject().AddComponent<YouQiTongGame>();
    // The order sets the index: Red is 0 and Blue is 1, matching the order of each part's looks.
    game->ColorSelectBtns = {&MakeImage(prefix + "Red", *root, {-700, -400})->transform(),
                             &MakeImage(prefix + "Blue", *root, {-500, -400})->transform()};
    Ref<RectTransform> bucket = MakeRect(prefix + "Bucket", *root);
    GameObject::Create("Trail")->transform().SetParent(bucket.get(), false);
    // Stopped here, so finding it playing during a touch shows that the game started it.
    bucket->GetChild(0)->gameObject().AddComponent<ParticleSystem>()->Stop();
    game->dragItem = &bucket->transform();
    game->finBtn =
        MakeImage(prefix + "Done", *root, {800, -400})->gameObject().AddComponent<Button>();
    game->tiShiPos1 = &MakeRect("Hint1", *root, {-700, -300})->transform();
    game->tiShiPos2 = &MakeRect("Hint2", *root, {0, 300})->transform();
    game->finEvent.AddListener([this, prefix] { journal_.push_back(prefix + "finEvent"); });
    return game;
  }
  // Parts hang on the canvas, not on a game's picture, so PartA outlives the first game and can be
  // coloured by the second.
  Ref<YouQiItem> MakePart(const std::string& name, Vec2 pos, int looks, bool polygon) {
    Ref<RectTransform> part = MakeRect(name, canvas_->transform(), pos, {200, 200});
    if (polygon) {
      part->gameObject().AddComponent<PolygonCollider2D>()->points = {
          {-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    } else {
      part->gameObject().AddComponent<BoxCollider2D>()->size = {200, 200};
    }
    Ref<YouQiItem> item = part->gameObject().AddComponent<YouQiItem>();
    for (int i = 0; i < looks; ++i)
      item->colorTrans.push_back(&MakeImage(name + "Look" + std::to_string(i), *part)->transform());
    return item;
  }
  // Index of the first look that is switched on, or -1 while the part is uncoloured.
  static int Shown(const YouQiItem& item) {
    for (std::size_t i = 0; i < item.colorTrans.size(); ++i)
      if (item.colorTrans[i]->gameObject().activeSelf()) return static_cast<int>(i);
    return -1;
  }
  bool HandAt(const Transform& spot) const {
    return guide_ && guide_->hand->gameObject().activeInHierarchy() &&
           (guide_->hand->position() - spot.position()).Length() < 0.05f;
  }

  Ref<game::Guide> guide_;
};

TEST_F(BucketTest, APickedColourPaintsEveryPartUnderTheFingerAndTheHintEndsAtTheFirst) {
  // The parts are 200 wide: A covers x from -100 to 100 and B from 20 to 220, so a touch at 60
  // hits both, while C, from 400 to 600, is out of reach.
  Ref<YouQiTongGame> game = MakeGame("");
  Ref<YouQiItem> a = MakePart("PartA", {0, 0}, 2, false);
  Ref<YouQiItem> b = MakePart("PartB", {120, 0}, 2, true);
  Ref<YouQiItem> c = MakePart("PartC", {500, 0}, 1, false);
  Step();
  EXPECT_FALSE(game->dragItem->gameObject().activeSelf());
  EXPECT_EQ(Shown(*a), -1);
  game->Play();
  StepFor(2.1);  // the second hint, once the picture has scaled in
  EXPECT_TRUE(HandAt(*game->tiShiPos1));

  touch_.Press(At({60, 0}));  // before a colour: nothing
  touch_.Hold(3);
  touch_.Release();
  EXPECT_EQ(Shown(*a), -1);
  EXPECT_FALSE(game->dragItem->gameObject().activeSelf());
  EXPECT_EQ(Plays("ok"), 0);

  touch_.TapOn("Blue");
  EXPECT_EQ(game->colorIndex, 1);
  StepFor(2.1);
  EXPECT_TRUE(HandAt(*game->tiShiPos2)) << "the hint moves on once a colour is chosen";

  touch_.Press(At({60, 0}));  // over both A and B
  EXPECT_EQ(Shown(*a), 1);
  EXPECT_EQ(Shown(*b), 1);
  EXPECT_EQ(Shown(*c), -1);
  EXPECT_TRUE(game->GuideIsOver);
  // Two parts were coloured by this touch, yet the count stands at 1.
  EXPECT_EQ(YouQiTongGame::changeColorCount, 1);
  EXPECT_TRUE(game->dragItem->gameObject().activeSelf());
  EXPECT_TRUE(game->dragItem->GetComponentInChildren<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(log_.Contains("PartA"));
  touch_.Hold(2);
  // The press and two held frames make three frames of contact; with two parts under the finger
  // that is 3 * 2 = 6 sounds.
  EXPECT_EQ(Plays("ok"), 6) << "on every frame of contact, for each part";
  // C has one look, index 0, so with Blue chosen there is no entry to show and it must stay
  // uncoloured.
  touch_.MoveTo(At({500, 0}), 3);  // one colour version only: index 1 shows none
  EXPECT_EQ(Shown(*c), -1);
  touch_.Release();
  EXPECT_FALSE(game->dragItem->gameObject().activeSelf());
  // Longer than the 2.1 s waits that brought up the hints before, so a hint still running would
  // show.
  StepFor(4);
  EXPECT_FALSE(guide_->hand->gameObject().activeInHierarchy()) << "no more hints";

  touch_.TapOn("Red");
  touch_.Tap(At({0, 0}));
  EXPECT_EQ(Shown(*a), 0) << "recoloured";
  EXPECT_EQ(YouQiTongGame::changeColorCount, 1) << "later colourings send nothing";

  touch_.TapOn("Done");
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"});
  EXPECT_FALSE(game->isPlaying);
  StepFor(2);
  // Starting again does not rearm the button: a second tap on it adds no further finEvent.
  game->Play();
  Step();
  touch_.TapOn("Done");
  EXPECT_EQ(journal_.size(), 1u) << "the done button works once";
}

TEST_F(BucketTest, TheDoneButtonEndsAnUncolouredStepAndASecondGameHasItsOwnHintEnd) {
  Ref<YouQiTongGame> first = MakeGame("1");
  Ref<YouQiItem> a = MakePart("PartA", {0, 0}, 2, false);
  Step();
  first->Play();
  StepFor(1);
  touch_.TapOn("1Done");
  EXPECT_EQ(journal_, std::vector<std::string>{"1finEvent"});
  // The done button has ended the step, so a colour is set directly and the game started again to
  // get one colouring counted.
  first->SelectColor(0);
  first->Play();
  touch_.Tap(At({0, 0}));
  // The zero expected of the second game means something only if the first really left a count
  // behind.
  ASSERT_EQ(YouQiTongGame::changeColorCount, 1);
  // The frame after Destroy lets the first game go before the second is made and the listeners are
  // counted.
  engine::Destroy(first->gameObject());
  Step();

  // A second game in the same run: its own count and its own hint end.
  Ref<YouQiTongGame> second = MakeGame("2");
  Step();
  EXPECT_EQ(YouQiTongGame::changeColorCount, 0);
  second->Play();
  Step();
  EXPECT_FALSE(second->GuideIsOver);
  touch_.TapOn("2Red");
  touch_.Tap(At({0, 0}));
  EXPECT_TRUE(second->GuideIsOver);
  EXPECT_EQ(YouQiTongGame::changeColorEvent.listenerCount(), 1)
      << "the destroyed game no longer listens";
}

}  // namespace
}  // namespace story_test
