// `quorrel --edit FILE` as main runs it: a new file opens the editor, a file that does not load
// stops with status 1 and a line naming it, before anything is written.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/resources/Resources.h"
#include "support/ServiceTestSupport.h"

namespace Quorrel {
namespace {

int RunEdit(const std::string& file, const std::string& data) {
  const CommandLine::Result parsed = CommandLine::Parse({"--headless", "--edit", file, "--data-dir", data, "--at", "0.5"});
  EXPECT_TRUE(parsed.options) << parsed.error;
  return parsed.options ? App::Run(*parsed.options) : -1;
}

TEST(Edit, ANewFileOpensTheEditorAndABrokenOneStopsNamingIt) {
  Platform::Testing::TempFolder levels, data;
  const std::string fresh = (levels.path() / "12.json").string();
  EXPECT_EQ(RunEdit(fresh, data.path().string()), 0);
  EXPECT_FALSE(std::filesystem::exists(fresh)) << "nothing is saved unasked";

  levels.Write("broken.json", "{\"Rows\": ");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunEdit((levels.path() / "broken.json").string(), data.path().string()), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("broken.json"), std::string::npos) << err;
  EXPECT_EQ(Platform::Testing::ReadFile(levels.path() / "broken.json"), "{\"Rows\": ");
}

}  // namespace
}  // namespace Quorrel
