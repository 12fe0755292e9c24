// --screenshot as a player or a script runs it: the picture is written and the game exits 0, or
// the reason is printed and the game exits 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;

// Gives a test a scratch folder that serves as both the picture's destination and the data folder.
// The process id in its name keeps test processes running side by side apart.
class ScreenshotRun : public ::testing::Test {
 protected:
  ScreenshotRun() : dir(fs::temp_directory_path() / ("quorrel_screenshot_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  // Tests in one process share the folder name, so it must be removed before the next one starts.
  ~ScreenshotRun() override { fs::remove_all(dir); }

  // Returns the app's exit status, or -1 for refused arguments, which cannot be mistaken for the 0
  // and 1 the tests expect.
  int Run(const std::string& file) {
    const std::vector<std::string> args{"--level", "1", "--data-dir", dir.string(), "--screenshot", file, "--at", "0.3"};
    auto parsed = CommandLine::Parse(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    return parsed.options ? App::Run(*parsed.options) : -1;
  }

  fs::path dir;
};

TEST_F(ScreenshotRun, AWrittenPictureExitsZero) {
  const fs::path file = dir / "shot.png";
  EXPECT_EQ(Run(file.string()), 0);
  EXPECT_TRUE(fs::is_regular_file(file));
  // The size floor rejects a file that was created but holds no real picture.
  EXPECT_GT(fs::file_size(file), 1000u);
}

TEST_F(ScreenshotRun, AFolderThatCannotBeWrittenPrintsTheReasonAndExitsOne) {
  // The parent folder is deliberately not created, which makes the write fail.
  const std::string file = (dir / "no_such_folder" / "shot.png").string();
  testing::internal::CaptureStderr();
  const int status = Run(file);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(printed.find("quorrel: the screenshot " + file + " was not written: "), std::string::npos) << printed;
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace Quorrel
