#pragma once
// TapCounter: counts the clicks of the Button on its object, shows the count in `label` and
// answers each click with a quick pop of the button (a scale sequence, restarted on rapid taps).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

class TapCounter : public Platform::Component {
 public:
  Platform::Ref<Platform::Text> label;  // set by the builder; may be null

  int count() const { return count_; }

 protected:
  void Awake() override;

 private:
  void Tapped();

  int count_ = 0;
};

}  // namespace Quorrel
