#include "platform/graphics.h"

#include <gmock/gmock.h>

#include "platform/sprite_renderer.h"
#include "support/fake_pictures.h"
#include "support/ui_fixture.h"

using namespace engine;
using testing_support::FakePictures;
using testing_support::UITest;

namespace {

class GraphicsTest : public UITest {
 protected:
  FakePictures pictures_;
  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
};

TEST_F(GraphicsTest, ImageNativeSizeAndFill) {
  auto img = MakeImage("Img", canvas_->transform());
  img->rectTransform().StretchToParent();
  img->set_sprite(pictures_.Sprite({64, 32}));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform().rect().size(), Vec2(64, 32));
  EXPECT_EQ(img->rectTransform().anchorMax(), img->rectTransform().anchorMin());
  // A sprite of 200 pixels per unit on a canvas of 100 is drawn at half its pixels.
  img->set_sprite(pictures_.Sprite({64, 32}, 200));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform().rect().size(), Vec2(32, 16));

  img->set_fillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->set_fillAmount(-1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);

  auto raw = MakeRect("Raw", canvas_->transform())->gameObject().AddComponent<RawImage>();
  raw->set_texture(pictures_.Texture({256, 128}));
  raw->uvRect = {0, 0, 0.5f, 1};
  raw->SetNativeSize();
  EXPECT_EQ(raw->rectTransform().rect().size(), Vec2(128, 128));
}

TEST_F(GraphicsTest, SpritesInDataFilesAreResources) {
  auto flower = pictures_.AddResource("ui/flower", {10, 10});
  ASSERT_TRUE(flower);
  Json doc = Json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Image", "fields": {"sprite": {"resource": "ui/flower"},
                                                              "raycastTarget": false}}]},
    {"name": "B", "components": [{"type": "Image", "fields": {"sprite": {"resource": "ui/none"}}}]},
    {"name": "C", "components": [{"type": "SpriteRenderer",
                                  "fields": {"sprite": {"resource": "ui/flower"},
                                             "sortingOrder": 3}}]}]})");
  engine().BuildFromJson(doc, engine().activeScene(), nullptr, "test");
  auto a = Find("A")->GetComponent<Image>();
  EXPECT_EQ(a->sprite(), flower);
  EXPECT_FALSE(a->raycastTarget());
  EXPECT_FALSE(Find("B")->GetComponent<Image>()->sprite());
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "resources: no picture \"ui/none\""));
  EXPECT_EQ(Find("C")->GetComponent<SpriteRenderer>()->sprite(), flower);
  EXPECT_EQ(Find("C")->GetComponent<SpriteRenderer>()->sortingOrder, 3);
  // Saving names the resource again; clones share the picture.
  const FieldInfo* f = TypeRegistry::Get().Find("Image")->FindField("sprite");
  EXPECT_EQ(f->save(static_cast<Component*>(a.get())), Json({{"resource", "ui/flower"}}));
  EXPECT_EQ(Instantiate(*Find("A"))->GetComponent<Image>()->sprite(), flower);
}

struct TextCase {
  const char* name;
  std::string text;
  float width;  // of the text's rectangle
  int fontSize;
  Text::HorizontalWrap wrap;
  int lines;
  float preferredWidth;
};

TEST_F(GraphicsTest, TextPreferredSizeFollowsContent) {
  using W = Text::HorizontalWrap;
  const TextCase cases[] = {
      {"empty", "", 100, 20, W::Wrap, 1, 0},
      {"one short line", "abc", 100, 20, W::Wrap, 1, 30},
      {"words wrap at spaces", "hello world again", 100, 20, W::Wrap, 3, 170},
      {"a word longer than the line breaks", "abcdefghijklmnop", 100, 20, W::Wrap, 2, 160},
      {"wide characters break anywhere", "你好世界你好", 100, 20, W::Wrap, 2, 120},
      {"line breaks count", "a\nb\n\nc", 100, 20, W::Wrap, 4, 10},
      {"no wrapping when overflowing", "hello world again", 100, 20, W::Overflow, 1, 170},
  };
  auto t = MakeRect("Text", canvas_->transform())->gameObject().AddComponent<Text>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t->rectTransform().set_sizeDelta({c.width, 30});
    t->fontSize = c.fontSize;
    t->horizontalOverflow = c.wrap;
    t->set_text(c.text);
    EXPECT_EQ(t->lineCount(), c.lines);
    EXPECT_FLOAT_EQ(t->preferredHeight(), c.text.empty() ? 0 : c.lines * 20.0f);
    EXPECT_FLOAT_EQ(t->preferredWidth(), c.preferredWidth);
  }
  t->lineSpacing = 1.5f;
  t->set_text("a\nb");
  EXPECT_FLOAT_EQ(t->preferredHeight(), 60);
}

TEST_F(GraphicsTest, SpriteRendererBoundsInTheWorld) {
  Ref<GameObject> go = GameObject::Create("Picture");
  auto sr = go->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sr->bounds(), Rect());
  sr->set_sprite(pictures_.Sprite({200, 100}, 100, {}, {0, 0}));  // pivot at the lower-left
  go->transform().set_position({1, 2, 0});
  go->transform().set_localScale({2, 2, 1});
  EXPECT_EQ(sr->bounds(), Rect(1, 2, 4, 2));
}

}  // namespace
