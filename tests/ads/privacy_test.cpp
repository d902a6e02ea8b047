/*
 * Covers the consent dialog of the first start and the policy texts. The gate tests follow one
 * state, the consent: until it is given the game runs at the hold time scale while ads and reports
 * wait; agreeing stores it and releases them, declining quits. The text tests fetch a policy from
 * the test server and check that it is cleaned of markup and capped before it reaches the Text
 * component. The cleaning functions are also tested alone, on fixed strings and against a stepwise
 * version.
 */
#include "ads/privacy.h"

#include <gtest/gtest.h>

#include "ads/start_canvas_hosts.h"
#include "ads/web_services.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "presentation/view_item_display.h"
#include "support/promotion_fixture.h"

namespace {

using game::ADType;
using game::PrivacyPolicyView;
using game::YinSiZhengCe_GuoNeiView;
namespace promotion = game::promotion;

class PrivacyGateTest : public testing_support::PromotionTest {
 protected:
  // Builds the dialog on an inactive canvas and activates it last, so the gate starts with its
  // buttons and its use flag in place. The gate sits on the very object it gets as
  // privacyPolicyGO, so hiding the dialog also hides the gate's own object.
  engine::Ref<PrivacyPolicyView> MakeGate(bool use = true) {
    auto canvas = MakeCanvas("privacy");
    canvas->gameObject().SetActive(false);
    canvas->gameObject().AddComponent<game::ViewItemDisplay>();
    auto gate = canvas->gameObject().AddComponent<PrivacyPolicyView>();
    auto button = [&](const std::string& name) {
      return MakeRect(name, canvas->transform())->gameObject().AddComponent<engine::Button>();
    };
    gate->comitBtn = button("agree");
    gate->cancelBtn = button("decline");
    gate->linkBtn = button("link");
    gate->content = &MakeRect("content", canvas->transform())->gameObject();
    gate->privacyPolicyGO = &canvas->gameObject();
    gate->isUsePrivacyPolicy = use;
    canvas->gameObject().SetActive(true);
    return gate;
  }
};

TEST_F(PrivacyGateTest, FirstStartHoldsTheGameAndAgreeingReleasesItAndTheWaitingReports) {
  auto ad = MakeAd(ADType::Honor);
  auto host = engine::GameObject::Create("host")->AddComponent<game::Canvas_Start_Honor_overseas>();
  auto gate = MakeGate();
  Step();
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), PrivacyPolicyView::kHoldTimeScale);
  EXPECT_TRUE(gate->content->activeSelf());
  EXPECT_TRUE(ad->isFirstStart);
  // The report is requested before consent and must be held, not dropped: after agreeing, exactly
  // one form arrives at the server.
  game::Canvas_Start_Honor_overseas::StaticAdvert();
  StepFor(0.5);
  EXPECT_TRUE(FormsTo("/v1/api/Advert").empty()) << "the device id waits for consent";

  // Agreeing stores the consent, restores the time scale and hides the content within the click
  // itself; the surrounding object is still active then and is gone 0.15 s later.
  gate->comitBtn->onClick.Invoke();
  EXPECT_EQ(engine::prefs::GetInt("Privacy consent", 0), 1);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(gate->content->activeSelf());
  EXPECT_TRUE(gate->gameObject().activeSelf());
  EXPECT_FALSE(ad->isFirstStart) << "the ads started";
  StepFor(0.15);
  EXPECT_FALSE(gate->gameObject().activeSelf());
  EXPECT_TRUE(StepUntil([&] { return FormsTo("/v1/api/Advert").size() == 1; }));
}

// One flag drives both ways past the gate: true is a stored consent with the gate in use, false is
// no stored consent with the gate switched off.
TEST_F(PrivacyGateTest, AStoredConsentOrASwitchedOffGatePassesBeforeTheFirstFrame) {
  for (bool stored : {true, false}) {
    // Both resets are needed because the ad manager and the consent keep run-wide state that
    // outlives the objects destroyed at the end of a round.
    game::MyADManager::ResetRun();
    promotion::PrivacyConsent::ResetRun();
    if (stored) engine::prefs::SetInt("Privacy consent", 1);
    auto ad = MakeAd(ADType::Vivo);
    auto gate = MakeGate(/*use=*/stored);
    Step();
    EXPECT_FALSE(gate->content->activeSelf()) << stored;
    EXPECT_FALSE(ad->isFirstStart) << stored;
    EXPECT_TRUE(promotion::PrivacyConsent::Given()) << stored;
    engine::Destroy(ad->gameObject());
    engine::Destroy(gate->gameObject());
    // Without this the consent stored for the first round would let the second one pass, whatever
    // the switched-off gate does.
    engine::prefs::DeleteAll();
    Step();
  }
}

