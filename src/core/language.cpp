/*
 * Works out the game's language and pushes it to the localized items of a scene. Reads go through
 * MyAppLanguage::Get, which goes to the preference store each time, so the store rather than any
 * field is the shared state. A change must be stored first and broadcast second, because the
 * broadcast carries no language and its receivers look the value up themselves. Items apply the
 * language once in Start and again on each broadcast they receive while subscribed. The
 * registrations at the end expose the classes, their fields and some methods by name.
 */
#include "core/language.h"

#include "core/scene_loader.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

// ---- The stored language ----------------------------------------------------------------------

MyAppLanguageType MyAppLanguage::Get() {
  // A stored number is cast without a range check, so a value outside the enum comes back as it
  // is; the localized items ignore it, since they act only on Chinese and English.
  if (HasKey()) {
    myAppLanguageType = static_cast<MyAppLanguageType>(engine::prefs::GetInt(kPrefKey));
    return myAppLanguageType;
  }
  const std::string& system = engine::Application::systemLanguage();
  engine::log::Info("MyLanguage system langu" + system);
  bool chinese =
      system == "ChineseSimplified" || system == "ChineseTraditional" || system == "Chinese";
  // Catches other spellings by their first three letters: "CHINESE" becomes "chi" and counts as
  // Chinese. Names shorter than three letters, even an empty one, are fine for substr at position
  // 0 and end up as English.
  if (!chinese) {
    chinese = engine::text::AsciiLower(system.substr(0, 3)) == "chi";
  }
  myAppLanguageType = chinese ? MyAppLanguageType::Chinese : MyAppLanguageType::English;
  // Storing the detected value makes HasKey true from here on, so a later change of the system
  // language no longer has an effect.
  engine::prefs::SetInt(kPrefKey, static_cast<int>(myAppLanguageType));
  return myAppLanguageType;
}

// Leaves myAppLanguageType as it was; the next Get refreshes it from the store.
void MyAppLanguage::Set(MyAppLanguageType value) {
  engine::prefs::SetInt(kPrefKey, static_cast<int>(value));
}

bool MyAppLanguage::HasKey() const {
  return engine::prefs::HasKey(kPrefKey);
}

// ---- The broadcast ----------------------------------------------------------------------------

MyLanguageEvent MyLanguageEvent::e;

// Overwrites the shared record before sending it, so a handler that triggers another event changes
// the name in that same record.
void MyLanguageEvent::Trigger(const std::string& EventName) {
  e.EventName = EventName;
  engine::events::Broadcast(e);
}

// ---- Localized items --------------------------------------------------------------------------

namespace {
// The language to apply now; Null while the scene is torn down and no service can be made.
MyAppLanguageType CurrentLanguage() {
  engine::Ref<MyAppLanguage> lang = MyAppLanguage::Instance();
  return lang ? lang->Get() : MyAppLanguageType::Null;
}
}  // namespace

// Only subscribes; the first update comes from Start. OnEvent is virtual, so a subclass override
// is the one that gets called.
void MyLocalizationItemBase::OnEnable() {
  token_ = engine::events::Subscribe(*this, &MyLocalizationItemBase::OnEvent);
}

void MyLocalizationItemBase::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void MyLocalizationItemBase::OnEvent(const MyLanguageEvent& e) {
  if (e.EventName == MyLanguageEvent::kUpdateValue) UpdateValue();
  engine::log::Info(" Receive message: " + e.EventName);
}

// Start and the broadcast both enter here. A subclass overrides either this form, as the image and
// object items do, or the typed one it forwards to, as the text item does.
void MyLocalizationItemBase::UpdateValue() {
  UpdateValue(CurrentLanguage());
}

void MyLocalizationTextItem::UpdateValue(MyAppLanguageType type) {
  // Null arrives when no language service is available; the text then stays unchanged.
  if (type != MyAppLanguageType::Chinese && type != MyAppLanguageType::English) return;
  bool chinese = type == MyAppLanguageType::Chinese;
  engine::Ref<engine::Text> text = GetComponent<engine::Text>();
  text->set_text(chinese ? chineseValue : englishValue);
  int size = chinese ? chineseFontSize : englishFontSize;
  // A size of 0 or below, such as the default -1, keeps the font size the text already has.
  if (size > 0) text->fontSize = size;
}

