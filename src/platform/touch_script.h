// Touch scripts: touches and keys played into the input frame by frame, so that a headless run
// (kidsgame --input FILE) or a test can play the game end to end. The same files serve both, so
// a test's play can be replayed by the runner and looked at with its captures.
//
// A script is a JSON file holding one object with a list of steps, played in order:
//
//   {"steps": [
//     {"do": "tap", "at": 2, "point": "PrivacyPolicy/content/Panel/AgreeBtn"},
//     {"do": "wait_scene", "scene": "Map", "timeout": 20},
//     {"do": "drag", "after": 1, "from": [300, 540], "to": "Canvas/Basket", "seconds": 0.5},
//     {"do": "key", "after": 0.5, "key": "back"}
//   ]}
//
// When a step plays:
//   "at": T      seconds of real time from the start of the play (the runner starts it with the
//                run); a step whose time has passed when its turn comes plays at once.
//   "after": T   seconds after the previous step ended (the default is "after": 0: the next
//                frame). A step has at most one of the two, and begins at the earliest in the
//                frame after the previous step ended.
// Points: [x, y] in screen pixels of the run's screen, (0, 0) at the lower-left corner, or a
// string naming an active object ("Canvas/StartBtn", a name or a path from a root, as Find takes
// it); the point is then the centre of the object's rectangle on the screen (or of its position
// seen by the main camera when it has no rectangle), taken when the step plays. A step whose
// object is not there yet waits for it, up to its "timeout".
// A script touches only what a child could: the object a tap, press or hold names, and the start
// and the end of a drag when they name objects, must be reachable (see WhyUnreachable) at their
// points. A step waits until they are, up to its "timeout", and then fails naming what lay there
// instead. Screen-pixel points and moves are played as they are.
// Steps ("finger" is a whole number, default 0; seconds and time-outs are at least 0):
//   tap         "point"; the finger goes down for one frame and up in the next.
//   press       "point"; the finger goes down and stays down.
//   move        "point"; a finger that is down jumps there.
//   release     lifts a finger that is down.
//   drag        "from", "to", "seconds": down at "from", then one move every frame along the
//               straight line, reaching "to" "seconds" after the press, and up in the next frame.
//   hold        "point", "seconds": down, and up "seconds" after the press.
//   key         "key": "back" (the system back key, Escape), a letter "a".."z" (either case) or
//               a digit "0".."9"; down for one frame and up in the next.
//   wait_scene  "scene": ends in the frame in which that scene is the active one.
// "timeout" (seconds, default 10) bounds the wait of wait_scene and of a step naming an object;
// a wait that runs out is an error at that step and ends the play.
//
// A script is checked whole before it plays: a step of an unknown kind, a field it does not take,
// a value of the wrong kind, a negative time, an "at" before the previous step can begin, a
// finger moved or released that is not down, pressed while down or a sixth finger down, is
// refused with one error naming the step and the field. While it plays, each step writes a line
// "[  t.ttt s] input: step N: ..." to the log as it acts (unless the trace is off).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/json.h"
#include "platform/math.h"

