/*
 * Checks how images, raw images, text and sprite renderers size themselves, load from JSON and
 * report their bounds. The fixture gives the tests a canvas to build under and a source of fake
 * pictures, whose sizes the tests choose, so expected rectangles follow by arithmetic. Text is
 * different: its expected widths are summed from the UI font's own advances, so they are not fixed
 * numbers.
 */
#include "platform/graphics.h"

#include <gmock/gmock.h>

#include "platform/font.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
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
  // Stretching sets the anchors apart, so finding them equal after SetNativeSize shows that the
  // call brought them together.
  img->rectTransform().StretchToParent();
  img->set_sprite(pictures_.Sprite({64, 32}));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform().rect().size(), Vec2(64, 32));
  EXPECT_EQ(img->rectTransform().anchorMax(), img->rectTransform().anchorMin());
  // A sprite of 200 pixels per unit on a canvas of 100 is drawn at half its pixels.
  img->set_sprite(pictures_.Sprite({64, 32}, 200));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform().rect().size(), Vec2(32, 16));

  // Values outside 0 to 1 are clamped when set: 1.5 reads back as 1 and -1 as 0.
  img->set_fillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->set_fillAmount(-1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);

  auto raw = MakeRect("Raw", canvas_->transform())->gameObject().AddComponent<RawImage>();
  raw->set_texture(pictures_.Texture({256, 128}));
  // The native size counts only the part of the texture that uvRect shows: 256 * 0.5 by 128 * 1
  // gives 128 by 128.
  raw->uvRect = {0, 0, 0.5f, 1};
  raw->SetNativeSize();
  EXPECT_EQ(raw->rectTransform().rect().size(), Vec2(128, 128));
}

TEST_F(GraphicsTest, SpritesInDataFilesAreResources) {
  auto flower = pictures_.AddResource("ui/flower", {10, 10});
  ASSERT_TRUE(flower);
  // B names a resource that was never added. That must cost only a warning and leave its sprite
  // null, while C, which comes after it, still loads.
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
  // The field is found by type and field name, and its save function takes the base Component
  // pointer, hence the cast.
  EXPECT_EQ(f->save(static_cast<Component*>(a.get())), Json({{"resource", "ui/flower"}}));
  EXPECT_EQ(Instantiate(*Find("A"))->GetComponent<Image>()->sprite(), flower);
}

// Widths follow the UI's font, so the cases give their rectangle's width in the font's advances.
float Advances(const std::string& text, float fontSize) {
  // Adds one advance per code point, so a Chinese character, three bytes in UTF-8, counts once. It
  // knows nothing of line breaks; pass it a single line.
  float w = 0;
  for (char32_t cp : text::ToUtf32(text))
    w += font::Advance(cp, fontSize);
  return w;
}

// One text and the layout expected of it. The line count is taken with wrapping applied but the
// widest line without, so "hello world again" can fill three lines and still prefer the width of
// the whole sentence.
struct TextCase {
  const char* name;
  std::string text;
  float width;  // of the text's rectangle
  Text::HorizontalWrap wrap;
  int lines;
  std::string widest;  // the widest line without wrapping
};

TEST_F(GraphicsTest, TextPreferredSizeFollowsContent) {
  ASSERT_TRUE(font::Available()) << "the UI font is missing (scripts/deps.sh installs it)";
  using W = Text::HorizontalWrap;
  auto A = [](const std::string& t) { return Advances(t, 20); };
  // Wide enough for the longest of the three words but not for two of them together, which forces
  // one word per line. The extra 1 keeps rounding from breaking a word that just fits.
  const float word = std::max({A("hello"), A("world"), A("again")}) + 1;
  // The slack added to each width is less than one more character. Sixteen x's in room for eight
  // and a bit make two lines, and six Chinese characters in room for five push the last onto a
  // second line.
  const TextCase cases[] = {
      {"empty", "", 100, W::Wrap, 1, ""},
      {"one short line", "abc", A("abc") + 1, W::Wrap, 1, "abc"},
      {"words wrap at spaces", "hello world again", word, W::Wrap, 3, "hello world again"},
      {"a word longer than the line breaks", std::string(16, 'x'), A("xxxxxxxx") + 0.5f, W::Wrap, 2,
       std::string(16, 'x')},
      {"wide characters break anywhere", "你好世界你好", A("你好世界你") + 0.5f, W::Wrap, 2,
       "你好世界你好"},
      {"line breaks count", "a\nbb\n\nc", 100, W::Wrap, 4, "bb"},
      {"no wrapping when overflowing", "hello world again", word, W::Overflow, 1,
       "hello world again"},
  };
  // One component serves all the cases, so each also checks that a new width, wrap mode and text
  // replace the previous layout.
  auto t = MakeRect("Text", canvas_->transform())->gameObject().AddComponent<Text>();
  t->fontSize = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t->rectTransform().set_sizeDelta({c.width, 30});
    t->horizontalOverflow = c.wrap;
    t->set_text(c.text);
    EXPECT_EQ(t->lineCount(), c.lines);
    // Empty text still counts one line but prefers no height. Otherwise each line adds the font
    // size: "a\nbb\n\nc" has four lines, the blank one included, so 80.
    EXPECT_FLOAT_EQ(t->preferredHeight(), c.text.empty() ? 0 : c.lines * 20.0f);
    EXPECT_FLOAT_EQ(t->preferredWidth(), A(c.widest));
  }
  // Spacing scales every line, the last one too: 2 lines * 20 * 1.5 = 60.
  t->lineSpacing = 1.5f;
  t->set_text("a\nb");
  EXPECT_FLOAT_EQ(t->preferredHeight(), 60);
  // The font is proportional and scales with the size; Chinese characters are a full em wide.
  EXPECT_LT(A("iii"), A("mmm"));
  EXPECT_FLOAT_EQ(Advances("mmm", 40), 2 * A("mmm"));
  EXPECT_NEAR(A("你"), 20, 1);
}

TEST_F(GraphicsTest, SpriteRendererBoundsInTheWorld) {
  Ref<GameObject> go = GameObject::Create("Picture");
  auto sr = go->AddComponent<SpriteRenderer>();
  // Without a sprite the bounds are an empty rectangle, not an error.
  EXPECT_EQ(sr->bounds(), Rect());
  sr->set_sprite(pictures_.Sprite({200, 100}, 100, {}, {0, 0}));  // pivot at the lower-left
  go->transform().set_position({1, 2, 0});
  go->transform().set_localScale({2, 2, 1});
  // 200 by 100 pixels at 100 per unit is 2 by 1 units, doubled by the scale to 4 by 2. With the
  // pivot at the lower-left, the position (1, 2) is the rectangle's corner.
  EXPECT_EQ(sr->bounds(), Rect(1, 2, 4, 2));
}

}  // namespace
