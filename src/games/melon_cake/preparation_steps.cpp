#include "games/melon_cake/preparation_steps.h"

#include "interaction/image_change3.h"
#include "platform/ease.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"

namespace game {

namespace {

constexpr double kBarTime = 0.2;

float Share(const engine::Ref<ImageChange3>& canvas) {
  return canvas ? canvas->completeness2 : 0.0f;
}

float MeanShare(const engine::Ref<ImageChange3>& a, const engine::Ref<ImageChange3>& b) {
  return (Share(a) + Share(b)) * 0.5f;
}

}  // namespace

void ShowScrapeProgress(const engine::Ref<engine::GameObject>& jdt, float progress) {
  engine::Transform* bar =
      jdt && jdt->transform().childCount() > 1 ? jdt->transform().GetChild(1) : nullptr;
  engine::Ref<engine::Image> image =
      bar ? bar->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  engine::tweens::FillTo(*image, progress, kBarTime).SetEase(engine::Ease::Linear);
}

void Hamigua1::JinDu() {
  ShowScrapeProgress(jdt, MeanShare(huashua0, huashua1));
}
void XiGua1::JinDu() {
  ShowScrapeProgress(jdt, MeanShare(huashua0, huashua1));
}
void YangJiaoMiGua2::JinDu() {
  ShowScrapeProgress(jdt, MeanShare(huashua0, huashua1));
}
void TianGua1::JinDu() {
  ShowScrapeProgress(jdt, Share(huashua0));
}
void TianGua1::Drop(const engine::Ref<engine::Transform>&) {}
void Hamigua2::JinDu() {
  ShowScrapeProgress(jdt, Share(huashua0));
}
void TianGua2::JinDu() {
  ShowScrapeProgress(jdt, Share(huashua0));
}

static const auto kRegHamigua1 = engine::Register<Hamigua1, engine::Behaviour>("Hamigua1")
                                     .Field("jdt", &Hamigua1::jdt)
                                     .Field("huashua0", &Hamigua1::huashua0)
                                     .Field("huashua1", &Hamigua1::huashua1)
                                     .Method("JinDu", &Hamigua1::JinDu);
static const auto kRegXiGua1 = engine::Register<XiGua1, engine::Behaviour>("XiGua1")
                                   .Field("jdt", &XiGua1::jdt)
                                   .Field("huashua0", &XiGua1::huashua0)
                                   .Field("huashua1", &XiGua1::huashua1)
                                   .Method("JinDu", &XiGua1::JinDu);
static const auto kRegYangJiaoMiGua2 =
    engine::Register<YangJiaoMiGua2, engine::Behaviour>("YangJiaoMiGua2")
        .Field("jdt", &YangJiaoMiGua2::jdt)
        .Field("huashua0", &YangJiaoMiGua2::huashua0)
        .Field("huashua1", &YangJiaoMiGua2::huashua1)
        .Method("JinDu", &YangJiaoMiGua2::JinDu);
static const auto kRegTianGua1 = engine::Register<TianGua1, engine::Behaviour>("TianGua1")
                                     .Field("jdt", &TianGua1::jdt)
                                     .Field("huashua0", &TianGua1::huashua0)
                                     .Method("JinDu", &TianGua1::JinDu);
static const auto kRegHamigua2 = engine::Register<Hamigua2, engine::Behaviour>("Hamigua2")
                                     .Field("jdt", &Hamigua2::jdt)
                                     .Field("huashua0", &Hamigua2::huashua0)
                                     .Field("isTwo", &Hamigua2::isTwo)
                                     .Method("JinDu", &Hamigua2::JinDu);
static const auto kRegTianGua2 = engine::Register<TianGua2, engine::Behaviour>("TianGua2")
                                     .Field("jdt", &TianGua2::jdt)
                                     .Field("huashua0", &TianGua2::huashua0)
                                     .Field("isTwo", &TianGua2::isTwo)
                                     .Method("JinDu", &TianGua2::JinDu);

}  // namespace game
