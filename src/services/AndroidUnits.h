#pragma once
// AndroidUnits: small host services — vibration, toasts, notifications and the store page.
//
// On the phone each call goes to its Java class from the settings (fetched once and cached, with
// the host activity in a cache of its own); a failing call is logged and otherwise ignored.
// Off the phone vibration uses the platform's own, and toasts, notifications and the store link
// only write a line to the debug log. No game flow uses these; play vibrates through
// Platform::Device directly.
#include <cstdint>
#include <string_view>

namespace Quorrel {

class AndroidUnits {
 public:
  // 200 ms.
  static void Vibrate();
  // An empty message shows nothing.
  static void showToast(std::string_view toastMsg);
  static void showNotification(std::string_view title, std::string_view content);
  // Opens the store's page of this game (application id from the settings) in the store app
  // of marketPackage.
  static void JumpMarketShop(std::string_view marketPackage);

  // Drops every cached handle (the host replaced its activity, or the bridge was replaced).
  static void ForgetJavaHandles();

  static constexpr int64_t kVibrateMilliseconds = 200;
};

}  // namespace Quorrel
