/*
 * Holds the game until privacy consent is given and shows the policy texts. PrivacyPolicyView
 * slows time in Start, and its Next, reached by a stored consent or by the button, releases the
 * game and the work that waited for consent. The two text views each run a Fetch routine whose
 * reply goes through ShowItem: it is cleaned of markup, capped in size and handed to the shared
 * ShowPolicyText, which fits the scroll content after a short delay. The small buttons open the
 * domestic view or the label's web page.
 */
#include "ads/privacy.h"

#include <array>

#include "ads/ad_manager.h"
#include "ads/build_settings.h"
#include "ads/start_canvas_hosts.h"
#include "ads/web_services.h"
#include "core/delay_call.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/web.h"
#include "presentation/view_item_display.h"

namespace game {

namespace promotion {

namespace {
// Upper bound on the runs one strip call removes, so both strip loops end after at most 100000
// rounds.
constexpr int kMaxRuns = 100000;
// The no-break space U+00A0 in UTF-8. It takes two bytes, so text grows where it replaces a plain
// space: "a b" goes from 3 bytes to 4.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// One pass from left to right; inserted text is not searched again, so "aaa" with "aa" replaced by
// "b" gives "ba". The searched text must not be empty: it would be found at every position without
// moving i on, and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (true) {
    std::size_t at = text.find(from, i);
    if (at == std::string_view::npos) break;
    out.append(text.substr(i, at - i));
    out.append(to);
    i = at + from.size();
  }
  out.append(text.substr(i));
  return out;
}
}  // namespace

// Drops each run from an opening character to the next closing one, both included, and keeps the
// rest: "a<b>c<d" becomes "ac<d", because an opening without a closing ends the search and the
// tail is copied as it is. Runs do not nest: "<a<b>c>" leaves "c>".
std::string StripRuns(std::string_view text, char open, char close) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  for (int runs = 0; runs < kMaxRuns; ++runs) {
    std::size_t start = text.find(open, i);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(close, start);
    if (end == std::string_view::npos) break;
    out.append(text.substr(i, start - i));
    i = end + 1;
  }
  out.append(text.substr(i));
  return out;
}

// Gives the same result as StripRuns but erases in place. Searching from the front each time finds
// the same runs, since no opening character is left before the one just erased. Each erase shifts
// the tail, which costs more on long texts. Counter values -1 to 99998 make 100000 rounds, the
// same bound.
std::string StripRunsStepwise(std::string text, char open, char close) {
  // The counter starts at -1 and the repetition ends once it exceeds 99998.
  for (int counter = -1; counter <= kMaxRuns - 2;) {
    std::size_t start = text.find(open);
    if (start == std::string::npos) break;
    std::size_t end = text.find(close, start);
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
    ++counter;
  }
  return text;
}

// Cuts the HTML at the break tags and turns each piece that is not empty into one line. "<p>a
// b</p><br>c" gives the lines "a b" and "c", the space now a no-break one; nothing stands between
// "</p>" and "<br>", so no line comes from there. A piece made of tags alone, such as the "<p>" in
// "<p></p>", does leave a blank line.
std::string CleanDomesticPolicy(std::string_view html) {
  static constexpr std::array<std::string_view, 3> kBreaks = {"<br>", "<br/>", "</p>"};
  std::string out;
  std::size_t pieceStart = 0;
  auto takePiece = [&](std::size_t end) {
    if (end > pieceStart) {
      // Spaces inside tags are replaced too, which leaves no trace because the tags are stripped
      // afterwards.
      std::string piece = ReplaceAll(html.substr(pieceStart, end - pieceStart), " ", kNoBreakSpace);
      piece = ReplaceAll(piece, "&nbsp;", kNoBreakSpace);
      out += StripRuns(piece, '<', '>');
      out += "\n";
    }
  };
  std::size_t i = 0;
  while (i < html.size()) {
    std::size_t matched = 0;
    // None of the three tags is the beginning of another, so their order in kBreaks does not
    // affect the match.
    if (html[i] == '<')
      for (std::string_view b : kBreaks)
        if (html.substr(i, b.size()) == b) {
          matched = b.size();
          break;
        }
    if (matched == 0) {
      ++i;
      continue;
    }
    takePiece(i);
    i += matched;
    pieceStart = i;
  }
  // The text after the last break has no tag to close it, so it is taken here; an empty tail adds
  // nothing.
  takePiece(html.size());
  return out;
}

// Unlike the domestic cleaning, this adds no line breaks and drops the space entities instead of
// converting them: "<p>a&lt;b&nbsp;c</p>" becomes "abc". Tags go before entities, so an entity
// inside a tag's attribute disappears with its tag.
std::string CleanOverseasPolicy(std::string_view html) {
  std::string text(html);
  for (std::string_view drop : {"</p>", "<p>", "&nbsp;", "&emsp;"})
    text = ReplaceAll(text, drop, "");
  return StripRuns(StripRuns(text, '<', '>'), '&', ';');
}

