/*
 * Leads the player through a body check as a chain of steps: an opening dialogue, a drag task, a
 * scan animation, a report, a closing dialogue and the way to the next scene. Each step of
 * Lv1GameManager starts an object and hooks the following step to that object's finEvent, to a
 * delay or to the end of a tween. The report runs on its own timeline, which fills the bars one
 * after another, counts up the score and finally offers the close button. Callbacks test their
 * references again, since objects may have gone while they waited.
 */
#include "games/story/lv1_body_check.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/scene_loader.h"
#include "games/story/score_count.h"
#include "interaction/drag_item.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/particle_manager.h"
#include "presentation/plot_dialogue.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {
// Only logs; each caller decides whether to stop or to carry on without the part.
void Missing(const engine::Component& c, const char* type, const char* field) {
  engine::log::Error(std::string(type) + ": no " + field + " on " + c.gameObject().name());
}
}  // namespace

// ---- Lv1FenShuAnim ----

// Prepared on creation: the report switches the score on and starts its count in one call,
// before a start would run.
void Lv1FenShuAnim::Awake() {
  ScoreCount::Write(scoreTxt.get(), score);
  // With the target equal to the present score there is nothing to count until ScoreChange is
  // called. If this ran as late as Start, it would overwrite the target that ScoreChange had just
  // set.
  scoreNew = score;
}

// Counts from the score reached so far, so a call during a running count continues from there
// without a jump. With score at 40, a value of 90 and a changeTime of 2, the number goes from 40
// to 90 in two seconds. Only the bounds and the clock are set here; Update does the steps.
void Lv1FenShuAnim::ScoreChange(int value, float changeTime) {
  scoreStart = score;
  scoreNew = value;
  scoreChangeStartTime = static_cast<float>(engine::Time::time());
  scoreChangeSpendTime = changeTime;
}

void Lv1FenShuAnim::Update() {
  ScoreCount::Step(*this, score, scoreStart, scoreNew, scoreChangeStartTime, scoreChangeSpendTime,
                   scoreTxt.get());
}

// ---- TiZhiBaoGaoItemAnim ----

void TiZhiBaoGaoItemAnim::Start() {
  // The fill settings are forced here because fillAmount has a visible effect only on an image of
  // the filled type. The bar is emptied so that it does not show full before its turn.
  if (!image) return;
  image->type = engine::Image::Type::Filled;
  image->fillMethod = engine::Image::FillMethod::Horizontal;
  image->fillOrigin = 0;
  image->set_fillAmount(0);
}

// Particles and bar are given the same kFillTime, so they set off and arrive together. They are
// independent of each other: a missing liZi or endPos is logged, and the bar still fills.
void TiZhiBaoGaoItemAnim::Play() {
  if (liZi) {
    ParticleManager::Play(liZi);
    engine::Transform& t = liZi->transform();
    // Returns the particles to their local origin, so that a repeated Play does not begin where
    // the last one ended. The tween then changes only the world x.
    t.set_localPosition({0, 0, 0});
    if (endPos)
      engine::tweens::MoveXTo(t, endPos->position().x, kFillTime);
    else
      Missing(*this, "TiZhiBaoGaoItemAnim", "endPos");
  } else {
    Missing(*this, "TiZhiBaoGaoItemAnim", "liZi");
  }
  if (image) {
    image->set_fillAmount(0);
    engine::tweens::FillTo(*image, 1, kFillTime);
  }
}

// ---- TiZhiBaoGaoAnim ----

void TiZhiBaoGaoAnim::Start() {
  Ref<TiZhiBaoGaoAnim> self = this;
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (self) self->Finish();
    });
  // Hidden until the timeline in Play reaches the score.
  if (fenShuAnim) fenShuAnim->gameObject().SetActive(false);
}

// A missing panel is logged but does not stop the timeline, so the close button still gets its
// turn and the report can be finished.
void TiZhiBaoGaoAnim::Play() {
  if (Ref<ViewItemDisplay> panel = GetComponent<ViewItemDisplay>())
    panel->Show();
  else
    Missing(*this, "TiZhiBaoGaoAnim", "ViewItemDisplay");
  Ref<TiZhiBaoGaoAnim> self = this;
  // The delays for bars, score and close button are set up inside this callback, so they count
  // from the moment the content appears and not from the call of Play.
  MyDelayCall::Run(kContentAt, [self] {
    if (!self) return;
    if (self->contentView) self->contentView->Show();
    for (std::size_t i = 0; i < self->itemAnims.size(); ++i) {
      Ref<TiZhiBaoGaoItemAnim> bar = self->itemAnims[i];
      // Bar i starts i gaps after the first: the third one, with i = 2, waits kBarsAfter plus two
      // times kBarGap. The callback holds the bar itself, so it needs neither the list nor the
      // report.
      MyDelayCall::Run(kBarsAfter + kBarGap * static_cast<double>(i), [bar] {
        if (bar) bar->Play();
      });
    }
    MyDelayCall::Run(kScoreAfter, [self] {
      if (!self || !self->fenShuAnim) return;
      self->fenShuAnim->gameObject().SetActive(true);
      self->fenShuAnim->ScoreChange(kScoreTarget, kScoreTime);
    });
    // This delay is fixed and does not wait for the bars or the count. More entries in itemAnims
    // or a longer kScoreTime need a matching kCloseAfter, or the button appears while they are
    // still running.
    MyDelayCall::Run(kCloseAfter, [self] {
      if (!self) return;
      MyPlaySound::Play(kCheerSound);
      if (!self->closeBtn) return;
      if (Ref<ViewItemDisplay> v = self->closeBtn->GetComponent<ViewItemDisplay>()) v->Show();
    });
  });
}

