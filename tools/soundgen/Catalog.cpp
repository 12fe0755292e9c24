/*
 * Builds the effect list by appending shots, then blasts, then rewards.
 */
#include "Effects.h"

namespace SoundGen {

std::vector<EffectDef> AllEffects() {
  std::vector<EffectDef> effects;
  AddShotEffects(effects);
  AddBlastEffects(effects);
  AddRewardEffects(effects);
  return effects;
}

}  // namespace SoundGen
