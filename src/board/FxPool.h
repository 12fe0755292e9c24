#pragma once
// FxPool: the pools of particle effects. The per-kind lists are indexed like BubblePool's; the
// single pools serve the energy ball, the rocket, the colour bomb and the leaves. Effects return
// to their pool by themselves (AutoKillPooled).
#include <vector>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"

namespace Quorrel {

class FxPool : public Platform::Component {
 public:
  std::vector<Platform::Ref<Platform::ObjectPool>> ColorBubbleParticlePools;        // by ColorBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> BlockerBubbleParticlePools;      // by BlockerBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> BoosterBubbleParticlePools;      // by BoosterBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> CollectableBubbleParticlePools;  // by CollectableBubbleType
  std::vector<Platform::Ref<Platform::ObjectPool>> CoverParticlePools;              // by CoverType; 0 unused
  Platform::Ref<Platform::ObjectPool> LeafParticlePool;
  Platform::Ref<Platform::ObjectPool> EnergyBubblePool;
  Platform::Ref<Platform::ObjectPool> EnergyFillRipplePool;
  Platform::Ref<Platform::ObjectPool> EnergyExplosionPool;
  Platform::Ref<Platform::ObjectPool> BulletReadyParticlePool;
  Platform::Ref<Platform::ObjectPool> RocketExplodePool;
  Platform::Ref<Platform::ObjectPool> RandomLinePool;
  Platform::Ref<Platform::ObjectPool> RandomHitPool;

  // The entry at the enumeration's value; null when the list has no such entry.
  Platform::ObjectPool* GetColorBubbleParticlePool(ColorBubbleType type) const;
  Platform::ObjectPool* GetBlockerBubbleParticlePool(BlockerBubbleType type) const;
  Platform::ObjectPool* GetBoosterBubbleParticlePool(BoosterBubbleType type) const;
  Platform::ObjectPool* GetCollectableBubbleParticlePool(CollectableBubbleType type) const;
  Platform::ObjectPool* GetCoverParticlePool(CoverType type) const;
};

}  // namespace Quorrel
