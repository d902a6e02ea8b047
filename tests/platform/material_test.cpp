#include "platform/material.h"

#include "platform/files.h"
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
                       "floats": {"_Amount": 0.25}})");
  auto m = resources::LoadMaterial("fx/fade");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "fade");
  EXPECT_EQ(m->shader, "Unlit/Fade");
  EXPECT_EQ(m->color(), (Color{0, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.25f);
  EXPECT_FALSE(m->HasProperty("_Other"));
  EXPECT_EQ(m->GetColor("_Other"), Color::Clear());
  EXPECT_EQ(resources::LoadMaterial("fx/fade"), m) << "one material per path";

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
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "bad.mat.json\": parse error"));
  EXPECT_EQ(resources::LoadMaterial("../outside"), nullptr);
  // A shader name of the wrong kind is a warning and the default shader, never a throw.
  files::WriteText(data_.path() / "resources" / "fx" / "odd.mat.json", R"({"shader": 5})");
  auto odd = resources::LoadMaterial("fx/odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->shader, "Unlit/Color");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "\"shader\" has the wrong kind of value: 5"));
}

}  // namespace
