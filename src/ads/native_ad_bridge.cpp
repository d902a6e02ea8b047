/*
 * Checks method names against the header's tables in both directions. Outgoing calls must pass
 * IsCall before they reach the plug-in class; incoming callbacks pass the gate that GuardCallbacks
 * installs, which asks IsOpenToNative.
 */
#include "ads/native_ad_bridge.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/native_bridge.h"

namespace game {

namespace {
// Compares whole names, case included: "getPara" does not match "GetPara".
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

bool NativeADBridge::IsCall(std::string_view method) {
  return Contains(kCalls, method);
}

bool NativeADBridge::IsCallback(std::string_view method) {
  return Contains(kCallbacks, method);
}

bool NativeADBridge::IsOpenToNative(std::string_view method) {
  return IsCallback(method) || Contains(kNativeOperations, method);
}

void NativeADBridge::Call(std::string_view method) {
  if (!IsCall(method)) {
    engine::log::Error("ADS the native plug-in has no method " + std::string(method));
    return;
  }
  engine::NativeBridge::CallStatic(kPluginClass, method);
}

void NativeADBridge::Call(std::string_view method, std::string_view text) {
  if (!IsCall(method)) {
    engine::log::Error("ADS the native plug-in has no method " + std::string(method));
    return;
  }
  engine::NativeBridge::CallStatic(kPluginClass, method, text);
}

void NativeADBridge::GuardCallbacks() {
  // The ad manager also offers operations for scene wiring (clearing the save, starting the ads);
  // the native side must not reach those by naming them.
  engine::NativeBridge::SetCallbackGate([](engine::GameObject& target, std::string_view method) {
    // True lets the callback through. An object without the receiver component passes whatever the
    // name; on one that has it, "SetCountry" passes while "ClearSave", which is in neither table,
    // is refused.
    if (!target.GetComponent(kReceiverType) || IsOpenToNative(method)) return true;
    engine::log::Warning(kRefusedCallbackLog + std::string(method));
    return false;
  });
}

}  // namespace game
