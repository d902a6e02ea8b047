// The promotion views' heavier steps: building a more-games page of 1000 records whose icons
// are all in the cache (the whole picture chain runs inside Show), cleaning a 100 KB policy
// text of its tags in one pass beside the stepwise search-and-remove it replaces, and the frame
// that opens a policy text of growing size (cut at its cap).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/download_caches.h"
#include "ads/privacy.h"
#include "ads/promotion.h"
#include "ads/start_canvas_hosts.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/graphics.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/png_codec.h"
#include "platform/rect_transform.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Builds a JSON array of app records in one string, with a comma before each record but the first,
// so a count of 0 gives "[]". The index in each name makes every image address different: prefix
// "top" and count 2 give top0 and top1. The prefix goes in unescaped, so it must hold no quotes or
// backslashes.
std::string DomesticApps(int count, const std::string& prefix) {
  std::string apps;
  for (int i = 0; i < count; ++i) {
    const std::string n = prefix + std::to_string(i);
    if (i) apps += ",";
    apps += R"({"app_name":")" + n + R"(","app_image":"https://icons.example.com/)" + n +
            R"(.png","app_link":"market://details?id=com.maker.)" + n + R"(","is_recommend":"0"})";
  }
  return "[" + apps + "]";
}

Ref<RectTransform> Rect(const std::string& name, Transform& parent) {
  Ref<GameObject> go = GameObject::Create(name, &parent);
  return go->AddComponent<RectTransform>();
}

// Wires the tile's fields by hand to children it creates, with the image nested inside imagePack.
// The same builder makes the prefab and the four top tiles of each page.
Ref<game::RecommendedGameDisplayItem> Tile(const std::string& name, Transform& parent) {
  Ref<RectTransform> rect = Rect(name, parent);
  auto tile = rect->gameObject().AddComponent<game::RecommendedGameDisplayItem>();
  tile->imagePack = Rect("imagePack", *rect);
  tile->image = Rect("image", *tile->imagePack)->gameObject().AddComponent<Image>();
  tile->waitImage = Rect("waitImage", *rect);
  tile->txt = Rect("txt", *rect)->gameObject().AddComponent<Text>();
  return tile;
}

void BM_CachedThousandTilePage(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after it and outlives the engine's teardown.
  LogCapture quiet;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_promotion";
  folders::SetPersistent(dir);
  Engine engine;
  auto host = GameObject::Create("host")->AddComponent<game::Canvas_Start_Honor>();
  host->topAppDataList = JsonNode::Parse(DomesticApps(4, "top")).Elements();
  host->subAppDataList = JsonNode::Parse(DomesticApps(1000, "sub")).Elements();
  engine.Step(kFrame);
  // Asked for here with the result dropped, so that any set-up on first use falls outside the
  // timed loop.
  game::DownloadCachesMgr::Instance();
  std::vector<Color32> pixels(64 * 64, Color32{40, 120, 200, 255});
  const std::vector<std::uint8_t> png = png::Encode(64, 64, pixels);
  // Each file is named by the MD5 of its record's image address, and all 1004 get the same encoded
  // picture. They must be on disk before the first Show.
  for (const auto* list : {&host->topAppDataList, &host->subAppDataList})
    for (const auto& app : *list)
      files::WriteBytes(game::DownloadCachesMgr::ImagePathName() /
                            game::DownloadCachesMgr::StrToMD5(app["app_image"].ToString()),
                        png);
  Ref<GameObject> root = GameObject::Create("root");
  root->AddComponent<RectTransform>();
  // The prefab hangs under its own root and not under a page, so destroying a page leaves it
  // usable for the next pass.
  Ref<GameObject> prefab = &Tile("itemPrefab", root->transform())->gameObject();
  for (auto _ : state) {
    auto pageObject = GameObject::Create("page");
    auto page = pageObject->AddComponent<game::RecommendedGameListCtrl>();
    for (int i = 0; i < 4; ++i)
      page->topViewItems.push_back(Tile("top", pageObject->transform()));
    page->itemPrefab = prefab;
    page->subViewContent = Rect("grid", pageObject->transform());
    page->ScrollViewContent = Rect("scroll", pageObject->transform());
    page->Show();
    // 4 top records and 1000 sub records make 1004. No frame is stepped after Show, so the index
    // gets there only if the whole chain ran inside that call.
    if (page->imageIndex != 1004) state.SkipWithError("the chain did not run through");
    state.PauseTiming();
    // Pages would otherwise pile up from pass to pass; the teardown is kept out of the measured
    // time.
    DestroyImmediate(*pageObject);
    state.ResumeTiming();
  }
  state.counters["tiles"] = 1004;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CachedThousandTilePage)->Unit(benchmark::kMillisecond);

