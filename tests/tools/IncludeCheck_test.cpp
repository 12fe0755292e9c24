// scripts/check-includes over small source trees: each upward include is named by file and line,
// downward and same-layer includes pass, and a folder that is not a layer is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ServiceTestSupport.h"

namespace Quorrel {
namespace {

using Platform::Testing::TempFolder;

// The default status of -1 means no exit code was obtained, which differs from both the 0 and the
// 1 the tests expect.
struct CheckRun {
  int status = -1;
  std::string output;
};

// Runs the script through the shell and gathers what it prints. Standard error is folded into the
// same pipe, so `output` holds both streams, and the quotes keep a tree path with spaces as one
// argument.
CheckRun RunCheck(const TempFolder& tree) {
  // This file is tests/tools/ of the checkout whose script is under test.
  const std::filesystem::path checkout = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  const std::string command = (checkout / "scripts/check-includes").string() + " '" + tree.path().string() + "' 2>&1";
  CheckRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // pclose returns a wait status rather than an exit code, so it has to be unpacked; a run ended
  // by a signal stays at -1.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(IncludeCheck, UpwardIncludesAreNamedByFileAndLine) {
  TempFolder tree;
  tree.Write("src/board/Rules.cpp",
             "#include \"board/Rules.h\"\n"
             "#include \"services/Log.h\"\n"
             "#include \"screens/Popup.h\"\n"
             "  #  include \"shooting/Shot.h\"\n");
  tree.Write("src/services/Sound.h", "#pragma once\n#include \"platform/core/Ref.h\"\n#include <board/Bubble.h>\n");
  // app may include devtools, while the reverse in Bot.cpp below is a fault, so this pair pins the
  // direction between the two layers.
  tree.Write("src/app/App.cpp", "#include \"devtools/Bot.h\"\n#include \"progression/Start.h\"\n");
  tree.Write("src/devtools/Bot.cpp", "// #include \"app/App.h\" is only a comment\n#include \"app/App.h\"\n");

  const CheckRun run = RunCheck(tree);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("src/board/Rules.cpp:3: board includes screens"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("src/board/Rules.cpp:4: board includes shooting"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("src/devtools/Bot.cpp:2: devtools includes app"), std::string::npos) << run.output;
  // Downward and own-layer includes, angle-bracket includes and comments are not faults.
  EXPECT_EQ(run.output.find("Rules.cpp:1:"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Rules.cpp:2:"), std::string::npos) << run.output;
  // Searching for the bare file name rules out a report on any of its lines.
  EXPECT_EQ(run.output.find("Sound.h"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("App.cpp"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Bot.cpp:1:"), std::string::npos) << run.output;
}

TEST(IncludeCheck, AOneWayTreePassesAndAStrayFolderDoesNot) {
  TempFolder tree;
  tree.Write("src/shooting/Shot.cpp", "#include \"board/Bubble.h\"\n#include \"platform/core/Ref.h\"\n");
  tree.Write("src/progression/Start.cpp", "#include \"screens/Popup.h\"\n");
  CheckRun run = RunCheck(tree);
  EXPECT_EQ(run.status, 0) << run.output;
  // A passing run prints nothing on either stream.
  EXPECT_TRUE(run.output.empty()) << run.output;

  // The stray folder joins the tree that has just passed, so the new failure can only come from
  // it.
  tree.Write("src/meta/Old.cpp", "#include \"board/Bubble.h\"\n");
  run = RunCheck(tree);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("src/meta/Old.cpp: folder src/meta is not a layer"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Quorrel