void TiZhiBaoGaoAnim::Finish() {
  // The button goes first so that a second click cannot raise finEvent again while the panel is
  // hiding.
  if (closeBtn) closeBtn->gameObject().SetActive(false);
  if (Ref<ViewItemDisplay> panel = GetComponent<ViewItemDisplay>()) panel->Hide();
  finEvent.Invoke();
}

// ---- Lv1GameManager ----

void Lv1GameManager::Start() {
  // The scan line stays invisible until the rod has reached its place in AnimStart.
  MyWidget::FadeImmediate(saoMianXian, 0);
}

void Lv1GameManager::Play() {
  // All three are checked before anything is shown, so a scene with a gap in its wiring does not
  // stop halfway through the introduction.
  if (!renDragItem || !jiaoLian || !plot_Start1) {
    Missing(*this, "Lv1GameManager", "renDragItem, jiaoLian or plot_Start1");
    return;
  }
  if (Ref<ViewItemDisplay> person = renDragItem->GetComponent<ViewItemDisplay>()) person->Show();
  Ref<Lv1GameManager> self = this;
  // The delays are nested: jiaoLian appears one kStepGap after the person, and the dialogue starts
  // one further kStepGap later.
  MyDelayCall::Run(kStepGap, [self] {
    if (!self || !self->jiaoLian) return;
    self->jiaoLian->Show();
    MyDelayCall::Run(kStepGap, [self] {
      if (!self || !self->plot_Start1) return;
      self->plot_Start1->Play();
      self->plot_Start1->finEvent.AddListener([self] {
        if (self) self->GamePlay();
      });
    });
  });
}

void Lv1GameManager::GamePlay() {
  if (jiaoLian) jiaoLian->Hide();
  if (!renDragItem) return;
  renDragItem->Play();
  Ref<Lv1GameManager> self = this;
  // Listeners in this chain are added and not removed again, so each step is meant to run once per
  // scene; a second pass would call the following step twice.
  renDragItem->finEvent.AddListener([self] {
    if (self) self->AnimStart();
  });
}

void Lv1GameManager::AnimStart() {
  if (!chiZi || !chiZiMovePos || !saoMianXian || !saoMianXianMovePos) {
    Missing(*this, "Lv1GameManager", "rod or scan line");
    // The scan is only for show, so without its parts the chain goes straight to the report
    // instead of ending here.
    AnimEnd();
    return;
  }
  Ref<Lv1GameManager> self = this;
  // Only the height of chiZiMovePos is used, so the rod keeps its x and z. The scan line becomes
  // visible when the rod has arrived, makes its own vertical move, and is hidden again before
  // AnimEnd opens the report.
  engine::tweens::MoveYTo(*chiZi, chiZiMovePos->position().y, kRodTime).OnComplete([self] {
    if (!self || !self->saoMianXian || !self->saoMianXianMovePos) return;
    MyWidget::FadeImmediate(self->saoMianXian, 1);
    engine::tweens::MoveYTo(*self->saoMianXian, self->saoMianXianMovePos->position().y, kScanTime)
        .OnComplete([self] {
          if (!self) return;
          MyWidget::FadeImmediate(self->saoMianXian, 0);
          self->AnimEnd();
        });
  });
}

void Lv1GameManager::AnimEnd() {
  if (!tiZhiBaoGaoAnim) {
    Missing(*this, "Lv1GameManager", "tiZhiBaoGaoAnim");
    // Without a report there is no closing to wait for, so the chain ends with the logged error.
    return;
  }
  tiZhiBaoGaoAnim->Play();
  Ref<Lv1GameManager> self = this;
  tiZhiBaoGaoAnim->finEvent.AddListener([self] {
    if (self) self->BaoGaoEnd();
  });
}

