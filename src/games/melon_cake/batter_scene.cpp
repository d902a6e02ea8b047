#include "games/melon_cake/batter_scene.h"

namespace game {

void LV2::Awake() {
  instance = this;
}

void LV2::Drop(engine::Ref<engine::Transform>, engine::Ref<engine::Transform>) {}
void LV2::Drop_daoniunai(engine::Ref<engine::Transform>, engine::Ref<engine::Transform>) {}
void LV2::Drop_daotangmianfen(engine::Ref<engine::Transform>, engine::Ref<engine::Transform>) {}
void LV2::Drop_dafadanqing(engine::Ref<engine::Transform>, engine::Ref<engine::Transform>) {}
void LV2::Drop_shaozi(engine::Ref<engine::Transform>, engine::Ref<engine::Transform>) {}

static const auto kRegLV2 =
    engine::Register<LV2, engine::Behaviour>("LV2")
        .Field("drop_daoniunai", &LV2::drop_daoniunai)
        .Field("drop_daotangmianfen", &LV2::drop_daotangmianfen)
        .Field("drop_dafadanqing", &LV2::drop_dafadanqing)
        .Field("niunai_num", &LV2::niunai_num)
        .Field("isShaoZi", &LV2::isShaoZi)
        .Field("isJiaoBan_wan0", &LV2::isJiaoBan_wan0)
        .Field("isJiaoBan_wan1", &LV2::isJiaoBan_wan1)
        .Field("lvwang1", &LV2::lvwang1)
        .Field("wan", &LV2::wan)
        .Field("jiaoban", &LV2::jiaoban)
        .Field("tankuang_tangwan_dafadanqing", &LV2::tankuang_tangwan_dafadanqing)
        .Field("jiaoban_danbaimianfenhunhe", &LV2::jiaoban_danbaimianfenhunhe);

}  // namespace game
