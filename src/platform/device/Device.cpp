/*
 * Keeps process-wide facts about the machine in one mutex-guarded state: the data folder, the
 * application id, vibration requests and an optional answer about the network. The data folder and
 * the network answer are worked out on demand unless a caller has set them. Slow or foreign work,
 * such as creating folders, logging, calling the vibrate handler or listing interfaces, is done
 * after the lock is released, so a handler or log listener can call back into Device without
 * deadlocking.
 */
#include "platform/device/Device.h"

#include "platform/device/DebugLog.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace Quorrel::Platform {

namespace {

struct DeviceState {
    std::mutex mutex;
    std::optional<std::filesystem::path> dataFolder;  // the resolved folder, once known
    bool dataFolderReady = false;                     // created (or creation tried) already
    std::string applicationId;
    int64_t lastVibrate = 0;
    int vibrateCount = 0;
    std::function<void(int64_t)> vibrateHandler;
    std::optional<bool> reachable;  // set by the host or a test; unset: ask the interfaces
};

DeviceState& TheDevice() {
    static DeviceState state;
    return state;
}

// HOME wins when it is set and not empty; otherwise the user database is asked for this user's
// entry. An empty path means neither gave a folder.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no size to suggest, so a fixed size is used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // A return of 0 with a null result means there is no entry for this user, so both are checked.
    // pw_dir points into buffer, and the returned path takes its own copy of the text.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && *result->pw_dir) {
        return result->pw_dir;
    }
    return {};
}

std::filesystem::path DefaultDataFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        // A relative value falls through to the home folder below.
        if (base.is_absolute()) return base / "quorrel";
    }
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / "quorrel";
    std::error_code error;
    // With no home folder, the data goes under the current folder. The error overload does not
    // throw; if it fails, the path is just the relative "quorrel-data".
    return std::filesystem::current_path(error) / "quorrel-data";
}

}  // namespace

std::filesystem::path Device::DataFolder() {
    auto& device = TheDevice();
    std::filesystem::path folder;
    {
        std::lock_guard lock(device.mutex);
        if (!device.dataFolder) device.dataFolder = DefaultDataFolder();
        folder = *device.dataFolder;
        if (device.dataFolderReady) return folder;
        // Set before the attempt, so creation is tried once for each chosen folder and a failure
        // is not logged again on every call.
        device.dataFolderReady = true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // LogError runs the log listeners on this thread, and one of them may ask for the data
        // folder; holding the device mutex here would deadlock.
        Debug::LogError("Device: cannot create the data folder " + folder.string() + ": " +
                        error.message() + " (choose another with --data-dir)");
    }
    return folder;
}

void Device::SetDataFolder(const std::filesystem::path& folder) {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    if (folder.empty()) {
        // Dropping the stored path makes the next DataFolder call work out the default again,
        // reading the environment as it is then.
        device.dataFolder.reset();
    } else {
        device.dataFolder = folder;
    }
    // A new folder has not been created yet, so the next DataFolder call must try.
    device.dataFolderReady = false;
}

std::string Device::ApplicationId() {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    return device.applicationId;
}

void Device::SetApplicationId(std::string id) {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    device.applicationId = std::move(id);
}

// The request is recorded whether or not a handler is set. The handler is copied under the lock
// and called outside it, so it may read the counters or replace itself.
void Device::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    auto& device = TheDevice();
    std::function<void(int64_t)> handler;
    {
        std::lock_guard lock(device.mutex);
        device.lastVibrate = milliseconds;
        ++device.vibrateCount;
        handler = device.vibrateHandler;
    }
    if (handler) handler(milliseconds);
}

int64_t Device::LastVibrateMilliseconds() {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    return device.lastVibrate;
}

int Device::VibrateCount() {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    return device.vibrateCount;
}

void Device::SetVibrateHandler(std::function<void(int64_t milliseconds)> handler) {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    device.vibrateHandler = std::move(handler);
}

namespace {

// An interface entry can have no address, hence the null check. IPv4 is accepted whatever its
// value; IPv6 link-local is refused because an interface usually gives itself one without any
// network behind it.
bool RoutableAddress(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}

bool SomeInterfaceIsOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool online = false;
    // getifaddrs lists one entry per address, so an interface may appear several times; a single
    // entry that passes every test is enough and ends the loop.
    for (const ifaddrs* entry = list; entry && !online; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        online = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && RoutableAddress(entry->ifa_addr);
    }
    // The list belongs to this function and is freed only after the last entry has been read.
    freeifaddrs(list);
    return online;
}

}  // namespace

bool Device::InternetReachable() {
    auto& device = TheDevice();
    {
        std::lock_guard lock(device.mutex);
        // The optional keeps "set to false" apart from "not set": a stored false is returned as
        // the answer, and only an unset value leads to the interfaces.
        if (device.reachable) return *device.reachable;
    }
    return SomeInterfaceIsOnline();
}

void Device::SetInternetReachable(bool reachable) {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    device.reachable = reachable;
}

void Device::ClearInternetReachable() {
    auto& device = TheDevice();
    std::lock_guard lock(device.mutex);
    device.reachable.reset();
}

}  // namespace Quorrel::Platform