// Applied to the cleaned text, so markup does not count towards the limit. A text of exactly the
// limit passes unchanged.
std::string CapPolicyText(std::string text) {
  if (text.size() <= kMaxPolicyTextBytes) return text;
  // The cut is moved to a character boundary, because a cut at a fixed byte could split a
  // multi-byte UTF-8 character.
  const std::size_t keep = engine::text::CharacterBoundary(text, kMaxPolicyTextBytes);
  engine::log::Warning("privacy text of " + std::to_string(text.size()) + " bytes cut to " +
                       std::to_string(keep) + " bytes");
  text.resize(keep);
  return text;
}

}  // namespace promotion

namespace {

// Unwired buttons are skipped, so a scene may leave any of them out.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Sizing for a landscape screen, then the text; the content follows the text's height once it
// has grown.
void ShowPolicyText(engine::Behaviour& view, const engine::Ref<engine::Text>& txt,
                    const engine::Ref<engine::RectTransform>& root,
                    const engine::Ref<engine::RectTransform>& scrollView,
                    const engine::Ref<engine::RectTransform>& content,
                    const engine::Ref<engine::Scrollbar>& scrollbar, bool isHorizontal,
                    const std::string& text, double delay) {
  if (isHorizontal && root) {
    // The scroll view and the text get the same share of the root's width: a root 1000 wide gives
    // about 662. The scroll view keeps its height, and the text starts at 100.
    const float width = root->rect().width * 0.6623681f;
    if (scrollView) {
      scrollView->set_sizeDelta({width, scrollView->sizeDelta().y});
      engine::log::Info("scrollView:(" + std::to_string(width) + ", " +
                        std::to_string(scrollView->sizeDelta().y) + ")");
    }
    if (txt)
      if (auto rect = engine::Ref<engine::Transform>(&txt->transform()).As<engine::RectTransform>())
        rect->set_sizeDelta({width, 100});
  }
  if (txt) txt->set_text(text);
  (void)view;
  // The preferred height is read after the delay, when the new text has been laid out: 850 gives a
  // content height of 1000. The Refs are captured by value and tested again, as the view may be
  // gone by then. The scrollbar is set last, since its position is relative to the content's new
  // height.
  MyDelayCall::Run(delay, [txt, content, scrollbar] {
    if (content && txt)
      content->set_sizeDelta({content->sizeDelta().x, txt->preferredHeight() + 150});
    if (scrollbar) scrollbar->set_value(1);
  });
}

}  // namespace

// ---- Consent gate -----------------------------------------------------------------------------

void PrivacyPolicyView::Start() {
  // The hold starts before anything else and lasts until Next sets the scale back to 1, so every
  // way past the gate has to go through Next.
  engine::Time::SetTimeScale(kHoldTimeScale);
  engine::Ref<PrivacyPolicyView> self(this);
  OnClick(comitBtn, [self] {
    if (!self) return;
    // Stored before Next, so the next start finds the key and skips the dialog.
    engine::prefs::SetInt(self->PrivacyConsentKey, 1);
    self->Next();
  });
  // Nothing is stored on cancel, so a gate in use asks again at the next start.
  OnClick(cancelBtn, [] { engine::Application::Quit(); });
  OnClick(linkBtn, [] {
    if (auto view = YinSiZhengCe_GuoNeiView::Instance()) view->Show();
  });
  // Only the key's presence counts, not its value. With isUsePrivacyPolicy off, the dialog is
  // skipped without a stored key.
  if (engine::prefs::HasKey(PrivacyConsentKey) || !isUsePrivacyPolicy)
    Next();
  else
    Show();
}

void PrivacyPolicyView::Show() {
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->ShowImmediately();
}

void PrivacyPolicyView::Hide() {
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->HideImmediately();
}

void PrivacyPolicyView::Next() {
  // Restored first, because the delay at the end of this method runs on scaled time and would drag
  // under the hold.
  engine::Time::SetTimeScale(1);
  SetActive(content, false);
  // Reports that carry the device id were waiting for this.
  promotion::PrivacyConsent::GiveForRun();
  if (MyADManager::Instance) MyADManager::Instance->HonorInitEnd();
  // The content disappears at once and the whole dialog 0.1 s later. The delayed call holds its
  // own Ref to the object and does not touch this view.
  engine::Ref<engine::GameObject> whole = privacyPolicyGO;
  MyDelayCall::Run(0.1, [whole] { SetActive(whole, false); });
}

