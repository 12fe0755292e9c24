#pragma once
// The caption of a tutorial sits on a panel, its label's parent; an empty caption shows neither.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace Quorrel {

inline void SetGuideCaption(Platform::Text* label, const std::string& text) {
  if (!label) return;
  label->SetText(text);
  if (Platform::Transform* panel = label->transform().parent()) panel->gameObject().SetActive(!text.empty());
}

}  // namespace Quorrel
