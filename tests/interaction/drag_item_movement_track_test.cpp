#include "interaction/drag_item_movement_track.h"

#include <string>
#include <vector>

#include "interaction/drag_scene.h"

using namespace drag_test;
using game::DragItemMovementTrack;

namespace {

class TrackTest : public DragScene {
 protected:
  // A track item on the canvas and its waypoints (anchored positions) under one parent.
  Ref<DragItemMovementTrack> MakeTrack(const std::vector<Vec2>& waypoints) {
    Ref<RectTransform> parent = MakeRect("Track", canvas_->transform(), {}, {10, 10});
    for (std::size_t i = 0; i < waypoints.size(); ++i)
      MakeRect("W" + std::to_string(i), *parent, waypoints[i], {10, 10});
    Ref<Image> image = MakeImage("Dumbbell", canvas_->transform(), waypoints.front(), {80, 80});
    Ref<DragItemMovementTrack> item = image->gameObject().AddComponent<DragItemMovementTrack>();
    item->movePosParent = Ref<Transform>(parent.get());
    Step();
    item->Play();
    return item;
  }
  Vec2 Anchored(const Ref<DragItemMovementTrack>& item) {
    const Vec3 w = item->transform().position();
    return {w.x * 100, w.y * 100};
  }
};

// The end marker flips only when the finger reaches an end of the track (at or past its first or
// last waypoint on the end segment), whatever the number of segments; in between it keeps its
// value. The item sits on the track, projected from the finger.
TEST_F(TrackTest, ValueFlipsAtTheEndsOfPolylines) {
  struct Case {
    std::vector<Vec2> track;
    Vec2 middle;  // a finger point inside the track
  };
  const std::vector<Case> cases{
      {{{-300, 0}, {300, 0}}, {0, 40}},
      {{{-300, 0}, {0, 0}, {300, 0}}, {100, -30}},
      {{{-500, 0}, {-300, 200}, {-100, 0}, {100, 200}, {300, 0}, {500, 200}}, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track.size());
    Ref<DragItemMovementTrack> item = MakeTrack(c.track);
    const Vec2 first = c.track.front();
    const Vec2 last = c.track.back();
    touch_.PressOn("Dumbbell");
    EXPECT_EQ(Plays(DragItemMovementTrack::kPickUpSound), 1);
    EXPECT_EQ(Plays("冒泡"), 0) << "the track item has its own pick-up sound";
    // Along the track to its far end and a little past it.
    std::vector<Vec2> way(c.track.begin() + 1, c.track.end());
    for (Vec2& p : way)
      p = At(p);
    way.push_back(At(last + (last - c.track[c.track.size() - 2]) * 0.1f));
    touch_.MoveAlong(way, 6);
    EXPECT_EQ(item->movePosIndex, static_cast<int>(c.track.size()) - 2);
    EXPECT_FLOAT_EQ(item->value, 1);
    EXPECT_NEAR(Anchored(item).x, last.x, 0.5f) << "held at the end of the track";
    EXPECT_NEAR(Anchored(item).y, last.y, 0.5f);

    touch_.MoveTo(At(c.middle), 1);
    EXPECT_FLOAT_EQ(item->value, 1) << "in between it keeps its value";
    // Back along the track to its first end and a little past it.
    std::vector<Vec2> home;
    for (std::size_t i = c.track.size() - 1; i-- > 0;)
      home.push_back(At(c.track[i]));
    home.push_back(At(first - (c.track[1] - first) * 0.1f));
    touch_.MoveAlong(home, 6);
    EXPECT_EQ(item->movePosIndex, 0);
    EXPECT_FLOAT_EQ(item->value, 0);
    touch_.Release();
    Destroy(item->gameObject());
    Destroy(*Find("Track"));
    StepFor(0.3);
    engine().Get<SoundPlayer>().ClearRecords();
  }
}

// Far from every segment of the window the item stays; with a negative capture distance it
// always follows. A fast stroke passes several segments forward in one frame.
TEST_F(TrackTest, CaptureDistanceAndFastStrokes) {
  Ref<DragItemMovementTrack> item = MakeTrack({{-400, 0}, {-200, 0}, {0, 0}, {200, 0}, {400, 0}});
  touch_.PressOn("Dumbbell");
  touch_.MoveTo(At({350, 10}), 1);
  EXPECT_EQ(item->movePosIndex, 3) << "forward through the window in one frame";
  const Vec2 held = Anchored(item);
  touch_.MoveTo(At({350, 300}), 1);
  EXPECT_NEAR(Anchored(item).x, held.x, 1e-3) << "the finger is beyond the capture distance";
  item->maxDistance = -1;
  touch_.MoveTo(At({250, 300}), 1);
  EXPECT_NEAR(Anchored(item).x, 250, 0.5f);
  EXPECT_NEAR(Anchored(item).y, 0, 0.5f);
  touch_.Release();
  StepFor(0.3);
  EXPECT_EQ(item->movePosIndex, 3) << "kept over the way home";
}

// Each kind of item has its own one-at-a-time lock: a held drag item does not stop a track item
// from being picked up, a held track item stops another track item.
TEST_F(TrackTest, DragLockIsItsOwn) {
  Ref<DragItemMovementTrack> item = MakeTrack({{-300, 0}, {300, 0}});
  item->oneTimeOneDrag = true;
  game::DragItem::oneItemDraging = true;
  DragItemMovementTrack::oneItemDraging = false;
  item->DragStart();
  EXPECT_TRUE(item->isPickUp);
  EXPECT_TRUE(DragItemMovementTrack::oneItemDraging);
  item->DragEnd();
  item->DragStart();
  EXPECT_FALSE(item->isPickUp);
  Step();
  EXPECT_FALSE(DragItemMovementTrack::oneItemDraging) << "cleared while nothing is pressed";
  game::DragItem::oneItemDraging = false;
}

}  // namespace
