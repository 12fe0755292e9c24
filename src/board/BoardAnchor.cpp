#include "board/BoardAnchor.h"

#include "platform/store/PlayerPrefs.h"

namespace Quorrel {

BoardAnchor BoardAnchor::Current(float pivotY) {
  return {pivotY, Platform::PlayerPrefs::GetFloat(ScrolledHeightKey, 0.0f)};
}

}  // namespace Quorrel