void MyLocalizationImageItem::UpdateValue() {
  MyAppLanguageType type = CurrentLanguage();
  if (type == MyAppLanguageType::Chinese)
    GetComponent<engine::Image>()->set_sprite(chineseImg);
  else if (type == MyAppLanguageType::English)
    GetComponent<engine::Image>()->set_sprite(englishImg);
}

// Takes whatever picture the Image shows at this moment, so it must show the Chinese one when this
// is called.
void MyLocalizationImageItem::GetChineseImage() {
  chineseImg = GetComponent<engine::Image>()->sprite();
}

void MyLocalizationImageItem::GetEnglishImage() {
  englishImg = GetComponent<engine::Image>()->sprite();
}

void MyLocalizationGOItem::UpdateValue() {
  MyAppLanguageType type = CurrentLanguage();
  if (type != MyAppLanguageType::Chinese && type != MyAppLanguageType::English) return;
  bool chinese = type == MyAppLanguageType::Chinese;
  // Exactly one of the two objects is left active; both fields must be set.
  englishGO->SetActive(!chinese);
  chineseGO->SetActive(chinese);
}

// ---- Language button and panel ----------------------------------------------------------------

void MyChangeLanguageButton::Start() {
  engine::Ref<engine::Button> button = GetComponent<engine::Button>();
  if (!button) {
    engine::log::Error("MyChangeLanguageButton: no button on " + name());
    return;
  }
  engine::Ref<MyChangeLanguageButton> self(this);
  button->onClick.AddListener([self] {
    if (self) self->Play();
  });
}

void MyChangeLanguageButton::Play() {
  // The two enums number the languages in opposite order, so they are mapped by name: a plain cast
  // would turn the button's Chinese (0) into the stored English (0).
  MyAppLanguageType stored;
  if (languageType == MyLanguageType::Chinese)
    stored = MyAppLanguageType::Chinese;
  else if (languageType == MyLanguageType::English)
    stored = MyAppLanguageType::English;
  else
    return;
  engine::Ref<MyAppLanguage> lang = MyAppLanguage::Instance();
  if (!lang) return;
  lang->Set(stored);
  // Must follow Set, since the items read the store during the broadcast. The reload comes last.
  MyLanguageEvent::UpdateValue();
  MySceneLoader::ReStart();
}

void MyLanguageSelectPack::Awake() {
  if (view) view->SetActive(false);
}

void MyLanguageSelectPack::Start() {
  engine::Ref<MyLanguageSelectPack> self(this);
  if (showBtn)
    showBtn->onClick.AddListener([self] {
      if (self) self->ShowView();
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (self) self->HideView();
    });
  // The overseas Honor build sets the language from the device's country instead. A scene
  // without an ad manager counts as any other build.
  if (storesLanguage && !storesLanguage()) return;
  engine::Ref<MyAppLanguage> lang = MyAppLanguage::Instance();
  // HasKey has to be asked before Get, because Get itself creates the key. If a localized item
  // started earlier, its Get has already stored the detected language and nothing more is needed
  // here.
  if (!lang || lang->HasKey()) return;
  lang->Set(lang->Get() == MyAppLanguageType::Chinese ? MyAppLanguageType::Chinese
                                                      : MyAppLanguageType::English);
  MyLanguageEvent::UpdateValue();
}

void MyLanguageSelectPack::ShowView() {
  if (view) view->SetActive(true);
  isShowing = true;
  lastClick = static_cast<float>(engine::Time::time());
}

void MyLanguageSelectPack::HideView() {
  if (view) view->SetActive(false);
  isShowing = false;
  lastClick = static_cast<float>(engine::Time::time());
}

