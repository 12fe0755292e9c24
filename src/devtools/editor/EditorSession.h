#pragma once
// EditorSession: what the level editor keeps while the process runs — the document, the chosen
// tool, the estimate and its last result — owned by the scene registration of `quorrel --edit`
// and shared with every build of the editor scene. A play-test leaves the editor scene and comes
// back to a fresh build of it; the level and its history live here, so nothing is lost on the way.
#include <filesystem>
#include <optional>
#include <string>

#include "devtools/editor/EditorDocument.h"
#include "devtools/editor/LevelEstimate.h"

namespace Quorrel {

struct EditorSession {
  explicit EditorSession(EditorDocument opened) : document(std::move(opened)) {}

  EditorDocument document;
  int tool = 0;                     // index into EditorPalette::Tools()
  std::string status;               // the line under the title: what just happened
  double targetWinRate = 0.6;       // what the suggested budget aims for
  LevelEstimate estimate;           // runs on across a play-test
  std::optional<EstimateResult> lastEstimate;
  std::string estimatedText;        // the level text the last estimate measured
  std::filesystem::path gameBinary; // the estimate's workers (empty: this program)
  std::filesystem::path contentDir; // handed to the workers (empty: the content in use)
  bool quitOnReturn = false;        // the window was closed during a play-test: ask once back
};

}  // namespace Quorrel
