/*
 * Builds clip lists from names, keeping their order.
 */
#include "services/SoundCollection.h"

#include "services/GameSoundStringConst.h"

namespace Quorrel {

SoundCollection SoundCollection::Load(std::span<const std::string_view> names) {
  SoundCollection c;
  for (std::string_view name : names) {
    auto clip = Platform::AudioClip::Load(name);
    // Skipping null and missing clips means Sounds can be shorter than names, so indexes may not
    // match.
    if (clip && !clip->isMissing()) c.Sounds.push_back(std::move(clip));
  }
  return c;
}

SoundCollection SoundCollection::GameEffects() { return Load(GameSoundStringConst::Effects); }

}  // namespace Quorrel
