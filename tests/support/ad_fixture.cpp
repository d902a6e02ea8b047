/*
 * Creates ad managers on named, kept-alive objects, optionally below a scaled canvas, and gives
 * tests ways to read the plug-in's call log, send native callbacks and change scene. The shared ad
 * state is reset before and after the test, so nothing carries over in either direction. Callback
 * finds its target by object name, so the name used there must stay the same as the one MakeAd
 * gives its object.
 */
#include "support/ad_fixture.h"

#include "core/delay_call.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"

namespace testing_support {

AdTest::AdTest() {
  game::MyADManager::ResetRun();
}

AdTest::~AdTest() {
  game::MyADManager::ResetRun();
}

engine::Ref<game::MyADManager> AdTest::MakeAd(
    game::ADType channel, const std::function<void(game::MyADManager&)>& setup) {
  auto go = engine::GameObject::Create("MyADManager");
  // The object stays inactive until the channel and `setup` have written their fields; activating
  // it earlier would start the manager half configured.
  go->SetActive(false);
  auto ad = go->AddComponent<game::MyADManager>();
  ad->aDType = channel;
  if (setup) setup(*ad);
  engine::DontDestroyOnLoad(*go);
  go->SetActive(true);
  return ad;
}

engine::Ref<game::MyADManager> AdTest::MakeAdUnderScaledCanvas(game::ADType channel) {
  auto root = engine::GameObject::Create("ADCanvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  auto scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({1280, 720});
  scaler->set_matchWidthOrHeight(1);
  engine::DontDestroyOnLoad(*root);
  auto ad = MakeAd(channel);
  // MakeAd has already activated the manager here, so it joins the canvas only after its start as
  // a root object.
  ad->transform().SetParent(&root->transform());
  return ad;
}

std::vector<std::string> AdTest::Calls(std::size_t since) {
  std::vector<std::string> out;
  const auto& calls = plugin().calls();
  // A `since` at or past the end of the log gives an empty list.
  for (std::size_t i = since; i < calls.size(); ++i)
    out.push_back(calls[i].method);
  return out;
}

bool AdTest::Callback(const std::string& method, const std::string& text) {
  return engine::NativeBridge::DeliverCallback("MyADManager", method, text);
}

void AdTest::EnterScene(const std::string& name) {
  engine().RegisterSceneBuilder(name, [] {});
  engine().LoadScene(name);
}

}  // namespace testing_support