// The fixed seed gives both strip benchmarks the same text. Unsigned overflow wraps, and the
// higher bits are used because the low bits of such a generator repeat quickly. Remainders 3 and 4
// both add words, so words come up about twice as often as any one tag. The longest piece is 16
// bytes, so the text ends at most 15 bytes past 102400.
std::string PolicyText() {
  std::string text;
  unsigned seed = 11;
  while (text.size() < 100 * 1024) {
    seed = seed * 1103515245 + 12345;
    switch ((seed >> 16) % 5) {
      case 0:
        text += "<span class=\"p\">";
        break;
      case 1:
        text += "</span>";
        break;
      case 2:
        text += "<br/>";
        break;
      default:
        text += "privacy words ";
        break;
    }
  }
  return text;
}

void BM_StripTagsOnePass(benchmark::State& state) {
  const std::string text = PolicyText();
  for (auto _ : state)
    benchmark::DoNotOptimize(game::promotion::StripRuns(text, '<', '>'));
  // Counts the bytes of the input and not of the stripped result, so the rates of the two strip
  // benchmarks compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StripTagsOnePass)->Unit(benchmark::kMicrosecond);

void BM_StripTagsStepwise(benchmark::State& state) {
  const std::string text = PolicyText();
  for (auto _ : state)
    benchmark::DoNotOptimize(game::promotion::StripRunsStepwise(text, '<', '>'));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StripTagsStepwise)->Unit(benchmark::kMicrosecond);

// The frame that opens the overseas policy view with a reply of the argument's KB of text: the
// cleaning, the cut and the layout of what is shown (its height is what the view reads).
void BM_OpenPolicyText(benchmark::State& state) {
  LogCapture quiet;
  Engine engine;
  std::string content;
  // The size is counted before cleaning, tags included, and only whole 60-byte sentences are
  // added: an argument of 64 asks for 65536 bytes and gets 1093 copies, 65580 bytes.
  while (content.size() < static_cast<std::size_t>(state.range(0)) * 1024)
    content += "Your privacy matters to us. <b>We</b> keep&nbsp;little.<br/>";
  // The content can be pasted in raw because the sentence has no quotes or backslashes.
  const std::string reply = R"({"status":200,"data":{"content":")" + content + R"("}})";
  Ref<GameObject> canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  auto view = canvas->AddComponent<game::YinSiZhengCeView>();
  view->txt = Rect("txt", canvas->transform())->gameObject().AddComponent<Text>();
  // One frame passes before timing starts, so first-frame work is not charged to the opening.
  engine.Step(kFrame);
  std::size_t shown = 0;
  for (auto _ : state) {
    view->ShowItem(reply);
    engine.Step(kFrame);
    benchmark::DoNotOptimize(view->txt->preferredHeight());
    state.PauseTiming();
    // The length is read before the text is emptied. Emptying it makes each pass start from a
    // blank view instead of one that already holds the same text.
    shown = view->txt->text().size();
    view->txt->set_text("");
    state.ResumeTiming();
  }
  state.counters["shown_bytes"] = static_cast<double>(shown);
}
BENCHMARK(BM_OpenPolicyText)->Arg(64)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
