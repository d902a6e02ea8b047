// The shipped makeover level "Lv3", loaded and driven frame by frame.
#pragma once

#include <string>
#include <vector>

#include "games/nail_art/lv3_game_manager.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "support/screen_check.h"
#include "support/ui_fixture.h"

namespace nail_tests {

class Lv3Test : public testing_support::UITest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine().LoadScene("Lv3"));
    StepFrames(2);
    level_ = game::Lv3GameManager::Instance;
    ASSERT_TRUE(level_);
  }

  engine::Ref<engine::GameObject> Obj(const std::string& path) const {
    engine::Transform* t = level_->sceneObjectBase->transform().Find(path);
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : nullptr;
  }
  // A click on the object's button, as a tap that reached it.
  void Click(const engine::Ref<engine::GameObject>& go) {
    ASSERT_TRUE(go);
    auto b = go->GetComponent<engine::Button>();
    ASSERT_TRUE(b) << go->name();
    b->onClick.Invoke();
  }
  void Click(const std::string& path) { Click(Obj(path)); }

  // Taps through a two-line dialogue.
  void FinishPlot(const std::string& plot) {
    StepFor(0.6);
    for (int i = 0; i < 2; ++i) {
      Click(plot + "/nextBtn");
      StepFor(0.6);
    }
    StepFor(0.6);
  }
  void ToStage() {
    FinishPlot("plot0");
    StepFor(2.0);
  }
  void OpenFinger(int k) {
    Click("meijiachangjing/shou/zhijia/" + std::to_string(k));
    StepFor(1.0);
  }
  // The tab button of that name, on whichever page it is.
  void Tab(const std::string& tab) {
    for (const char* page : {"0", "1", "2"})
      if (auto go = Obj(std::string("meijiachangjing/UI/主UI/") + page + "/" + tab)) {
        Click(go);
        StepFor(0.3);
        return;
      }
    ADD_FAILURE() << "no tab " << tab;
  }
  void TapOption(const std::string& panel, const std::string& option) {
    Click("meijiachangjing/UI/副UI/" + panel + "/Viewport/Content/" + option);
    StepFor(0.3);
  }
  void Confirm(int k) {
    Click("OKBtn/ok" + std::to_string(k));
    StepFor(1.2);
  }
  static float Alpha(const engine::Ref<engine::GameObject>& go) {
    auto g = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
    return g ? g->alpha() : -1;
  }
  // What the screen check finds on the screen as it stands.
  static std::vector<std::string> ScreenFindings() {
    std::vector<std::string> found;
    for (const auto& f : testing_support::CheckScreen())
      found.push_back(f.Text());
    return found;
  }
  int Played(const std::string& sound) {
    return engine().Get<engine::SoundPlayer>().PlayCount(sound);
  }

  engine::Ref<game::Lv3GameManager> level_;
};

}  // namespace nail_tests