#ifdef GAME_DEBUG_SHORTCUTS
void MyLanguageSelectPack::Update() {
  // Hidden shortcut: a five-second hold on the open panel opens the house interstitial in the
  // Honor builds.
  if (!isShowing) return;
  // Lifting all fingers restarts the count, so only an unbroken touch adds up: at 0.5 seconds a
  // frame, the tenth frame reaches 5.
  if (engine::Input::touchCount() == 0) {
    touchTime = 0;
    return;
  }
  engine::log::Info("MyLanguageSelectPack touchTime " + std::to_string(touchTime));
  touchTime += static_cast<float>(engine::Time::deltaTime());
  if (touchTime < 5) return;
  touchTime = 0;
  // The house interstitial is not in the app yet: nothing to show.
}
#endif

// ---- Registration -----------------------------------------------------------------------------

namespace {
using Plain = void (MyLocalizationItemBase::*)();

// These constants exist for what their initializers do. They run from top to bottom within this
// file, so the item base is registered before the items that name it as their base.
const auto kRegMyAppLanguage = engine::Register<MyAppLanguage, engine::Behaviour>("MyAppLanguage")
                                   .Field("myAppLanguageType", &MyAppLanguage::myAppLanguageType)
                                   .Field("key", &MyAppLanguage::key);

// UpdateValue is overloaded, so the cast selects the form without a parameter. It is virtual, so
// calling it through this pointer on a derived item runs that item's override.
const auto kRegItemBase =
    engine::Register<MyLocalizationItemBase, engine::Behaviour>("MyLocalizationItemBase")
        .Method("UpdateValue", static_cast<Plain>(&MyLocalizationItemBase::UpdateValue));

const auto kRegTextItem =
    engine::Register<MyLocalizationTextItem, MyLocalizationItemBase>("MyLocalizationTextItem")
        .Field("englishValue", &MyLocalizationTextItem::englishValue)
        .Field("englishFontSize", &MyLocalizationTextItem::englishFontSize)
        .Field("chineseValue", &MyLocalizationTextItem::chineseValue)
        .Field("chineseFontSize", &MyLocalizationTextItem::chineseFontSize);

const auto kRegImageItem =
    engine::Register<MyLocalizationImageItem, MyLocalizationItemBase>("MyLocalizationImageItem")
        .Field("englishImg", &MyLocalizationImageItem::englishImg)
        .Field("chineseImg", &MyLocalizationImageItem::chineseImg)
        .Method("GetChineseImage", &MyLocalizationImageItem::GetChineseImage)
        .Method("GetEnglishImage", &MyLocalizationImageItem::GetEnglishImage);

const auto kRegGOItem =
    engine::Register<MyLocalizationGOItem, MyLocalizationItemBase>("MyLocalizationGOItem")
        .Field("englishGO", &MyLocalizationGOItem::englishGO)
        .Field("chineseGO", &MyLocalizationGOItem::chineseGO);

const auto kRegLanguageButton =
    engine::Register<MyChangeLanguageButton, engine::Behaviour>("MyChangeLanguageButton")
        .Field("languageType", &MyChangeLanguageButton::languageType)
        .Method("Play", &MyChangeLanguageButton::Play);

// storesLanguage is not listed: it is a static hook shared by all panels and set from code, not
// data of one panel.
const auto kRegSelectPack =
    engine::Register<MyLanguageSelectPack, engine::Behaviour>("MyLanguageSelectPack")
        .Field("view", &MyLanguageSelectPack::view)
        .Field("blackBG", &MyLanguageSelectPack::blackBG)
        .Field("showBtn", &MyLanguageSelectPack::showBtn)
        .Field("closeBtn", &MyLanguageSelectPack::closeBtn)
        .Field("isShowing", &MyLanguageSelectPack::isShowing)
        .Field("touchTime", &MyLanguageSelectPack::touchTime)
        .Field("lastClick", &MyLanguageSelectPack::lastClick)
        .Method("ShowView", &MyLanguageSelectPack::ShowView)
        .Method("HideView", &MyLanguageSelectPack::HideView);
}  // namespace

}  // namespace game
