// Fixture for the promotion pieces: the ad fixture with a loopback server standing in for the
// maker's two web services (both base addresses point at it), short web timeouts, and builders
// for app-list replies, icon pictures and promotion tiles.
#pragma once

#include <string>
#include <vector>

#include "ads/promotion.h"
#include "platform/json.h"
#include "support/ad_fixture.h"
#include "support/test_server.h"

namespace testing_support {

class PromotionTest : public AdTest {
 protected:
  PromotionTest();
  ~PromotionTest() override;

  // Frames until `done` holds; the requests' own timeouts bound the real time this takes.
  bool StepUntil(const std::function<bool()>& done);
  // A domestic app-list reply with records named "<prefix>0", "<prefix>1", ... whose links end in
  // "=<package prefix>.<n>" and whose icons are "/icon/<prefix><n>.png" on the server.
  std::string DomesticReply(int count, const std::string& prefix = "app",
                            const std::string& mark = "0") const;
  // An overseas app-list reply in the same way, packages "com.maker.<prefix><n>".
  std::string OverseasReply(int count, const std::string& prefix = "app") const;
  // A small PNG served under `path`.
  void ServePicture(const std::string& path);
  // A promotion tile with its parts, under `parent` (a new canvas when none).
  engine::Ref<game::RecommendedGameDisplayItem> MakeTile(const std::string& name,
                                                         engine::Transform* parent = nullptr);
  // Form fields of the requests to `path`, oldest first.
  std::vector<std::vector<std::pair<std::string, std::string>>> FormsTo(const std::string& path);
  std::vector<std::string> QueriesTo(const std::string& path);

  TestServer server_;
};

}  // namespace testing_support
