#pragma once
// FxPool: the pools of particle effects. The per-kind lists are indexed like BubblePool's; the
// single pools serve the energy ball, the rocket, the colour bomb and the leaves. Effects return
// to their pool by themselves (AutoKillPooled).
#include <vector>

#include "board/LevelInfo.h"
#include "board/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel {

class FxPool : public Platform::Component {
 public:
  std::vector<Platform::Ref<ObjectPool>> ColorBubbleParticlePools;        // by ColorBubbleType
  std::vector<Platform::Ref<ObjectPool>> BlockerBubbleParticlePools;      // by BlockerBubbleType
  std::vector<Platform::Ref<ObjectPool>> BoosterBubbleParticlePools;      // by BoosterBubbleType
  std::vector<Platform::Ref<ObjectPool>> CollectableBubbleParticlePools;  // by CollectableBubbleType
  std::vector<Platform::Ref<ObjectPool>> CoverParticlePools;              // by CoverType; 0 unused
  Platform::Ref<ObjectPool> LeafParticlePool;
  Platform::Ref<ObjectPool> EnergyBubblePool;
  Platform::Ref<ObjectPool> EnergyFillRipplePool;
  Platform::Ref<ObjectPool> EnergyExplosionPool;
  Platform::Ref<ObjectPool> BulletReadyParticlePool;
  Platform::Ref<ObjectPool> RocketExplodePool;
  Platform::Ref<ObjectPool> RandomLinePool;
  Platform::Ref<ObjectPool> RandomHitPool;

  // The entry at the enumeration's value; null when the list has no such entry.
  ObjectPool* GetColorBubbleParticlePool(ColorBubbleType type) const;
  ObjectPool* GetBlockerBubbleParticlePool(BlockerBubbleType type) const;
  ObjectPool* GetBoosterBubbleParticlePool(BoosterBubbleType type) const;
  ObjectPool* GetCollectableBubbleParticlePool(CollectableBubbleType type) const;
  ObjectPool* GetCoverParticlePool(CoverType type) const;
};

}  // namespace Quorrel
