#pragma once
// Device: facts about the machine the game runs on and the few things it can ask of it.
//
// Set-up (SetDataFolder from --data-dir, SetApplicationId from the settings, the vibrate
// handler from the host bridge) happens on the main thread before the first frame; the getters
// are safe from any thread. On the desktop, Vibrate only records the request so tests and the
// gallery can see it; the Android host installs a handler that forwards it to the phone.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Quorrel::Platform {

class Device {
public:
    // Where saved progress lives: SetDataFolder's path, else $XDG_DATA_HOME/quorrel, else
    // ~/.local/share/quorrel. Created on first use; a folder that cannot be created is logged
    // and still returned, so the store's own open reports the failure where it matters.
    // An empty path given to SetDataFolder goes back to the default.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);

    static std::string ApplicationId();
    static void SetApplicationId(std::string id);

    // Requests of zero or fewer milliseconds are ignored.
    static void Vibrate(int64_t milliseconds);
    static int64_t LastVibrateMilliseconds();  // 0 before the first request
    static int VibrateCount();
    // Called on the thread that called Vibrate. An empty handler removes it.
    static void SetVibrateHandler(std::function<void(int64_t milliseconds)> handler);

    // Whether the device is on a network: the value the host (or a test) last set, else, on the
    // desktop, whether some interface other than loopback is up and running with a routable
    // address (IPv4, or IPv6 outside fe80::/10) - the desktop's counterpart of the phone's
    // carrier-or-local-network test. It does not touch the network, so it is cheap enough to
    // call on a button press. ClearInternetReachable goes back to asking the interfaces.
    static bool InternetReachable();
    static void SetInternetReachable(bool reachable);
    static void ClearInternetReachable();
};

}  // namespace Quorrel::Platform
