// Components used beside the game flow: a few that work when placed in a scene (pointer
// pass-through, a position reset, a camera follow, a target marker), tools that rework a scene's
// objects while it is being built (their operations are called by name from the authoring tools),
// test components for the event bus, the microphone and touch input, and empty or unfinished
// holders that scenes may carry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "platform/ui_part.h"
#include "platform/ui_widgets.h"

namespace game {

class BGSoundPlay;

// ---- Run-time components ----

// Lets every touch through its UI element (and what lies below it) to whatever is beneath.
class IgnorePoint : public engine::Behaviour, public engine::UIPart {
 public:
  Kind uiKind() const override { return Kind::Blocker; }

 protected:
  void OnEnable() override { engine::MarkSceneChanged(); }
  void OnDisable() override { engine::MarkSceneChanged(); }
};

// Puts its object at its parent's origin when created.
class AwakeStartPos : public engine::Behaviour {
 protected:
  void Awake() override;
};

// A camera that follows a target in x and y, keeping its own depth.
class SWSimpleCameraFollow : public engine::Behaviour {
 public:
  static constexpr double kResumeDelay = 0.1;

  engine::Ref<engine::Transform> target;
  engine::Vec3 startPos{};
  engine::Vec3 targetPos{};
  bool animMove = true;
  engine::Tween tweener;
  bool isPlaying = true;

  // Jumps to the new target and follows it again shortly after.
  void ChangeTarget(const engine::Ref<engine::Transform>& targetNew);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 PointOf(const engine::Transform& t) const;
};

// A target marker.
class TargetPos : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultName = "targetPos";

  bool Auto2Root = false;
  float radius = 0.2f;
  bool alwaysDisplay = false;

  static engine::Ref<engine::GameObject> CreateTargetPosGO();
  static engine::Ref<engine::Transform> CreateNewTran(const std::string& name,
                                                      const engine::Ref<engine::Transform>& parent);

 protected:
  void Awake() override;
};

// Hides its object at run time when it only serves the authors.
class MyEditorScriptCtrl : public engine::Behaviour {
 public:
  bool isPlayOnEditor = true;
  engine::Event<> finEvent;

  void Play() {}
  void Finish();

 protected:
  void Awake() override;
};

// A reload button's target.
class Test : public engine::Behaviour {
 public:
  void Restart();
};

// ---- Scene-building tools ----

class Renamer : public engine::Behaviour {
 public:
  bool toAppend = false;
  std::string fromName;
  std::string toRename;
  std::string toName;
  engine::Ref<engine::Transform> parent;

  // Renames matching children and, below each renamed child, its matching descendants.
  void Rename();
  // Renames matching direct children to fromName + "_" + a running count.
  void Rename0();

 private:
  bool Renamed(engine::Transform& t);
};

// Makes every scale of a rect-transform tree 1 while keeping what is shown.
class ChangeScaleScript : public engine::Behaviour {
 public:
  static constexpr const char* kTempName = "tempGO";

  engine::Ref<engine::RectTransform> rootTran;
  engine::Ref<engine::RectTransform> tempTran;

  void ChangeScale();
  // The older form: carries the product of scales down, resetting each to 1 and sizing by it.
  void ChangeScale2(const engine::Ref<engine::RectTransform>& tran, engine::Vec3 parentScale);
  // The own image at its picture's size, the root scaled so that it shows as large as before.
  void ScaleCallBack();

 private:
  void Flatten(engine::RectTransform& t);
};

class Image2SpriteRenderer : public engine::Behaviour {
 public:
  // Every active UI image below becomes a sprite renderer with the same picture.
  void Exec();
  // Would strip the rect transforms below; this engine keeps an object's transform kind.
  void Exec2();
};