namespace engine {

// The screen point over the centre of an object's rectangle (through its canvas's event camera),
// or over its position through the main camera when it has no rectangle; none when it has no
// rectangle and there is no main camera.
std::optional<Vec2> ScreenCentreOf(const GameObject& go);

// Alpha under which an object counts as not shown: a child does not see a button at a quarter
// of its colour.
inline constexpr float kShownAlpha = 0.25f;

// Why a child would not see `go` as something to touch now; empty when it would. The view it
// lies in must be shown: the canvas groups above it (the game fades views through them) leave at
// least kShownAlpha. An object that takes touches itself (an active raycast target of its own) is
// then shown whatever its own look: the scenes use see-through ones on purpose, an invisible
// button over the art it stands for, a tap-anywhere cover over a dialogue, a drag handle faded
// out over the pieces it moves. So is a drop target (`drop`), a place found by where the dragged
// item lands (a see-through zone, a slot shown once filled). Any other object must draw, itself
// or through an active object below it, with at least kShownAlpha (colour alpha times groups).
std::string WhyNotShown(const GameObject& go, bool drop = false);

// Why a child could not touch `go` at the screen point `at` now; empty when one could. A child
// can when the object is active, the point lies on the screen, the object is shown (WhyNotShown)
// and the touch reaches it:
// - an object with a rectangle: the UI hit test's front hit there is the object or one below it;
// - an object seen through the main camera (no rectangle): pointer events never reach it, its
//   code reads the touch's world point. So no UI raycast target that stands in front of it may
//   take the point, and when it or an object below it has a 2D collider, the point's world
//   position must lie in one of those colliders (that is how such objects are found).
// A drop target (`drop`) is found by where the dragged item lands, not by the hit test, so it
// need not take touches itself: it is enough that no raycast target shown (at kShownAlpha) in
// front of it takes the point. What of the dragged item (`carried`) lies there is looked through.
std::string WhyUnreachable(const GameObject& go, Vec2 at, bool drop = false,
                           const GameObject* carried = nullptr);

// The object's path from its root ("Canvas/Panel/Btn").
std::string PathOf(const GameObject& go);

struct ScriptPoint {
  Vec2 pixels;         // when `object` is empty
  std::string object;  // a name or path for Find
};

struct ScriptStep {
  enum class Kind { Tap, Press, Move, Release, Drag, Hold, Key, WaitScene };
  Kind kind = Kind::Tap;
  int number = 0;            // 1-based, as messages name it
  std::optional<double> at;  // else `after`
  double after = 0;
  int finger = 0;
  ScriptPoint point;  // tap, press, move, hold; a drag's start
  ScriptPoint to;     // a drag's end
  double seconds = 0;
  KeyCode key = KeyCode::None;
  std::string keyName;
  std::string scene;
  double timeout = 10;
};

class TouchScript {
 public:
  static constexpr const char* kWhat = "touch script";

  // Reads and checks a script file; nullopt, with one error line naming the file (and the step
  // and field), when it is refused.
  static std::optional<TouchScript> Load(const std::filesystem::path& file);
  // Checks a parsed script; `origin` starts the error line.
  static std::optional<TouchScript> FromJson(const Json& doc, std::string_view origin,
                                             std::string name);

  const std::string& name() const { return name_; }
  const std::vector<ScriptStep>& steps() const { return steps_; }

 private:
  std::string name_;
  std::vector<ScriptStep> steps_;
};

// Plays one script into the input. It hooks into the frame before the input is latched, so what
// a step does is seen in the same frame, as when a test sets the input before stepping.
class TouchScriptPlayer : public Module {
 public:
  int Order() const override { return -200; }
  void OnInput() override;

  // Starts playing from the next frame; times count from now. `trace` writes a log line for each
  // step as it plays.
  void Play(TouchScript script, bool trace = true);
  void Stop();

  bool playing() const { return state_ == State::Playing; }
  bool finished() const { return state_ == State::Finished; }
  bool failed() const { return state_ == State::Failed; }
  // The step under way or due next (1-based); 0 when not playing.
  int currentStep() const;
  // Seconds since the play began.
  double elapsed() const;

 private:
  enum class State { Idle, Playing, Finished, Failed };
  enum class Found { Yes, NotYet, NoPoint, Unreachable };
  // The point of `p`; with `check`, only once its object is reachable there (`why` says what
  // stands in the way). A `drop` target is reached by the item `carried` onto it.
  Found Resolve(const ScriptPoint& p, Vec2& out, bool check, bool drop, const GameObject* carried,
                std::string& why) const;
  // Advances the step under way; true when it ended this frame.
  bool Advance(const ScriptStep& s, double now);
  void Fail(const ScriptStep& s, const std::string& why);
  void Trace(const std::string& text, double now) const;

  TouchScript script_;
  bool trace_ = true;
  State state_ = State::Idle;
  double start_ = 0;
  std::size_t next_ = 0;  // the step under way or due
  bool underWay_ = false;
  int phase_ = 0;
  double began_ = 0;    // when the step under way first acted (or began to wait)
  double lastEnd_ = 0;  // when the previous step ended
  Vec2 from_, to_;
};

}  // namespace engine
