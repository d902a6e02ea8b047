/*
 * Runs a tap-driven or timed sequence of texts over characters and backgrounds. Play resets the
 * position and queues ShowNextText, which hides the current text and leads to ShowItem, at once or
 * after a wait; later steps come from the button or from Update. When ShowItem finds no text left
 * it calls Stop, which hides the pieces and queues Finish to report the end. The steps share
 * `index`, the position of the next text to show, so the one on screen is at `index - 1`.
 */
#include "presentation/plot_dialogue.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::Ref;

// Adds a display to a piece that has none, so the scene lists may hold plain transforms.
Ref<ViewItemDisplay> DisplayOf(engine::Component& piece) {
  return MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(piece);
}

// Empty entries in a list are skipped.
template <class F>
void ForEachPiece(const std::vector<Ref<engine::Transform>>& pieces, const F& f) {
  for (const Ref<engine::Transform>& piece : pieces)
    if (piece) f(*DisplayOf(*piece));
}

}  // namespace

// After every piece's own display has woken (and hidden its piece), so the backgrounds stay
// shown.
void PlotDialogueDisplayCreater::Start() {
  ForEachPiece(bgs, [this](ViewItemDisplay& d) {
    if (bgDisplay)
      d.ShowImmediately();
    else
      d.HideImmediately();
  });
  // An idle panel must not swallow input meant for what lies under it; Play turns blocking on and
  // Finish turns it off again.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_blocksRaycasts(false);
  if (!nextBtn) {
    engine::log::Error("PlotDialogueDisplayCreater: no nextBtn on " + name());
    return;
  }
  Ref<PlotDialogueDisplayCreater> self = this;
  nextBtn->onClick.AddListener([self] {
    if (self) self->ShowNextText();
  });
  // With the button inactive, Update is what advances the texts.
  if (isAutoPlay) nextBtn->gameObject().SetActive(false);
}

void PlotDialogueDisplayCreater::Play() {
  isPlaying = true;
  // Only records the start, so that the first automatic advance comes a full wait later.
  if (isAutoPlay) LimitExec::Instance()->IsUsable(kAutoPlayKey, autoPlayWaitTime, this);
  Ref<engine::CanvasGroup> group =
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this);
  group->set_alpha(1);
  group->set_blocksRaycasts(true);
  index = 0;
  // Backgrounds that Start left shown need no second Show.
  if (!bgDisplay) ForEachPiece(bgs, [](ViewItemDisplay& d) { d.Show(); });
  double wait = 0;
  if (!characters.empty()) {
    ForEachPiece(characters, [](ViewItemDisplay& d) { d.Show(); });
    wait = kCharacterWait;
  }
  // Without texts nothing is queued. The next advance reaches ShowItem with index 0, already past
  // the end, and so calls Stop.
  if (texts.empty()) {
    Ref<ViewItemDisplay> next = DisplayOf(*nextBtn);
    if (!next->isShowing()) next->Show();
    return;
  }
  MyPlaySound::Play(kPiecesSound);
  // The first text waits 0.4 s when there are characters, so that they appear before the speech;
  // without them the wait is 0.
  Invoke("ShowNextText", wait);
}

void PlotDialogueDisplayCreater::Update() {
  if (isPlaying && isAutoPlay &&
      LimitExec::Instance()->IsUsable(kAutoPlayKey, autoPlayWaitTime, this))
    ShowNextText();
}

// Shared by the button, Update and Play's delayed call, so the interval check below applies to all
// three.
void PlotDialogueDisplayCreater::ShowNextText() {
  const double now = engine::Time::time();
  // After an advance at 10.0 s, calls before 10.5 s are dropped without a sound. Keep this
  // interval no shorter than kTextChangeWait: an advance during that wait would cause a second
  // ShowItem while the first is pending, and a text would be passed over.
  if (lastClickTime + kTapInterval > now) return;
  MyPlaySound::Play(kTapSound);
  lastClickTime = static_cast<float>(now);
  // With three texts, the first advance finds index 0, so there is nothing to hide and text 0
  // shows at once. The next hides text 0 and shows text 1 after 0.5 s. The fourth hides text 2,
  // and ShowItem then meets index 3 and stops.
  if (HideItem(index - 1))
    Invoke("ShowItem", kTextChangeWait);
  else
    ShowItem();
  Ref<ViewItemDisplay> next = DisplayOf(*nextBtn);
  if (!next->isShowing()) next->Show();
}

void PlotDialogueDisplayCreater::ShowItem() {
  if (index >= static_cast<int>(texts.size())) {
    Stop();
    return;
  }
  // An empty entry still takes a step: the sound plays and the index moves on.
  if (texts[index]) DisplayOf(*texts[index])->Show();
  MyPlaySound::Play(kTextSound);
  ++index;
}

// The result tells ShowNextText whether a text is on its way out and has to be waited for.
bool PlotDialogueDisplayCreater::HideItem(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(texts.size()) || !texts[itemIndex])
    return false;
  Ref<ViewItemDisplay> d = DisplayOf(*texts[itemIndex]);
  if (!d->isShowing()) return false;
  d->Hide();
  return true;
}

void PlotDialogueDisplayCreater::Stop() {
  // Cleared first, so that Update makes no further automatic advance while the pieces hide.
  isPlaying = false;
  DisplayOf(*nextBtn)->Hide();
  ForEachPiece(texts, [](ViewItemDisplay& d) {
    if (d.isShowing()) d.Hide();
  });
  if (!peopleStay && !characters.empty()) HideChar();
  // With no backgrounds Finish is queued without a wait; otherwise it comes 0.5 s later, leaving
  // them time to hide.
  if (bgs.empty()) {
    Invoke("Finish", 0);
    return;
  }
  ForEachPiece(bgs, [](ViewItemDisplay& d) { d.Hide(); });
  Invoke("Finish", kFinishWait);
}

