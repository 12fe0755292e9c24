#pragma once
// EditorChecksPanel: the level held to the same rules as tools/levelcheck while it is edited —
// bubbles floating from the start, goals the board cannot meet, colours the level does not list,
// a kind before its introduction on a map level, star scores that do not rise — one line each,
// next to the board. They never stop a save: a level in the making is often wrong for a while.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Text;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

struct EditorSession;

class EditorChecksPanel final : public Platform::Component {
 public:
  std::shared_ptr<EditorSession> session;

  static EditorChecksPanel& Build(Platform::Transform& panel, std::shared_ptr<EditorSession> session);
  void Refresh();
  // The lines shown, joined; "" when the level passes.
  const std::string& shown() const { return shown_; }

 private:
  Platform::Ref<Platform::Text> heading_;
  Platform::Ref<Platform::Text> lines_;
  std::string shown_;
};

}  // namespace Quorrel
