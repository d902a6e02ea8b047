// The privacy consent gate and the policy views. On first start the gate nearly stops game time
// behind a consent dialog until the user agrees (the choice is stored) or declines (the app
// quits), then hands over to the ad manager. The two text views show the policy fetched from the
// maker's services, cleaned of markup; two small buttons open them or the label's web page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/routine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

namespace promotion {
// Removes every run from an `open` character through the first `close` character at or after
// it, at most 100000 runs, in one pass. An `open` that no `close` follows is kept with the rest
// of the text.
std::string StripRuns(std::string_view text, char open, char close);
// The same by repeated search and removal from the start of the text, as the cleaning was first
// described; kept as the reference that the one-pass form is measured and tested against.
std::string StripRunsStepwise(std::string text, char open, char close);
// The domestic cleaning: one line per piece between "<br>", "<br/>" and "</p>", spaces and
// "&nbsp;" as no-break spaces, tags removed, each line followed by "\n".
std::string CleanDomesticPolicy(std::string_view html);
// The overseas cleaning: "</p>", "<p>", "&nbsp;" and "&emsp;" dropped, then tags and entities.
std::string CleanOverseasPolicy(std::string_view html);
// The most of a cleaned policy text that is shown: the text is laid out whole in the frame that
// opens the dialog, so a longer one would hold that frame.
inline constexpr std::size_t kMaxPolicyTextBytes = 256 * 1024;
// The text cut after at most kMaxPolicyTextBytes, at a character boundary, with a warning when
// anything was dropped.
std::string CapPolicyText(std::string text);
}  // namespace promotion

class PrivacyPolicyView : public engine::Behaviour {
 public:
  static inline const std::string kConsentKey = "Privacy consent";
  static constexpr double kHoldTimeScale = 0.0001;

  engine::Ref<engine::Button> comitBtn;
  engine::Ref<engine::Button> cancelBtn;
  engine::Ref<engine::Button> linkBtn;
  bool isUsePrivacyPolicy = true;
  std::string PrivacyConsentKey = kConsentKey;
  engine::Ref<engine::GameObject> privacyPolicyGO;
  engine::Ref<engine::GameObject> content;

  void Show();
  void Next();
  void Hide();
  void ClearSave();

 protected:
  void Start() override;
};

class YinSiZhengCe_GuoNeiView : public Singleton<YinSiZhengCe_GuoNeiView> {
 public:
  engine::Ref<engine::GameObject> displayView;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Text> txt;
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::GameObject> waitImage;
  engine::Ref<engine::Button> showBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::RectTransform> root;
  engine::Ref<engine::RectTransform> scrollView;
  bool isHorizontal = false;
  engine::Event<> finEvent;

  void Show();
  void GetData();
  void ShowItem(const std::string& dataStr);
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  engine::Routine Fetch();
};

class YinSiZhengCeView : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Text> txt;
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::GameObject> waitImage;
  engine::Ref<engine::Button> showBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::RectTransform> root;
  engine::Ref<engine::RectTransform> scrollView;
  bool isHorizontal = false;

  void Show();
  void GetData();
  void ShowItem(const std::string& jsonValue);

 protected:
  void Start() override;

 private:
  engine::Routine Fetch();
};

class YinSiViewOpenBtn : public engine::Behaviour {
 public:
  engine::Event<> finEvent;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

class PrivacyPolicyBtn : public engine::Behaviour {
 public:
  // The privacy page of the build's label; "" for the label all.
  static std::string PageAddress();

 protected:
  void Start() override;
};

}  // namespace game
