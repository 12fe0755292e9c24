// Start-up as main runs it: a tuning record the game cannot use stops it with the loader's line.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "support/ServiceTestSupport.h"
#include "platform/resources/Resources.h"

namespace Quorrel {
namespace {

// 1e400 is valid JSON syntax but lies beyond the largest double, about 1.8e308, so the loader must
// refuse it instead of passing on infinity.
TEST(StartUp, ATuningRecordWithANumberTooLargeForADoubleStopsWithOneLine) {
  Platform::Testing::TempFolder content, data;
  // The real settings are copied so that the configuration written next is the only bad record.
  content.Write("config/settings.json",
                Platform::Testing::ReadFile(Platform::Resources::ContentRoot() / "config/settings.json"));
  content.Write("config/game_configuration.json", "{\"TotalLevelCount\": 1e400}");
  const CommandLine::Result parsed =
      CommandLine::Parse({"--headless", "--content", content.path().string(), "--data-dir", data.path().string()});
  ASSERT_TRUE(parsed.options) << parsed.error;
  Platform::Testing::LogCapture log;
  EXPECT_EQ(App::Run(*parsed.options), 1);
  // The content root outlives the run, so it is reset before the ASSERT below, which could leave
  // the test early.
  Platform::Resources::SetContentRoot({});
  ASSERT_EQ(log.Lines().size(), 1u);
  // Column 21 is where the number begins, after the 20 characters of the brace, the quoted key,
  // the colon and the space.
  EXPECT_NE(log.Lines()[0].text.find("game_configuration.json: line 1 column 21: invalid JSON: number overflow"),
            std::string::npos)
      << log.Lines()[0].text;
}

}  // namespace
}  // namespace Quorrel