// Brings back jiaoLian, hidden since GamePlay, and gives it one kStepGap on screen before the
// closing dialogue begins.
void Lv1GameManager::BaoGaoEnd() {
  if (jiaoLian) jiaoLian->Show();
  Ref<Lv1GameManager> self = this;
  MyDelayCall::Run(kStepGap, [self] {
    if (!self || !self->plot_End1) return;
    self->plot_End1->Play();
    self->plot_End1->finEvent.AddListener([self] {
      if (self) self->Finish();
    });
  });
}

// Finishing does not change the scene by itself: that waits for a click on zhaoXiangGuanView.
// finEvent goes out at once, before that click.
void Lv1GameManager::Finish() {
  if (zhaoXiangGuanView) {
    zhaoXiangGuanView->Show();
    if (Ref<engine::Button> btn = zhaoXiangGuanView->GetComponent<engine::Button>())
      btn->onClick.AddListener([] { MySceneLoader::LoadScene(kNextScene); });
    else
      Missing(*this, "Lv1GameManager", "button on zhaoXiangGuanView");
  }
  finEvent.Invoke();
}

// ---- Registration ----

static const auto kRegLv1FenShuAnim =
    engine::Register<Lv1FenShuAnim, engine::Behaviour>("Lv1FenShuAnim")
        .Field("scoreTxt", &Lv1FenShuAnim::scoreTxt)
        .Field("score", &Lv1FenShuAnim::score)
        .Field("scoreStart", &Lv1FenShuAnim::scoreStart)
        .Field("scoreNew", &Lv1FenShuAnim::scoreNew)
        .Field("scoreChangeStartTime", &Lv1FenShuAnim::scoreChangeStartTime)
        .Field("scoreChangeSpendTime", &Lv1FenShuAnim::scoreChangeSpendTime)
        .Field("finEvent", &Lv1FenShuAnim::finEvent)
        .Method("Play", &Lv1FenShuAnim::Play)
        .Method("Finish", &Lv1FenShuAnim::Finish);

// The end of the fill raises no event; the report goes by its own delays instead.
static const auto kRegTiZhiBaoGaoItemAnim =
    engine::Register<TiZhiBaoGaoItemAnim, engine::Behaviour>("TiZhiBaoGaoItemAnim")
        .Field("liZi", &TiZhiBaoGaoItemAnim::liZi)
        .Field("endPos", &TiZhiBaoGaoItemAnim::endPos)
        .Field("image", &TiZhiBaoGaoItemAnim::image)
        .Field("finEvent", &TiZhiBaoGaoItemAnim::finEvent)
        .Method("Play", &TiZhiBaoGaoItemAnim::Play)
        .Method("Finish", &TiZhiBaoGaoItemAnim::Finish);

static const auto kRegTiZhiBaoGaoAnim =
    engine::Register<TiZhiBaoGaoAnim, engine::Behaviour>("TiZhiBaoGaoAnim")
        .Field("itemAnims", &TiZhiBaoGaoAnim::itemAnims)
        .Field("contentView", &TiZhiBaoGaoAnim::contentView)
        .Field("closeBtn", &TiZhiBaoGaoAnim::closeBtn)
        .Field("fenShuAnim", &TiZhiBaoGaoAnim::fenShuAnim)
        .Field("finEvent", &TiZhiBaoGaoAnim::finEvent)
        .Method("Play", &TiZhiBaoGaoAnim::Play)
        .Method("Finish", &TiZhiBaoGaoAnim::Finish);

// The steps are registered along with Play, and each one leads on to the rest: entering at
// AnimStart runs the scan, the report and the closing dialogue without the drag task.
static const auto kRegLv1GameManager =
    engine::Register<Lv1GameManager, engine::Behaviour>("Lv1GameManager")
        .Field("jiaoLian", &Lv1GameManager::jiaoLian)
        .Field("renDragItem", &Lv1GameManager::renDragItem)
        .Field("plot_Start1", &Lv1GameManager::plot_Start1)
        .Field("plot_End1", &Lv1GameManager::plot_End1)
        .Field("chiZi", &Lv1GameManager::chiZi)
        .Field("chiZiMovePos", &Lv1GameManager::chiZiMovePos)
        .Field("saoMianXian", &Lv1GameManager::saoMianXian)
        .Field("saoMianXianMovePos", &Lv1GameManager::saoMianXianMovePos)
        .Field("tiZhiBaoGaoAnim", &Lv1GameManager::tiZhiBaoGaoAnim)
        .Field("zhaoXiangGuanView", &Lv1GameManager::zhaoXiangGuanView)
        .Field("finEvent", &Lv1GameManager::finEvent)
        .Method("Play", &Lv1GameManager::Play)
        .Method("GamePlay", &Lv1GameManager::GamePlay)
        .Method("AnimStart", &Lv1GameManager::AnimStart)
        .Method("AnimEnd", &Lv1GameManager::AnimEnd)
        .Method("BaoGaoEnd", &Lv1GameManager::BaoGaoEnd)
        .Method("Finish", &Lv1GameManager::Finish);

}  // namespace game