// A refusal leaves the key absent instead of storing a "no", so the preferences look the same as
// before the first start.
TEST_F(PrivacyGateTest, DecliningQuitsWithoutStoringAnything) {
  auto gate = MakeGate();
  Step();
  gate->cancelBtn->onClick.Invoke();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(engine::prefs::HasKey("Privacy consent"));
  EXPECT_FALSE(promotion::PrivacyConsent::Given());
}

TEST_F(PrivacyGateTest, TheDomesticTextLoadsWhileTheDialogKeepsRunning) {
  auto gate = MakeGate();
  auto canvas = MakeCanvas("text");
  auto view = canvas->gameObject().AddComponent<YinSiZhengCe_GuoNeiView>();
  view->displayView = &MakeRect("panel", canvas->transform())->gameObject();
  view->waitImage = &MakeRect("wait", canvas->transform())->gameObject();
  view->txt = MakeRect("txt", canvas->transform())->gameObject().AddComponent<engine::Text>();
  view->content = MakeRect("content", canvas->transform());
  // The last value delays the reply by 0.3 s, which leaves time to see the open panel with its
  // text still empty.
  server_.On(
      "/port/api/protocal",
      {R"({"status":"success","data":{"p_content":"<p>Hello you</p><br>Two&nbsp;<b>x</b>"}})", 200,
       "application/json", 0.3});
  Step();
  // Nothing here hands the view to the gate; the link click has to reach it by itself. The Step
  // before it lets the view start first.
  gate->linkBtn->onClick.Invoke();
  EXPECT_TRUE(view->displayView->activeSelf());
  EXPECT_EQ(view->txt->text(), "") << "the fetch does not block the frame";
  ASSERT_TRUE(StepUntil([&] { return !view->txt->text().empty(); }));
  // The plain space and &nbsp; both end as the no-break space U+00A0, bytes C2 A0. Tags vanish,
  // the br becomes a line break, and the result ends in a line break although the reply ends in a
  // closing tag.
  EXPECT_EQ(view->txt->text(), "Hello\xC2\xA0you\nTwo\xC2\xA0x\n");
  EXPECT_FALSE(view->waitImage->activeSelf());
  EXPECT_EQ(server_.requests().back().query, "p_type=1");
  // 0.1 s of real time under the gate's hold.
  StepFor(0.15);
  // The scroll height is the text's preferred height plus 150, so it can be right only once the
  // fetched text is in place.
  EXPECT_FLOAT_EQ(view->content->sizeDelta().y, view->txt->preferredHeight() + 150);

  // This reply replaces the earlier one and is held back for 30 s, so the fetch fails; a failed
  // fetch is logged and leaves the text already shown untouched.
  server_.On("/port/api/protocal", {"", 200, "application/json", 30});
  view->txt->set_text("old");
  view->Show();
  // Ended by the engine's timeout, not by the game waiting.
  ASSERT_TRUE(StepUntil([&] { return log_.Contains("获取数据失败"); }));
  EXPECT_EQ(view->txt->text(), "old");
}

