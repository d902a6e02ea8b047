/*
 * Requests one advert, downloads its picture and runs the panel that shows it. GetData starts the
 * chain: HttpPost waits for consent and posts the request, ShowItem reads the reply, and
 * DownloadImage loads the picture, sets isStandby and calls Show when isAutoShow is on. isStandby
 * is the gate between loading and showing, so a Show that comes too early only logs. Show and
 * Close share the saved time scale, and Close fires finEvent once the panel is out.
 */
#include "ads/house_inter_ad.h"

#include "ads/ad_manager.h"
#include "ads/start_canvas_hosts.h"
#include "ads/web_services.h"
#include "core/my_widget.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/screen_camera.h"
#include "platform/tween.h"
#include "platform/web.h"

namespace game {

using Host = Canvas_Start_Honor_overseas;

// While instance is empty the search runs again on each call, because its result is not stored
// here.
engine::Ref<VandrelInterAD> VandrelInterAD::Instance() {
  if (instance) return instance;
  return engine::Engine::Current().FindObjectOfType<VandrelInterAD>();
}

void VandrelInterAD::Start() {
  // With a manager of another ad type the object switches itself off before its buttons are wired.
  // Without a manager the panel stays in use.
  if (MyADManager::Instance && MyADManager::Instance->aDType != ADType::HonorHaiWai) {
    gameObject().SetActive(false);
    return;
  }
  // Measured once, here: ShowItem picks the landscape or portrait picture by this value, so
  // turning the screen later does not change the choice.
  isHorizontal = engine::Screen::width() > engine::Screen::height();
  MyWidget::FadeWithRay(engine::Ref<engine::Component>(this), 0, 0);
  engine::Ref<VandrelInterAD> self(this);
  if (clickBtn)
    clickBtn->onClick.AddListener([self] {
      if (self) self->Click();
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });
}

void VandrelInterAD::GetData() {
  engine::log::Info("华为海外 GetData Start");
  StartRoutine(HttpPost());
}

engine::Routine VandrelInterAD::HttpPost() {
  // Cleared before the first wait, so Show refuses the previous advert while a new one is loading.
  isStandby = false;
  // The request carries the device id: it waits for the privacy consent.
  if (!promotion::PrivacyConsent::Given())
    co_await engine::WaitUntil{[] { return promotion::PrivacyConsent::Given(); }};
  engine::Ref<Host> host = Host::Instance();
  auto request =
      MakerServices::PostWebApi("/v1/api/advert", {{"country", host ? host->_country : ""},
                                                   {"app_code", host ? host->appCode : ""},
                                                   {"mac_ip", Host::StaticGetMacIp()}});
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  engine::log::Info("华为海外 GetData End " + request->body());
  ShowItem(request->body());
}

void VandrelInterAD::ShowItem(const std::string& jsonValue) {
  engine::JsonNode reply = promotion::ParseReply(jsonValue, "VandrelInterAD advert");
  // Any other status ends the chain with isStandby still false from HttpPost, so Show keeps
  // refusing until another request gets through.
  if (!promotion::StatusIs(reply, "200")) {
    engine::log::Info("获取数据失败");
    return;
  }
  Host::StaticAdvert();
  engine::JsonNode data = reply["data"];
  std::string url = data[isHorizontal ? "landscape_image" : "portrait_image"].ToString();
  baoMing = data["advert_bag"].ToString();
  ios_id = data["ios_id"].ToString();
  if (engine::Ref<Host> host = Host::Instance()) host->SetAdvertId(data["advert_id"].ToString());
  StartRoutine(DownloadImage(std::move(url)));
}

// The address is taken by value so that the coroutine owns it: ShowItem has returned, and its
// local string is gone, when the download resumes.
engine::Routine VandrelInterAD::DownloadImage(std::string imageUrl) {
  engine::log::Info("Vandrel插页:" + imageUrl);
  // An empty address ends the chain before isStandby is set, so the advert does not appear.
  if (imageUrl.empty()) co_return;
  auto request = engine::web::GetPicture(imageUrl);
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  const auto& picture = request->texture();
  std::shared_ptr<engine::Sprite> sprite =
      picture ? engine::Sprite::Create(picture,
                                       engine::Rect(0, 0, static_cast<float>(picture->width()),
                                                    static_cast<float>(picture->height())),
                                       {0, 0})
              : nullptr;
  if (sprite && image)
    image->set_sprite(sprite);
  else
    engine::log::Error("Vandrel插页: no picture from " + imageUrl + ": " + request->error());
  isStandby = true;
  engine::log::Info("Vandrel插页广告 准备完成");
  if (isAutoShow) Show();
}

void VandrelInterAD::Show() {
  if (!isStandby) {
    engine::log::Info("AD Vandrel插页广告,没有准备好");
    return;
  }
  // The scale to give back on close: the one found before the advert first came in.
  if (!shown_) timeScaleAtShow_ = engine::Time::timeScale();
  // A second Show before Close finds shown_ set and keeps the saved scale. Otherwise it would save
  // 0.001, and Close would leave the game nearly frozen.
  shown_ = true;
  engine::Time::SetTimeScale(kShowTimeScale);
  engine::Ref<engine::Component> self(this);
  MyWidget::Fade(engine::Ref<engine::GameObject>(&gameObject()), 1, 0);
  if (moveItem && outScreenPos && centerPos) {
    moveItem->set_position(outScreenPos->position());
    // The slide runs on game time, which is already slowed at this point, so its length is scaled
    // too: 0.5 * 0.001 = 0.0005 game seconds, which last 0.5 s on the clock.
    engine::tweens::MoveTo(*moveItem, centerPos->position(), 0.5 * engine::Time::timeScale())
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
          if (self) MyWidget::FadeWithRay(self, 1, 0);
        });
  } else {
    MyWidget::FadeWithRay(self, 1, 0);
  }
  MyADManager::StaticHideBanner();
  Host::StaticAdvertSuccess();
}