// Assigns pictures by sibling index.
class SetTuPian : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  // Hands each picture grid below `root`, hidden ones too, the picture `pictureAt` gives for the
  // grid's sibling index, where it gives one; the grids' subsystem sets it when it registers.
  static inline void (*givePictureGrids)(
      engine::GameObject& root,
      const std::function<std::shared_ptr<engine::Sprite>(int siblingIndex)>& pictureAt) = nullptr;

  void Init();
  void SetTuPian_();
  void SetTuPian_2();
  void SetTuPian_3();

 private:
  std::shared_ptr<engine::Sprite> SpriteAt(int index) const;
};

class AddParent : public engine::Behaviour {
 public:
  int num = 0;
  std::vector<engine::Ref<engine::Transform>> tran;

  void Init();
};

// ---- Test components ----

// The event bus's general event: a name and nothing else.
struct TextEvent {
  std::string EventName;
};

class SendTest : public engine::Behaviour {
 public:
  static constexpr const char* kSendLog = " Send message";
  static constexpr const char* kMessage = "Test message！";

 protected:
  void Start() override;
};

class ReceiveTest : public engine::Behaviour {
 public:
  static constexpr const char* kReceiveLog = " Receive message: ";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnText(const TextEvent& e);
  std::uint64_t token_ = 0;
};

// Records from the first microphone and plays the recording back.
class UseMicrophone : public engine::Behaviour {
 public:
  static constexpr const char* kNoMicrophone = "设备没有麦克风";
  static constexpr const char* kHasMicrophone = "设备有麦克风:";
  static constexpr int kRecordSeconds = 10;
  static constexpr int kFrequency = 44100;
  // Samples read for the loudness, ending at the recording position.
  static constexpr int kWindow = 128;
  static constexpr float kQuiet = 0.01f;

  engine::Ref<engine::AudioSource> aud;
  engine::Ref<engine::Text> txt;
  engine::Ref<engine::Button> Startbtn;
  engine::Ref<engine::Button> Endbtn;
  engine::Ref<engine::Button> Playbtn;
  bool isHaveMicrophone = false;
  std::vector<std::string> devices;
  std::string device;
  engine::Ref<BGSoundPlay> bGSoundPlay;
  float maxVolume = 0;
  engine::Ref<engine::Text> soundPowerTxt;

  void StartRecord();
  void EndRecord();
  void PlayRecord();
  // The loudest sample (by magnitude) of the last window of the recording.
  float GetMaxVolume();

 protected:
  void Start() override;
};

// A button that follows the held pointer inside a box.
class TestTouchBtn : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> displayBtn;
  engine::Ref<engine::Transform> topLeft;
  engine::Ref<engine::Transform> bottomRight;
  engine::Vec3 lastLocalPos{};
  float value = 0;
  engine::Event<> finEvent;

  void Finish();
  void Play() {}

 protected:
  void Start() override;
  void Update() override;
};

class TestLine : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  engine::Ref<engine::Image> image;
  engine::Event<> finEvent;

  void Finish();
};

class NvDisplay : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> displayArray;
  engine::Event<> finEvent;

  void Play() {}
  void Finish();

 protected:
  void Start() override;
};

// ---- Empty and unfinished holders ----

class EditorMarkPos : public engine::Behaviour {};
class NewBehaviourScript : public engine::Behaviour {};
class Test_ : public engine::Behaviour {};

class AnimArrayPlay : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> array;
  float times = 0;
  int index = 0;

  void Play() {}
};

// A list of pictures set per object in the scene.
class Sprite_ : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

class DelayFun {};
class TextureEditor {};

// An unfinished configuration reader: nothing fills the table it would read.
class TxtHandle : public engine::Behaviour {
 public:
  static inline std::vector<std::string> configAry;

  std::string txtName = "configuration.txt";

  // Reads the streaming-assets file line by line and keeps nothing.
  void IOLoadTxtFile(const std::string& filePath);
  // The entry after the one that, trimmed, equals `str`; "" when there is none.
  static std::string TxtReadStr(const std::string& str);
};

class MyLayerMask {
 public:
  // The bit of the one named layer; 0 (logged) for a name that names no layer.
  static int Get(const std::string& layerName);
};

}  // namespace game