void PlotDialogueDisplayCreater::HideChar() {
  ForEachPiece(characters, [](ViewItemDisplay& d) { d.Hide(); });
  if (!characters.empty()) MyPlaySound::Play(kPiecesSound);
}

void PlotDialogueDisplayCreater::Finish() {
  // Blocking is released before the reports, so a listener that calls Play again keeps the
  // blocking that Play turns on.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_blocksRaycasts(false);
  finMsg.SendMessage();
  finEvent.Invoke();
}

// Plain prefix tests: the key "BG" accepts "BG1" and "bg1" but not "Bg1", and "C" accepts every
// name that starts with C or c.
bool PlotDialogueDisplayCreater::StartWith(const std::string& name,
                                           const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    if (name.starts_with(key) || name.starts_with(LowerName(key))) return true;
  return false;
}

void PlotDialogueDisplayCreater::EditorInit() {
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this);
  MyWidget::ToFullScreen(Ref<engine::GameObject>(&gameObject()));
  if (!nextBtn) {
    Ref<engine::RectTransform> rt =
        MethodExtensionForTransform::AddChildRect(transform(), kNextBtnName);
    MyWidget::ToFullScreen(Ref<engine::Transform>(rt));
    // Fully transparent, but the button needs a graphic to receive taps over the whole panel.
    rt->gameObject().AddComponent<engine::Image>()->set_color(engine::Color{1, 1, 1, 0});
    nextBtn = rt->gameObject().AddComponent<engine::Button>();
  }
  // The last sibling draws on top, so the pieces don't take the taps meant for the button.
  nextBtn->transform().SetAsLastSibling();

  // The lists are rebuilt from nothing, so running this again adds no duplicates. Texts play in
  // the order of the children.
  characters.clear();
  texts.clear();
  bgs.clear();
  for (engine::Transform* child : transform().children()) {
    const std::string& n = child->gameObject().name();
    if (StartWith(n, {"C", "Char"}))
      characters.emplace_back(child);
    else if (StartWith(n, {"T", "Txt", "Text"}))
      texts.emplace_back(child);
    else if (StartWith(n, {"BG"}))
      bgs.emplace_back(child);
  }

  for (const Ref<engine::Transform>& c : characters) {
    // A character that already has a display keeps its settings, while texts and backgrounds are
    // set again on every run.
    if (c->gameObject().GetComponent<ViewItemDisplay>()) continue;
    Ref<ViewItemDisplay> d = c->gameObject().AddComponent<ViewItemDisplay>();
    d->displayAnimType = DisplayAnimType::Move;
    d->SoundDelayTime = -1;
  }
  ForEachPiece(texts, [](ViewItemDisplay& d) { d.SoundDelayTime = -1; });
  ForEachPiece(bgs, [](ViewItemDisplay& d) {
    d.displayAnimType = DisplayAnimType::Fade;
    d.SoundDelayTime = -1;
  });
  Ref<ViewItemDisplay> next = DisplayOf(*nextBtn);
  next->displayAnimType = DisplayAnimType::FadeFast;
  next->SoundDelayTime = -1;
}

// ShowNextText, ShowItem and Finish are also passed to Invoke as strings, so a rename has to
// change both places.
static const auto kRegPlotDialogueDisplayCreater =
    engine::Register<PlotDialogueDisplayCreater, engine::Behaviour>("PlotDialogueDisplayCreater")
        .Field("peopleStay", &PlotDialogueDisplayCreater::peopleStay)
        .Field("bgDisplay", &PlotDialogueDisplayCreater::bgDisplay)
        .Field("isAutoPlay", &PlotDialogueDisplayCreater::isAutoPlay)
        .Field("autoPlayWaitTime", &PlotDialogueDisplayCreater::autoPlayWaitTime)
        .Field("finMsg", &PlotDialogueDisplayCreater::finMsg)
        .Field("finEvent", &PlotDialogueDisplayCreater::finEvent)
        .Field("characters", &PlotDialogueDisplayCreater::characters)
        .Field("texts", &PlotDialogueDisplayCreater::texts)
        .Field("bgs", &PlotDialogueDisplayCreater::bgs)
        .Field("nextBtn", &PlotDialogueDisplayCreater::nextBtn)
        .Field("index", &PlotDialogueDisplayCreater::index)
        .Field("lastClickTime", &PlotDialogueDisplayCreater::lastClickTime)
        .Field("isPlaying", &PlotDialogueDisplayCreater::isPlaying)
        .Method("Play", &PlotDialogueDisplayCreater::Play)
        .Method("ShowNextText", &PlotDialogueDisplayCreater::ShowNextText)
        .Method("ShowItem", &PlotDialogueDisplayCreater::ShowItem)
        .Method("HideItem", &PlotDialogueDisplayCreater::HideItem)
        .Method("Stop", &PlotDialogueDisplayCreater::Stop)
        .Method("HideChar", &PlotDialogueDisplayCreater::HideChar)
        .Method("Finish", &PlotDialogueDisplayCreater::Finish)
        .Method("ShowBG", &PlotDialogueDisplayCreater::ShowBG)
        .Method("EditorInit", &PlotDialogueDisplayCreater::EditorInit);

}  // namespace game