// Deletes every preference, the consent key included, so the gate asks again at the next start.
void PrivacyPolicyView::ClearSave() {
  engine::prefs::DeleteAll();
}

// ---- Domestic text ----------------------------------------------------------------------------

void YinSiZhengCe_GuoNeiView::Start() {
  engine::Ref<YinSiZhengCe_GuoNeiView> self(this);
  OnClick(showBtn, [self] {
    if (self) self->Show();
  });
  OnClick(closeBtn, [self] {
    if (self) SetActive(self->displayView, false);
  });
  SetActive(displayView, false);
}

// The text is fetched anew on each opening; nothing is kept from the last one.
void YinSiZhengCe_GuoNeiView::Show() {
  SetActive(displayView, true);
  StartRoutine(Fetch());
}

void YinSiZhengCe_GuoNeiView::GetData() {
  StartRoutine(Fetch());
}

engine::Routine YinSiZhengCe_GuoNeiView::Fetch() {
  // Awaited rather than blocking: the consent dialog that opens this view keeps running.
  auto request = engine::web::Get(MakerServices::AppListBase() + MakerServices::kDomesticPrivacy,
                                  {{"Content-Type", "text/html;charset=UTF-8"}});
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  co_await engine::NextFrame{};
  // A failed request becomes an empty node, so it ends in the same log line as a reply with
  // another status or a p_content that is not text.
  engine::JsonNode reply = request->succeeded()
                               ? promotion::ParseReply(request->body(), "domestic privacy text")
                               : engine::JsonNode();
  if (promotion::StatusIs(reply, "success") && reply["data"]["p_content"].IsString())
    ShowItem(reply["data"]["p_content"].ToString());
  else
    engine::log::Info("获取数据失败");
}

// The delay handed on is multiplied by the time scale because delays run on scaled time: at a
// scale of 0.01 it is 0.001 scaled seconds, which last 0.1 real ones.
void YinSiZhengCe_GuoNeiView::ShowItem(const std::string& dataStr) {
  SetActive(waitImage, false);
  std::string text = promotion::CapPolicyText(promotion::CleanDomesticPolicy(dataStr));
  engine::log::Info(text);
  // 0.1 s of real time while the time scale stays, the consent gate's hold included.
  ShowPolicyText(*this, txt, root, scrollView, content, scrollbar, isHorizontal, text,
                 0.1 * engine::Time::timeScale());
}

// ---- Overseas text ----------------------------------------------------------------------------

void YinSiZhengCeView::Start() {
  engine::Ref<YinSiZhengCeView> self(this);
  OnClick(showBtn, [self] {
    if (self) self->Show();
  });
  OnClick(closeBtn, [self] {
    // The view hides 0.25 s after the tap and the banner returns 0.5 s after that. If the view is
    // gone at the first step the banner call is skipped too; the second step no longer needs the
    // view.
    MyDelayCall::Run(0.25, [self] {
      if (!self) return;
      if (auto view = self->gameObject().GetComponent<ViewItemDisplay>()) view->Hide();
      MyDelayCall::Run(0.5, [] {
        if (auto host = Canvas_Start_Honor_overseas::Instance()) host->ShowBanner();
      });
    });
  });
}

void YinSiZhengCeView::Show() {
  Canvas_Start_Honor_overseas::StaticProtocol();
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->Show();
  StartRoutine(Fetch());
  // The banner stays hidden while the text is open; the close button's delayed call brings it
  // back.
  MyADManager::StaticHideBanner();
}

void YinSiZhengCeView::GetData() {
  StartRoutine(Fetch());
}

engine::Routine YinSiZhengCeView::Fetch() {
  // One label has its own path; every other label, "all" included, takes the second one.
  const std::string path = MakerServices::Label() == CompanyType::Ombrelline
                               ? "/v1/api/protocolOmbrelline"
                               : "/v1/api/protocolPellidor";
  // An unknown country is sent as an empty text instead of being left out.
  auto request = MakerServices::PostWebApi(
      path, {{"country", Canvas_Start_Honor_overseas::StaticGetCountry().value_or("")}});
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  engine::log::Info(request->error() + " " + std::to_string(request->status()) + " " +
                    request->body());
  // The body is passed on without a success test; ShowItem's status and type checks sort out
  // failed replies.
  ShowItem(request->body());
}

void YinSiZhengCeView::ShowItem(const std::string& jsonValue) {
  // Done before the reply is checked, so the wait image goes away on a failed reply too.
  SetActive(waitImage, false);
  engine::JsonNode reply = promotion::ParseReply(jsonValue, "privacy text");
  if (!promotion::StatusIs(reply, "200") || !reply["data"]["content"].IsString()) {
    engine::log::Info("获取数据失败");
    return;
  }
  ShowPolicyText(
      *this, txt, root, scrollView, content, scrollbar, isHorizontal,
      promotion::CapPolicyText(promotion::CleanOverseasPolicy(reply["data"]["content"].ToString())),
      0.1);
}