void VandrelInterAD::Click() {
  // Only the exact text "2" takes the first route; other values, an empty one included, go to
  // DownloadGame. A tap does not close the panel, so the slowed time lasts until Close.
  if (ios_id == "2")
    Host::ClickNewGameIcon(baoMing);
  else
    Host::DownloadGame(baoMing);
  Host::StaticADClick();
}

void VandrelInterAD::Close() {
  engine::Ref<VandrelInterAD> self(this);
  // Runs when the slide ends, or directly from Close when there is nothing to slide. The object
  // may be destroyed during the slide, hence the check.
  auto done = [self] {
    if (!self) return;
    MyWidget::FadeWithRay(engine::Ref<engine::Component>(self), 0, 0);
    MyADManager::StaticShowBanner();
    self->finEvent.Invoke();
  };
  // The slide takes 0.5 s of real time whatever scale the game goes back to.
  if (moveItem && outScreenPos)
    engine::tweens::MoveTo(*moveItem, outScreenPos->position(), 0.5)
        .SetEase(engine::Ease::OutExpo)
        .SetRealTime(true)
        .OnComplete(done);
  // The scale is back before done can run in the case without a slide, so finEvent listeners find
  // the game at its own speed. A Close without a Show before it sets the scale to 1.
  engine::Time::SetTimeScale(shown_ ? timeScaleAtShow_ : 1);
  shown_ = false;
  if (!moveItem || !outScreenPos) done();
}

namespace {
using V = VandrelInterAD;
const auto kRegVandrelInterAD = engine::Register<V, engine::Behaviour>("VandrelInterAD")
                                    .Field("moveItem", &V::moveItem)
                                    .Field("centerPos", &V::centerPos)
                                    .Field("outScreenPos", &V::outScreenPos)
                                    .Field("clickBtn", &V::clickBtn)
                                    .Field("closeBtn", &V::closeBtn)
                                    .Field("isHorizontal", &V::isHorizontal)
                                    .Field("image", &V::image)
                                    .Field("isAutoShow", &V::isAutoShow)
                                    .Field("baoMing", &V::baoMing)
                                    .Field("ios_id", &V::ios_id)
                                    .Field("isStandby", &V::isStandby)
                                    .Field("finEvent", &V::finEvent)
                                    .Method("GetData", &V::GetData)
                                    .Method("Show", &V::Show)
                                    .Method("Standby", &V::Standby)
                                    .Method("Click", &V::Click)
                                    .Method("Close", &V::Close);
}  // namespace

}  // namespace game
