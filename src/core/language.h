// English and Chinese. The chosen language is one integer in the preference store, read and
// written through the scene service MyAppLanguage; on first use it comes from the device's
// system language. Localized texts, pictures and objects apply it when they start and again on
// every language broadcast (MyLanguageEvent "UpdateValue"); language buttons store a new
// language, broadcast it and reload the scene.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "platform/event_bus.h"
#include "platform/graphics.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"

namespace game {

// The stored language.
enum class MyAppLanguageType : std::int32_t { Null = -1, English = 0, Chinese = 1 };
// The choice a language button offers; numbered differently from the stored language.
enum class MyLanguageType : std::int32_t { Chinese = 0, English = 1 };

class MyAppLanguage : public Singleton<MyAppLanguage> {
 public:
  static inline const std::string kPrefKey = "MyAppLanguage";

  MyAppLanguageType myAppLanguageType = MyAppLanguageType::Null;
  std::string key = kPrefKey;  // kept for scenes that set it; the store always uses kPrefKey

  // The stored language; with none stored, the system language, which is stored then.
  MyAppLanguageType Get();
  // Stores the language; no broadcast.
  void Set(MyAppLanguageType value);
  bool IsChinese() { return Get() == MyAppLanguageType::Chinese; }
  bool HasKey() const;
};

class MyLanguageEvent {
 public:
  static inline const std::string kUpdateValue = "UpdateValue";
  std::string EventName;

  MyLanguageEvent() = default;
  explicit MyLanguageEvent(std::string newEventName) : EventName(std::move(newEventName)) {}

  // The one record every broadcast reuses.
  static MyLanguageEvent e;
  static void Trigger(const std::string& EventName);
  // The language broadcast; callers store the new language first.
  static void UpdateValue() { Trigger(kUpdateValue); }
};

// Base of the localized items: applies the language when it starts and on each broadcast that
// reaches it while enabled.
class MyLocalizationItemBase : public engine::Behaviour {
 public:
  virtual void OnEvent(const MyLanguageEvent& e);
  virtual void UpdateValue();
  virtual void UpdateValue(MyAppLanguageType myAppLanguageType) { (void)myAppLanguageType; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { UpdateValue(); }

 private:
  engine::EventBus::Token token_ = 0;
};

class MyLocalizationTextItem : public MyLocalizationItemBase {
 public:
  std::string englishValue;
  int englishFontSize = -1;
  std::string chineseValue;
  int chineseFontSize = -1;

  using MyLocalizationItemBase::UpdateValue;
  void UpdateValue(MyAppLanguageType myAppLanguageType) override;
};

class MyLocalizationImageItem : public MyLocalizationItemBase {
 public:
  std::shared_ptr<engine::Sprite> englishImg;
  std::shared_ptr<engine::Sprite> chineseImg;

  using MyLocalizationItemBase::UpdateValue;
  void UpdateValue() override;
  // Tools for filling the fields while a scene is made.
  void GetChineseImage();
  void GetEnglishImage();
};

class MyLocalizationGOItem : public MyLocalizationItemBase {
 public:
  engine::Ref<engine::GameObject> englishGO;
  engine::Ref<engine::GameObject> chineseGO;

  using MyLocalizationItemBase::UpdateValue;
  void UpdateValue() override;
};

class MyChangeLanguageButton : public engine::Behaviour {
 public:
  MyLanguageType languageType = MyLanguageType::Chinese;
  // Stores the button's language, broadcasts it and reloads the active scene.
  void Play();

 protected:
  void Start() override;
};

// The language panel: opened and closed by its buttons.
class MyLanguageSelectPack : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> view;
  engine::Ref<engine::Transform> blackBG;
  engine::Ref<engine::Button> showBtn;
  engine::Ref<engine::Button> closeBtn;
  bool isShowing = false;
  float touchTime = 0;
  float lastClick = std::numeric_limits<float>::lowest();
  // Whether the panel detects and stores the language when it starts; the build's ad settings
  // decide, and the ad subsystem sets it when it registers. Unset, it does.
  static inline bool (*storesLanguage)() = nullptr;

  void ShowView();
  void HideView();

 protected:
  void Awake() override;
  void Start() override;
#ifdef GAME_DEBUG_SHORTCUTS
  void Update() override;
#endif
};

}  // namespace game