// ---- Buttons ----------------------------------------------------------------------------------

void YinSiViewOpenBtn::Start() {
  OnClick(gameObject().GetComponent<engine::Button>(), [] {
    // The view is looked up at tap time, so it need not exist yet when this button starts.
    if (auto view = YinSiZhengCe_GuoNeiView::Instance()) view->Show();
  });
}

// Gives the page of the build's label, or an empty text for "all", which has none. With no default
// branch, a compiler that checks enum switches can point out a newly added label.
std::string PrivacyPolicyBtn::PageAddress() {
  switch (MakerServices::Label()) {
    case CompanyType::Quorrel:
      return std::string(build_settings::PrivacyPageQuorrel());
    case CompanyType::Pellidor:
      return std::string(build_settings::PrivacyPagePellidor());
    case CompanyType::Ombrelline:
      return std::string(build_settings::PrivacyPageOmbrelline());
    case CompanyType::all:
      break;
  }
  return {};
}

void PrivacyPolicyBtn::Start() {
  OnClick(gameObject().GetComponent<engine::Button>(), [] {
    const std::string address = PageAddress();
    if (address.empty()) engine::log::Info("PrivacyPolicyBtn: the label all has no privacy page");
    engine::Application::OpenURL(address);
  });
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
using P = PrivacyPolicyView;
using GN = YinSiZhengCe_GuoNeiView;
using OV = YinSiZhengCeView;

// PrivacyConsentKey is registered as a field, so its value can differ from the one in the code.
// Changing it makes an earlier consent unfindable, and the gate asks again.
const auto kRegPrivacyPolicyView = engine::Register<P, engine::Behaviour>("PrivacyPolicyView")
                                       .Field("comitBtn", &P::comitBtn)
                                       .Field("cancelBtn", &P::cancelBtn)
                                       .Field("linkBtn", &P::linkBtn)
                                       .Field("isUsePrivacyPolicy", &P::isUsePrivacyPolicy)
                                       .Field("PrivacyConsentKey", &P::PrivacyConsentKey)
                                       .Field("privacyPolicyGO", &P::privacyPolicyGO)
                                       .Field("content", &P::content)
                                       .Method("Show", &P::Show)
                                       .Method("Next", &P::Next)
                                       .Method("Hide", &P::Hide)
                                       .Method("ClearSave", &P::ClearSave);

const auto kRegGuoNeiView = engine::Register<GN, engine::Behaviour>("YinSiZhengCe_GuoNeiView")
                                .Field("displayView", &GN::displayView)
                                .Field("content", &GN::content)
                                .Field("txt", &GN::txt)
                                .Field("scrollbar", &GN::scrollbar)
                                .Field("waitImage", &GN::waitImage)
                                .Field("showBtn", &GN::showBtn)
                                .Field("closeBtn", &GN::closeBtn)
                                .Field("root", &GN::root)
                                .Field("scrollView", &GN::scrollView)
                                .Field("isHorizontal", &GN::isHorizontal)
                                .Field("finEvent", &GN::finEvent)
                                .Method("Show", &GN::Show)
                                .Method("GetData", &GN::GetData)
                                .Method("Finish", &GN::Finish);

// Unlike the domestic view, this one registers no finish event and no Finish method.
const auto kRegOverseasView = engine::Register<OV, engine::Behaviour>("YinSiZhengCeView")
                                  .Field("content", &OV::content)
                                  .Field("txt", &OV::txt)
                                  .Field("scrollbar", &OV::scrollbar)
                                  .Field("waitImage", &OV::waitImage)
                                  .Field("showBtn", &OV::showBtn)
                                  .Field("closeBtn", &OV::closeBtn)
                                  .Field("root", &OV::root)
                                  .Field("scrollView", &OV::scrollView)
                                  .Field("isHorizontal", &OV::isHorizontal)
                                  .Method("Show", &OV::Show)
                                  .Method("GetData", &OV::GetData);

const auto kRegOpenBtn = engine::Register<YinSiViewOpenBtn, engine::Behaviour>("YinSiViewOpenBtn")
                             .Field("finEvent", &YinSiViewOpenBtn::finEvent)
                             .Method("Play", &YinSiViewOpenBtn::Play)
                             .Method("Finish", &YinSiViewOpenBtn::Finish);

const auto kRegPolicyBtn =
    engine::Register<PrivacyPolicyBtn, engine::Behaviour>("PrivacyPolicyBtn");
}  // namespace

}  // namespace game
