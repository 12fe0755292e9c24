#include "services/AndroidUnits.h"

#include <string>

#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/host/JavaBridge.h"
#include "services/GameSettings.h"

namespace Quorrel {

using Platform::JavaBridge;
using Platform::JavaError;
using Platform::JavaRef;

namespace {

// This adapter's own caches, apart from AndroidHandle's.
struct Handles {
  JavaRef activity;
  JavaRef vibrateClass;
  JavaRef toastClass;
  JavaRef notificationClass;
};

Handles& Cache() {
  // Built on the first call, so it does not depend on the order in which other globals are
  // initialised.
  static Handles handles;
  return handles;
}

const JavaRef& CachedClass(JavaBridge& bridge, JavaRef& slot, const std::string& name) {
  // The name matters only while the slot is empty; a changed setting has no effect until the cache
  // is cleared. A lookup that throws leaves the slot empty for another try.
  if (!slot) slot = bridge.FindClass(name);
  return slot;
}

const JavaRef& CachedActivity(JavaBridge& bridge) {
  JavaRef& slot = Cache().activity;
  if (!slot) {
    const std::string& name = GameSettings::Current().hostActivityClass;
    slot = Platform::JavaObjectRef(bridge.GetStatic(bridge.FindClass(name), "currentActivity"), name + ".currentActivity");
  }
  return slot;
}

// Runs a host call, logging instead of letting a Java failure reach the game.
template <class Fn>
void OnHost(std::string_view what, Fn&& call) {
  JavaBridge* bridge = JavaBridge::Current();
  // Does nothing without a bridge, which is why callers deal with that case themselves beforehand.
  if (!bridge) return;
  try {
    call(*bridge);
  } catch (const JavaError& e) {
    Platform::Debug::Log(std::string(what) + ": " + e.what());
  }
}

}  // namespace

void AndroidUnits::Vibrate() {
  if (!JavaBridge::Current()) {
    Platform::Device::Vibrate(kVibrateMilliseconds);
    return;
  }
  OnHost("Vibrate", [](JavaBridge& bridge) {
    const JavaRef& cls = CachedClass(bridge, Cache().vibrateClass, GameSettings::Current().vibrateHelperClass);
    bridge.CallStatic(cls, "StartVibrate", {CachedActivity(bridge), kVibrateMilliseconds});
  });
}

void AndroidUnits::showToast(std::string_view toastMsg) {
  // An empty message is dropped on either kind of build, before anything is logged or sent.
  if (toastMsg.empty()) return;
  if (!JavaBridge::Current()) {
    Platform::Debug::Log("toast: " + std::string(toastMsg));
    return;
  }
  // Capturing the view is sound because OnHost runs the lambda before it returns; the text is
  // copied into a string for the Java call.
  OnHost("showToast", [toastMsg](JavaBridge& bridge) {
    const JavaRef& cls = CachedClass(bridge, Cache().toastClass, GameSettings::Current().toastClass);
    bridge.CallStatic(cls, "ShowToast", {CachedActivity(bridge), std::string(toastMsg)});
  });
}

void AndroidUnits::showNotification(std::string_view title, std::string_view content) {
  if (!JavaBridge::Current()) {
    Platform::Debug::Log("notification: " + std::string(title) + " — " + std::string(content));
    return;
  }
  OnHost("showNotification", [title, content](JavaBridge& bridge) {
    const JavaRef& cls = CachedClass(bridge, Cache().notificationClass, GameSettings::Current().notificationClass);
    bridge.CallStatic(cls, "showNotification", {CachedActivity(bridge), std::string(title), std::string(content)});
  });
}

void AndroidUnits::JumpMarketShop(std::string_view marketPackage) {
  const std::string page = "market://details?id=" + GameSettings::Current().applicationId;
  if (!JavaBridge::Current()) {
    Platform::Debug::Log("store page: " + page + " (no store app off the phone)");
    return;
  }
  OnHost("JumpMarketShop", [&page, marketPackage](JavaBridge& bridge) {
    // These framework classes are looked up on each call instead of being cached.
    const JavaRef intentClass = bridge.FindClass("android.content.Intent");
    const std::string action = Platform::JavaString(bridge.GetStatic(intentClass, "ACTION_VIEW"), "Intent.ACTION_VIEW");
    const JavaRef uri = Platform::JavaObjectRef(
        bridge.CallStatic(bridge.FindClass("android.net.Uri"), "parse", {page}), "Uri.parse");
    const JavaRef intent = bridge.New(intentClass, {action, uri});
    // No package lets the phone offer whichever store app it has.
    Platform::JavaValue package = std::monostate{};
    // With an empty name the value stays null, and setPackage with null puts no limit on which app
    // may answer the intent.
    if (!marketPackage.empty()) package = std::string(marketPackage);
    bridge.Call(intent, "setPackage", {package});
    bridge.Call(CachedActivity(bridge), "startActivity", {intent});
  });
}

// Replaces all four handles with empty ones, so each is fetched again when next needed.
// AndroidHandle keeps its own and has to be cleared separately.
void AndroidUnits::ForgetJavaHandles() { Cache() = Handles{}; }

}  // namespace Quorrel
