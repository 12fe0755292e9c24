#pragma once
// ParticleSystem: small sprites thrown from an emitter and simulated each frame on scaled game
// time (the one per-frame simulation in the runtime). Particles live in world space once emitted.
// Emission is a rate per second plus bursts at set times of each cycle of `duration`; the shape
// is a circle (random point within `radius`, moving outward) or a cone (from the emitter, within
// `coneAngle` degrees of the transform's up). Size and colour can change over each particle's
// life. The random stream is seeded once from the game's generator, so runs repeat.
//
// Stop ends emission at once (isPlaying turns false) and lets live particles fade out; Clear
// removes them. A non-looping system stops by itself after `duration` once its particles are gone.
// With playOnAwake a system plays each time its object is activated (pooled effects replay) and
// is stopped and cleared when deactivated.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Quorrel::Platform {

// A value drawn uniformly between two bounds for each new particle (equal bounds: a constant).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Renderer {
 public:
  enum class ShapeType { Circle, Cone };
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 0;
  };
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    Color color;
  };

  // Main settings.
  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime{1.0f};
  MinMax startSpeed{1.0f};
  MinMax startSize{0.1f};
  MinMax startRotation{0.0f};  // degrees
  Color startColor = Color::White();
  Color startColorMax = Color::White();  // each particle blends between the two at random
  Vector2 gravity{0, 0};                 // world units per second squared
  float drag = 0;                        // fraction of speed lost per second
  int maxParticles = 300;
  // Emission.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // Shape.
  ShapeType shape = ShapeType::Cone;
  float radius = 0.1f;
  float coneAngle = 25;  // half-angle, degrees
  // Over lifetime (empty: unchanged).
  AnimationCurve sizeOverLifetime;  // multiplies the start size, over normalised age 0..1
  Gradient colorOverLifetime;       // multiplies the start colour, over normalised age 0..1
  // Look: the material's main texture, else `texture`, else a soft round dot.
  std::shared_ptr<Material> material;
  std::shared_ptr<Texture> texture;
  bool additive = false;

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles now (they count against maxParticles).
  void Emit(int count);
  // Advances the simulation by `seconds` (what each frame does with the frame time).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

  void Draw(DrawList& list) override;
  Rect WorldBounds() const override;

  // The default particle picture: a white dot with a soft edge.
  static std::shared_ptr<Texture> SoftDot();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void EmitOne();
  float Uniform();  // [0, 1)
  float Sample(MinMax range) { return Mathf::LerpUnclamped(range.min, range.max, Uniform()); }

  std::vector<Particle> particles_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  uint64_t rng_ = 0;
  float time_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool seeded_ = false;
};

}  // namespace Quorrel::Platform
