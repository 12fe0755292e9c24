#pragma once
// EditorEstimatePanel: how hard the edited level is, measured while the editor keeps working. A
// click starts the game's bot on the level as it stands (40 runs at average skill in worker
// processes); a bar fills as runs finish; then the panel shows the win rate at the level's budget,
// the budget levelgen's tuning would give for the designer's target win rate and the star scores
// that go with it. Apply writes those three into the level as one undoable change.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Button;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

struct EditorSession;
class EditorScreen;

class EditorEstimatePanel final : public Platform::Component {
 public:
  static constexpr int kRuns = 40;
  static constexpr int kWorkers = 4;
  static constexpr const char* kSkill = "average";

  std::shared_ptr<EditorSession> session;
  Platform::Ref<EditorScreen> screen;

  static EditorEstimatePanel& Build(Platform::Transform& panel, std::shared_ptr<EditorSession> session,
                                    EditorScreen& screen);

  // Starts (or restarts) the estimate on the level as it stands.
  void Estimate();
  // Writes the suggested budget and stars into the level.
  void Apply();
  void Refresh();

 protected:
  void Update() override;

 private:
  void CommitTarget(const std::string& text);

  Platform::Ref<Platform::InputField> target_;
  Platform::Ref<Platform::Image> fill_;
  Platform::Ref<Platform::Text> progress_;
  Platform::Ref<Platform::Text> result_;
  Platform::Ref<Platform::Button> apply_;
  Platform::Ref<Platform::Text> estimateWord_;
};

}  // namespace Quorrel
