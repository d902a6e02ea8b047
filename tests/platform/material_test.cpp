/*
 * Checks materials loaded from JSON files, and the UI hole that cuts into a cover. The fixture
 * makes its data directory the asset folder and creates resources/fx there, so a test first writes
 * its file and then asks for it by a path without the .mat.json ending. A failed load shows as a
 * null result, with the reason in the log.
 */
#include "platform/material.h"

#include "platform/files.h"
#include "platform/rect_transform.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Materials : public EngineTest {
 protected:
  Materials() {
    folders::SetAssets(data_.path());
    std::filesystem::create_directories(data_.path() / "resources" / "fx");
  }
};

TEST_F(Materials, LoadOnceFromTheirFileWithColoursAndNumbersByName) {
  files::WriteText(data_.path() / "resources" / "fx" / "fade.mat.json",
                   R"({"shader": "Unlit/Fade", "colors": {"_Color": [0, 0, 0, 0.5]},
                       "floats": {"_Amount": 0.25}, "vectors": {"_Center": [1, 2, 0, 0]}})");
  auto m = resources::LoadMaterial("fx/fade");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "fade");
  EXPECT_EQ(m->shader, "Unlit/Fade");
  EXPECT_EQ(m->color(), (Color{0, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.25f);
  EXPECT_EQ(m->GetVector("_Center"), (Vec4{1, 2, 0, 0}));
  EXPECT_TRUE(m->HasProperty("_Center"));
  m->SetVector("_Center", {3, 4, 0, 0});
  EXPECT_EQ(m->GetVector("_Center"), (Vec4{3, 4, 0, 0}));
  // An unknown vector reads as zero and the read does not create it, so HasProperty is still false
  // afterwards.
  EXPECT_EQ(m->GetVector("_Other"), Vec4{});
  EXPECT_FALSE(m->HasProperty("_Other"));
  EXPECT_EQ(m->GetColor("_Other"), Color::Clear());
  EXPECT_EQ(resources::LoadMaterial("fx/fade"), m) << "one material per path";

  // A round trip through the codec must end at the very same object, not at an equal copy.
  Json saved = FieldCodec<std::shared_ptr<Material>>::Save(m);
  std::shared_ptr<Material> back;
  FieldCodec<std::shared_ptr<Material>>::Load(back, saved, nullptr);
  EXPECT_EQ(back, m);
}

TEST_F(Materials, MissingOrBrokenFilesGiveNone) {
  files::WriteText(data_.path() / "resources" / "fx" / "bad.mat.json", "[1, 2");
  EXPECT_EQ(resources::LoadMaterial("fx/none"), nullptr);
  EXPECT_TRUE(log_.Contains("no material \"fx/none\""));
  EXPECT_EQ(resources::LoadMaterial("fx/bad"), nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "is not a JSON object"));
  EXPECT_EQ(resources::LoadMaterial("../outside"), nullptr);
}

// A hole cuts its own rectangle, as scaled, out of the nearest graphic above it, while it is on.
TEST_F(Materials, UnmaskHoleCutsItsRectangleOutOfTheCoverAbove) {
  Ref<GameObject> cover = GameObject::Create("cover");
  cover->AddComponent<RectTransform>()->set_sizeDelta({1000, 1000});
  auto coverImage = cover->AddComponent<Image>();
  Ref<GameObject> plain = GameObject::Create("plain", &cover->transform());
  Ref<GameObject> hole = GameObject::Create("hole", &plain->transform());
  auto rect = hole->AddComponent<RectTransform>();
  rect->set_sizeDelta({100, 100});
  auto unmask = hole->AddComponent<UIUnmask>();

  EXPECT_EQ(unmask->Cover(), coverImage) << "found above, past objects without a graphic";
  // The hole is 100 wide around the origin, so it reaches 50 each way: 40 and -40 lie inside, 60
  // outside. The z of 5 plays no part.
  EXPECT_TRUE(unmask->Cuts({40, -40, 5}));
  EXPECT_FALSE(unmask->Cuts({60, 0, 0}));
  // Scaling by 10 widens the reach from 50 to 500, so 400 is now inside.
  rect->set_localScale({10, 10, 1});
  EXPECT_TRUE(unmask->Cuts({400, 0, 0}));
  unmask->set_enabled(false);
  EXPECT_FALSE(unmask->Cuts({0, 0, 0}));

  Ref<GameObject> other = GameObject::Create("other");
  // A cover set by hand is taken although it is no ancestor of the hole.
  unmask->cover = other->AddComponent<Image>();
  EXPECT_EQ(unmask->Cover(), unmask->cover);
}

}  // namespace
