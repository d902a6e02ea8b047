/*
 * Points the promotion code at a local test server and builds the data that server hands out. The
 * replies name icon addresses on the same server, so a test makes them loadable by calling
 * ServePicture with the matching path, such as "/icon/app0.png". After stepping the engine until
 * the requests are done, FormsTo and QueriesTo read back what the server received.
 */
#include "support/promotion_fixture.h"

#include "ads/web_services.h"
#include "platform/png_codec.h"
#include "platform/web.h"

namespace testing_support {

PromotionTest::PromotionTest() {
  game::MakerServices::AppListBase() = server_.Url("");
  game::MakerServices::WebApiBase() = server_.Url("");
  game::promotion::PrivacyConsent::ResetRun();
  auto& settings = engine::web::Settings();
  settings.connectTimeout = 1;
  settings.totalTimeout = 2;
}

PromotionTest::~PromotionTest() {
  // The server is a member and outlives this body, so the base addresses stop pointing at it
  // before it goes away.
  game::MakerServices::Reset();
  game::promotion::PrivacyConsent::ResetRun();
}

bool PromotionTest::StepUntil(const std::function<bool()>& done) {
  // Frames move the manual clock without waiting for real time, so very many can pass before a
  // reply arrives over the socket. The count is only a last stop.
  for (long i = 0; i < 20'000'000 && !done(); ++i)
    Step();
  return done();
}

// Text is joined without escaping, so `prefix` and `mark` must not hold quotes or backslashes. A
// count of 0 gives an empty "apps" array.
std::string PromotionTest::DomesticReply(int count, const std::string& prefix,
                                         const std::string& mark) const {
  std::string apps;
  for (int i = 0; i < count; ++i) {
    const std::string n = prefix + std::to_string(i);
    if (i) apps += ",";
    apps += R"({"app_name":")" + n + R"(","app_image":")" + server_.Url("/icon/" + n + ".png") +
            R"(","app_link":"market://details?id=com.maker.)" + n + R"(","is_recommend":")" + mark +
            R"("})";
  }
  return R"({"status":"success","data":{"num":)" + std::to_string(count) + R"(,"apps":[)" + apps +
         "]}}";
}

std::string PromotionTest::OverseasReply(int count, const std::string& prefix) const {
  std::string apps;
  for (int i = 0; i < count; ++i) {
    const std::string n = prefix + std::to_string(i);
    if (i) apps += ",";
    apps += R"({"app_bag":"com.maker.)" + n + R"(","tag_name":"0","app_name":")" + n +
            R"(","app_image":")" + server_.Url("/icon/" + n + ".png") +
            R"(","app_url":"market://details?id=com.maker.)" + n + R"("})";
  }
  // The status is the number 200 here, while the domestic reply carries the string "success".
  return R"({"status":200,"data":{"apps":[)" + apps + "]}}";
}

void PromotionTest::ServePicture(const std::string& path) {
  std::vector<engine::Color32> pixels(4 * 4, engine::Color32{10, 200, 30, 255});
  std::vector<std::uint8_t> png = engine::png::Encode(4, 4, pixels);
  // The same bytes answer each request to this path, with status 200 and a PNG content type.
  server_.On(path, {std::string(png.begin(), png.end()), 200, "image/png"});
}

engine::Ref<game::RecommendedGameDisplayItem> PromotionTest::MakeTile(const std::string& name,
                                                                      engine::Transform* parent) {
  // A canvas made here is named after the tile, so tiles with different names get canvases with
  // different names.
  engine::Transform& at = parent ? *parent : MakeCanvas(name + " canvas")->transform();
  auto rect = MakeRect(name, at);
  auto tile = rect->gameObject().AddComponent<game::RecommendedGameDisplayItem>();
  rect->gameObject().AddComponent<engine::Button>();
  auto pack = MakeRect("imagePack", *rect);
  tile->imagePack = pack;
  tile->image = MakeImage("image", *pack);
  tile->waitImage = MakeRect("waitImage", *rect);
  auto label = MakeRect("txt", *rect);
  tile->txt = label->gameObject().AddComponent<engine::Text>();
  return tile;
}

std::vector<std::vector<std::pair<std::string, std::string>>> PromotionTest::FormsTo(
    const std::string& path) {
  std::vector<std::vector<std::pair<std::string, std::string>>> out;
  for (const auto& r : server_.requests())
    if (r.path == path) out.push_back(r.form);
  return out;
}

std::vector<std::string> PromotionTest::QueriesTo(const std::string& path) {
  std::vector<std::string> out;
  for (const auto& r : server_.requests())
    if (r.path == path) out.push_back(r.query);
  return out;
}

}  // namespace testing_support