TEST_F(PrivacyGateTest, APolicyTextPastItsCapIsCutAtACharacterWithAWarning) {
  // 400 KB of three-byte characters: the cap falls inside one.
  std::string content;
  // 400 * 1024 = 409600 is no multiple of 3, so the loop ends at 136534 characters, or 409602
  // bytes.
  while (content.size() < 400 * 1024)
    content += "\xE4\xB8\xAD";
  server_.On("/port/api/protocal",
             {R"({"status":"success","data":{"p_content":")" + content + R"("}})"});
  const std::string overseas = R"({"status":200,"data":{"content":")" + content + R"("}})";
  // Both overseas addresses give the same text, so the result does not depend on which of them the
  // view asks.
  server_.On("/v1/api/protocolPellidor", {overseas});
  server_.On("/v1/api/protocolOmbrelline", {overseas});
  auto canvas = MakeCanvas("texts");
  auto domestic = canvas->gameObject().AddComponent<YinSiZhengCe_GuoNeiView>();
  domestic->displayView = &MakeRect("panel", canvas->transform())->gameObject();
  domestic->txt = MakeRect("txt", canvas->transform())->gameObject().AddComponent<engine::Text>();
  auto other = MakeRect("overseas", canvas->transform());
  other->gameObject().AddComponent<game::ViewItemDisplay>();
  auto view = other->gameObject().AddComponent<game::YinSiZhengCeView>();
  view->txt = MakeRect("txt", *other)->gameObject().AddComponent<engine::Text>();
  Step();
  struct Case {
    std::string name;
    std::function<void()> open;
    engine::Ref<engine::Text> txt;
    std::string cleaned;
  };
  const std::vector<Case> cases = {
      {"domestic", [&] { domestic->Show(); }, domestic->txt,
       promotion::CleanDomesticPolicy(content)},
      {"overseas", [&] { view->Show(); }, view->txt, promotion::CleanOverseasPolicy(content)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    c.open();
    ASSERT_TRUE(StepUntil([&] { return !c.txt->text().empty(); }));
    const std::string& shown = c.txt->text();
    // Stepping back out of a three-byte character costs at most two bytes, so the length lies
    // between the cap minus 2 and the cap.
    EXPECT_LE(shown.size(), promotion::kMaxPolicyTextBytes);
    EXPECT_GT(shown.size(), promotion::kMaxPolicyTextBytes - 3);
    // The cut comes after the cleaning: what is shown is a prefix of the cleaned text, and the
    // warning counts the cleaned bytes, not those received.
    EXPECT_TRUE(c.cleaned.starts_with(shown));
    EXPECT_TRUE(engine::text::IsValidUtf8(shown));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                              "privacy text of " + std::to_string(c.cleaned.size()) +
                                  " bytes cut to " + std::to_string(shown.size()) + " bytes"));
  }
  EXPECT_EQ(promotion::CapPolicyText("short"), "short");
}

TEST(PolicyCleaning, TagsEntitiesAndBreaksGoAsTheTwoServicesNeed) {
  // The expected literal is split after \xA0 because a hex escape takes in all hex digits that
  // follow, and the b would become part of it.
  EXPECT_EQ(promotion::CleanDomesticPolicy("a b<br/>c<br><br></p>"),
            "a\xC2\xA0"
            "b\nc\n");
  // Entities are removed here, not decoded: &emsp; leaves no gap between the words around it, and
  // the two spaces beside &amp; end up next to each other.
  EXPECT_EQ(promotion::CleanOverseasPolicy("<p>Dear&emsp;user &amp; <i>friend</i></p>&nbsp;."),
            "Dearuser  friend.");
  // An opening mark without its close keeps the rest of the text.
  EXPECT_EQ(promotion::StripRuns("a<b>c<d", '<', '>'), "ac<d");
}

TEST(PolicyCleaning, OnePassMatchesTheStepwiseRemovalOnALargeText) {
  std::string text;
  // A fixed seed gives the same text in every run, and unsigned arithmetic wraps by definition.
  // The case is taken from the upper bits, since the low bits of such a generator repeat quickly.
  // Of the six values, 0 to 3 add a tag, a stray closing mark or an entity, and 4 and 5 a plain
  // word.
  unsigned seed = 7;
  while (text.size() < 100 * 1024) {
    seed = seed * 1103515245 + 12345;
    switch ((seed >> 16) % 6) {
      case 0:
        text += "<span style=\"x\">";
        break;
      case 1:
        text += "</span>";
        break;
      case 2:
        text += ">";
        break;
      case 3:
        text += "&amp;";
        break;
      default:
        text += "word ";
        break;
    }
  }
  // An opening mark without a close at the very end, so both versions must also agree on the tail
  // they keep.
  text += "<unclosed tail";
  EXPECT_EQ(promotion::StripRuns(text, '<', '>'), promotion::StripRunsStepwise(text, '<', '>'));
  EXPECT_EQ(promotion::StripRuns(text, '&', ';'), promotion::StripRunsStepwise(text, '&', ';'));
  // At most 100000 runs go, as the stepwise counter allows.
  std::string many;
  // 100005 pairs less the limit of 100000 leave the five pairs expected below.
  for (int i = 0; i < 100005; ++i)
    many += "<>";
  EXPECT_EQ(promotion::StripRuns(many, '<', '>'), "<><><><><>");
}

}  // namespace
