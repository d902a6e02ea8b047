/*
 * Checks the bridge to the native ad plug-in, which works by lists of exact names: listed calls
 * are passed on with or without an argument, others are dropped with a log line, and callbacks
 * have a list of their own.
 */
#include "ads/native_ad_bridge.h"

#include <gtest/gtest.h>

#include "platform/native_bridge.h"
#include "support/engine_fixture.h"

namespace {

using game::NativeADBridge;

class NativeADBridgeTest : public testing_support::EngineTest {
 protected:
  engine::NativeStandIn& plugin() { return engine().Get<engine::NativeStandIn>(); }
};

TEST_F(NativeADBridgeTest, EveryCallReachesThePluginClassByItsExactName) {
  for (std::string_view m : NativeADBridge::kCalls)
    NativeADBridge::Call(m);
  NativeADBridge::Call(NativeADBridge::addFirebaseInfo, "SceneLoadEnd:Map");

  const auto& calls = plugin().calls();
  ASSERT_EQ(calls.size(), NativeADBridge::kCalls.size() + 1);
  // Calls are recorded in order, so index i pairs each record with its name; the one with an
  // argument comes last.
  for (std::size_t i = 0; i < NativeADBridge::kCalls.size(); ++i) {
    EXPECT_EQ(calls[i].className, NativeADBridge::kPluginClass);
    EXPECT_EQ(calls[i].method, NativeADBridge::kCalls[i]);
    EXPECT_FALSE(calls[i].arg.has_value());
  }
  EXPECT_EQ(calls.back().arg, "SceneLoadEnd:Map");
}

TEST_F(NativeADBridgeTest, MethodsThePluginDoesNotOfferAreRefused) {
  // Names differ from real ones only by case: the plug-in's names are case-sensitive.
  for (std::string_view m : {"ShowOpen", "shownative", "ShowReview", "Whatever", ""}) {
    NativeADBridge::Call(m);
    NativeADBridge::Call(m, "x");
  }
  EXPECT_TRUE(plugin().calls().empty());
  // Five names, each tried with and without an argument, make 10 refusals.
  EXPECT_EQ(log_.Count("ADS the native plug-in has no method"), 10);
}

// Case counts here too: getBannerHeight is a callback, GetBannerHeight is not.
TEST_F(NativeADBridgeTest, TheCallbackListIsExact) {
  EXPECT_TRUE(NativeADBridge::IsCallback("getBannerHeight"));
  EXPECT_TRUE(NativeADBridge::IsCallback("VivoLoginEnd"));
  EXPECT_FALSE(NativeADBridge::IsCallback("GetBannerHeight"));
  EXPECT_FALSE(NativeADBridge::IsCallback("ClearSave"));
  EXPECT_FALSE(NativeADBridge::IsCall("RewardFinish"));
}

}  // namespace
