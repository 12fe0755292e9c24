/*
 * Drives the logger that appends entries to VantorLog.txt in the device's data folder, checking
 * the exact text, how long a subscription lasts and what a failing write does. Each test starts
 * with an empty folder named after it and a fixed clock, so the time stamps are known. Entries
 * arrive either through a direct call to OnReceiveLog or through the debug log once a component
 * has subscribed.
 */
#include "services/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/time/Engine.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("quorrel-log-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Platform::Device::SetDataFolder(folder);
    // Entries show this time as 03_14_09_05_07: month to second, two digits each, without the
    // year.
    Platform::Clock::SetFixed({2026, 3, 14, 9, 5, 7});
    Platform::Debug::SetQuiet(true);
  }
  void TearDown() override {
    Platform::Debug::SetQuiet(false);
    Platform::Clock::ClearFixed();
    fs::remove_all(folder);
  }
  // Binary mode keeps line endings as written. A file that does not exist reads as empty text.
  std::string ReadLogFile() const {
    std::ifstream in(folder / "VantorLog.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  Platform::Engine engine;
  fs::path folder;
};

TEST_F(LogFileTest, EntriesAreAppendedInTheFileLayout) {
  Log::OnReceiveLog("first", "at Frame()", Platform::LogType::Warning);
  // 65 seconds take 09:05:07 to 09:06:12, so the minute has to carry.
  Platform::Clock::AddSeconds(65);
  Log::OnReceiveLog("second", "", Platform::LogType::Exception);

  // The empty stack still gets its own line, which is why the second entry ends in three newlines.
  EXPECT_EQ(ReadLogFile(),
            "Warning03_14_09_05_07\n\nfirst\nat Frame()\n\n"
            "Exception03_14_09_06_12\n\nsecond\n\n\n");
}

TEST_F(LogFileTest, SubscriptionWritesDebugLogMessagesUntilTheComponentIsDestroyed) {
  auto& go = Platform::GameObject::Create("Startup");
  auto& log = go.AddComponent<Log>();

  Log::LogInfo("before subscribing");
  Log::Warning("silent facade");
  log.AddLogEvent();
  log.AddLogEvent();  // still one subscription: one entry per message
  Log::LogError("boom");
  Log::Error("silent facade");

  // Destroyed immediately, so the subscription must already be gone when the next message is
  // logged.
  Platform::DestroyImmediate(go);
  Log::LogInfo("after destroy");

  EXPECT_EQ(ReadLogFile(), "Error03_14_09_05_07\n\nboom\n\n\n");
}

TEST_F(LogFileTest, UnwritableFolderIsReportedOnceAndNotLooped) {
  // A plain file where the folder should be: every append fails.
  fs::path blocked = folder / "not-a-folder";
  std::ofstream(blocked) << "x";
  Platform::Device::SetDataFolder(blocked);

  int warnings = 0;
  // The listener holds a reference to the local counter, so it must be removed before the test
  // returns.
  int id = Platform::Debug::AddLogListener([&](const std::string& message, const std::string&, Platform::LogType type) {
    if (type == Platform::LogType::Warning && message.find("VantorLog.txt") != std::string::npos) ++warnings;
  });
  Log::OnReceiveLog("one", "", Platform::LogType::Log);
  Log::OnReceiveLog("two", "", Platform::LogType::Log);
  Platform::Debug::RemoveLogListener(id);

  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace Quorrel
