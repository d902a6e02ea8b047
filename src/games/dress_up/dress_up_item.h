// The small parts a dress-up scene is built from: the tag that names a dress type and an item on
// every category button, item button and worn piece; the worn piece with its picture holder; the
// category and item buttons; the change event; the exclusion rule; and the tool jump. Every
// decision about what the model wears is the dress-up system's, found through `modelManager`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/texture.h"
#include "platform/ui_events.h"

namespace game {

class DressUpSystemBase;

enum class DressUpLayer { Class1 = 0, Class2 = 1, Entity = 2 };

class DressUpDataItem : public engine::Behaviour {
 public:
  static inline const std::string kClearItem = "clear";
  static inline const std::string kDataErrorLog = "Data Error:";

  DressUpLayer dressUpLayer = DressUpLayer::Class1;
  std::string typeName;
  std::string itemName;

  // The clear item of its type: "clear" in any letter case.
  bool isClearItem() const;

  // "{" + type + "|" + item + "}".
  std::string ToJsonData() const;
  // Takes the first record of the text; a text without the three marks in the order "{", "|",
  // "}" is logged and leaves the tag as it was.
  void FromJsonData(const std::string& jsonValue);
  // The names of the first record of `text`; false (logged) for a malformed one, leaving both
  // names untouched.
  static bool ParseRecord(const std::string& text, std::string& type, std::string& item);
};

// (type name, item name) of the item just put on; data files wire it like any engine event.
class DressUpChangeEvent : public engine::Event<std::string, std::string> {
 public:
  using EngineEventBase = engine::Event<std::string, std::string>;
  static constexpr const char* kTypeName = "DressUpChangeEvent";
};

// One exclusion rule: the types of one list are not shown together with those of the other.
struct MutuallyExclusiveDressUpItem {
  using EngineRecord = void;
  std::vector<std::string> type1List;
  std::vector<std::string> type2List;

  bool Contain(const std::string& typeName) const;
  void GetList(const std::string& typeName, std::vector<std::string>& sameList,
               std::vector<std::string>& difList) const;
};

// Keeps a piece's picture while the piece is hidden.
class ImageDisplay : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> sprite;
  engine::Ref<engine::Image> image;

  void Show();
  void Hide();
  void EditorInit();

 private:
  void FindImage();
};

// A piece the model wears.
class DressUpEntityCtrl : public engine::Behaviour {
 public:
  static inline const std::string kShowParticle = "ShowParticle";
  static inline const std::string kTypeName = "DressUpEntityCtrl";

  engine::Ref<engine::GameObject> modelManager;
  bool isPoint = false;
  engine::Ref<engine::Transform> point1;
  engine::Ref<engine::Transform> point2;
  bool isSmall = false;

  bool isImageChange() const;

  // Links a reveal canvas's finish to ShowParticle.
  void Init();
  void ShowParticle();
  void Show(bool value);
  void ShowTest() { Show(true); }
  void HideTest() { Show(false); }
  // Takes the piece off when its type is cleared; the type's clear piece is shown instead.
  void Clear();
  void ShowImmediate();
  bool IsShowing() const;

 protected:
  void Start() override;
};

// A category button: chooses its category on touch-down (and on a swipe across its list).
class DressUpClass1BtnClick : public engine::Behaviour {
 public:
  static inline const std::string kInitInvoke = "InitInvoke";
  static constexpr double kInitDelay = 0.1;
  static constexpr float kMenuX = 105;
  static constexpr double kMenuMoveTime = 0.5;

  engine::Ref<engine::GameObject> modelManager;
  bool isMove = false;

  void InitInvoke();
  void Click();

 protected:
  void Awake() override;
  void Start() override;
};

// The item button: puts its item on the model held by `modelManager`, or clears its type.
class DressUpClass2BtnClick : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "DressUpClass2BtnClick";
  static constexpr double kLimitInterval = 0.1;

  engine::Ref<engine::GameObject> modelManager;

  // At most once per 0.1 s for all item buttons of the scene; no lock test of any kind, so the
  // lock cards can try a locked item on through it.
  void Click();
  // Whether `index` is `name` + "_" + `num`.
  static bool Comparative(const std::string& name, int num, const std::string& index);
  void Comparative() {}

 protected:
  void Awake() override;
};

// A tool whose picture jumps once when it is used.
class DressUpUseToolAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> item;

  void Play();
};

}  // namespace game
