#pragma once
// EditorFieldsPanel: the level's fields beside the board — number and columns, rows (added and
// removed at the top), the shot budget, the three star scores, the launcher's opening colours,
// the goals, the colours the level uses and the four aids. A field's new value is one undoable
// change; a value the level cannot take is refused on the status line and the field shows the
// level's value again.
#include <array>
#include <memory>
#include <vector>

#include "board/LevelInfo.h"
#include "devtools/editor/EditorFields.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Image;
class InputField;
class Text;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

struct EditorSession;
class EditorScreen;

class EditorFieldsPanel final : public Platform::Component {
 public:
  std::shared_ptr<EditorSession> session;
  Platform::Ref<EditorScreen> screen;

  static EditorFieldsPanel& Build(Platform::Transform& panel, std::shared_ptr<EditorSession> session,
                                  EditorScreen& screen);
  void Refresh();

 private:
  enum class Number { Level, Columns, Budget, Star1, Star2, Star3 };
  struct NumberSpec {
    const char* name;  // as the status line names the field
    int min, max;
    int32_t LevelInfo::*value;
  };
  static NumberSpec SpecOf(Number which);
  struct NumberField {
    Number which;
    Platform::Ref<Platform::InputField> field;
  };

  void BuildNumber(Platform::Transform& panel, Number which, const char* label, float x, float top, float width);
  void CommitNumber(Number which, const std::string& text);
  // A parsed value goes into the level as one change; a refused one is reported.
  template <class T, class Set> void Commit(const EditorFields::Parsed<T>& parsed, Set set, const std::string& what);
  void CommitLauncher(const std::string& text);
  void CommitGoals(const std::string& text);
  void ToggleColour(int colour);
  void ToggleAid(int aid);

  std::vector<NumberField> numbers_;
  Platform::Ref<Platform::InputField> launcher_;
  Platform::Ref<Platform::InputField> goals_;
  Platform::Ref<Platform::Text> rows_;
  std::vector<Platform::Ref<Platform::Image>> colours_;           // 0..9
  std::array<Platform::Ref<Platform::Image>, 4> aidFaces_;
  std::array<Platform::Ref<Platform::Text>, 4> aidWords_;
};

}  // namespace Quorrel
