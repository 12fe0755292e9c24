/*
 * Simulates an emitter's particles on the CPU and turns them into one batch of textured quads.
 * LateUpdate passes the frame time to Simulate, which ages, moves and compacts the live particles
 * before emitting new ones through Emit and EmitOne; Draw then builds its geometry from the same
 * vector. Ageing does not depend on the playing flags, so particles left after a stop still run
 * out their lives. Random values come from one per-system stream, so the order of the draws shapes
 * the result.
 */
#include "platform/render/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/device/Random.h"
#include "platform/time/Time.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// Built on the first call and shared by every later one. Alpha follows a smoothstep over the outer
// half: at distance 0.75 from the centre a is 0.5, which gives alpha 128. If the surface cannot be
// created, the plain white texture is kept instead.
std::shared_ptr<Texture> ParticleSystem::SoftDot() {
  static std::shared_ptr<Texture> dot = [] {
    constexpr int kSize = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Texture::White();
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp((1.0f - d) / 0.5f, 0.0f, 1.0f);  // solid core, soft outer half
        Uint8* p = px + y * s->pitch + x * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<Uint8>(std::lround(a * a * (3 - 2 * a) * 255.0f));
      }
    }
    return Texture::FromSurface(s, "particle-dot");
  }();
  return dot;
}

void ParticleSystem::Awake() {
  if (!seeded_) {
    // The state must not be zero, because xorshift would then return zero forever; setting the low
    // bit rules that out.
    rng_ = Random::NextUInt64() | 1;
    seeded_ = true;
  }
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop(true);
}

float ParticleSystem::Uniform() {
  if (!seeded_) Awake();
  // xorshift64*: cheap, and the stream belongs to this system alone.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  uint64_t v = rng_ * 2685821657736338717ULL;
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
  // and never rounds up to 1.
  return static_cast<float>(v >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Play() {
  // Calling this while emission runs leaves the cycle alone. Once emission has ended it restarts
  // from time 0, even if old particles are still alive.
  if (playing_ && emitting_) return;
  if (!playing_ || !emitting_) {
    time_ = 0;
    emitCarry_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap the request is dropped, not queued, and uses no random numbers.
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  const Transform& t = transform();
  Vector3 origin = t.position();
  float scale = std::fabs(t.lossyScale().x);
  Particle p;
  float speed = Sample(startSpeed);
  if (shape == ShapeType::Circle) {
    float angle = Uniform() * 360.0f;
    Vector2 dir = Vector2::FromAngleDeg(angle);
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius. A plain draw would crowd the centre.
    p.position = Vector2{origin.x, origin.y} + dir * (radius * scale * std::sqrt(Uniform()));
    p.velocity = dir * speed;
  } else {
    float up = t.rotation() + 90.0f;
    Vector2 axis = Vector2::FromAngleDeg(up);
    Vector2 across{-axis.y, axis.x};
    Vector2 dir = Vector2::FromAngleDeg(up + (Uniform() * 2 - 1) * coneAngle);
    p.position = Vector2{origin.x, origin.y} + across * ((Uniform() * 2 - 1) * radius * scale);
    p.velocity = dir * speed;
  }
  // The floor keeps the age / lifetime division in Draw finite.
  p.lifetime = std::max(Sample(startLifetime), 0.001f);
  p.size = Sample(startSize) * scale;
  p.rotation = Sample(startRotation);
  p.color = Color::Lerp(startColor, startColorMax, Uniform());
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(seconds > 0)) return;
  // Age and move what is alive; the dead go.
  float keep = std::max(0.0f, 1.0f - drag * seconds);
  // Survivors are copied down in place; alive never passes i, so no unread particle is overwritten
  // and the order is kept.
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position, so this step already moves at the new speed. With drag 2
    // and a 0.1 s step, keep is 0.8.
    p.velocity = (p.velocity + gravity * seconds) * keep;
    p.position += p.velocity * seconds;
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  // Emission follows the ageing pass, so new particles start at age 0 and first move on the next
  // call.
  if (playing_ && emitting_) {
    const float cycle = std::max(duration, 1e-4f);
    float remaining = seconds;
    while (remaining > 0) {
      // Splits the step at the cycle's end: with duration 1 and time_ 0.9, a 0.3 s step runs as
      // 0.1 and then 0.2 of the next cycle.
      float step = std::min(remaining, cycle - time_);
      float end = time_ + step;
      // The window includes its start but not its end, so a burst on the boundary between two
      // steps fires once.
      for (const Burst& b : bursts)
        if (b.time >= time_ && b.time < end) Emit(b.count);
      // Carries the fraction over: rate 10 over 0.25 s gives 2.5, so two are emitted and 0.5 waits
      // for the next step.
      emitCarry_ += std::max(0.0f, rateOverTime) * step;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
      time_ = end;
      remaining -= step;
      if (time_ >= cycle) {
        if (!looping) {
          emitting_ = false;
          break;
        }
        time_ = 0;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::LateUpdate() {
  Simulate(Time::deltaTime());
  if (!isStopped()) Engine::Get().KeepAwake();
}

Rect ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, pad = 0;
  for (const Particle& p : particles_) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    // A full size of padding is enough at any rotation, since a quad's corner lies about 0.71 of
    // its size from the centre.
    pad = std::max(pad, p.size);
  }
  if (!sizeOverLifetime.empty()) {
    float most = 0;
    for (const Keyframe& k : sizeOverLifetime.keys()) most = std::max(most, std::fabs(k.value));
    pad *= std::max(most, 1.0f);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void ParticleSystem::Draw(DrawList& list) {
  if (particles_.empty()) return;
  std::shared_ptr<Texture> tex = material && material->mainTexture() ? material->mainTexture() : texture;
  if (!tex) tex = SoftDot();
  Color tint = material ? material->color : Color::White();
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float size = p.size * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
    Color c = Multiply(Multiply(p.color, colorOverLifetime.Evaluate(life)), tint);
    if (size <= 0 || c.a <= 0) continue;
    float h = size * 0.5f;
    Vector2 ax{h, 0}, ay{0, h};
    if (p.rotation != 0) {
      Vector2 d = Vector2::FromAngleDeg(p.rotation);
      ax = d * h;
      ay = Vector2{-d.y, d.x} * h;
    }
    // Skipped particles add no vertices, so the base comes from the vertex count, not the
    // particle's index.
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({p.position - ax + ay, c, {0, 0}});
    vertices_.push_back({p.position + ax + ay, c, {1, 0}});
    vertices_.push_back({p.position - ax - ay, c, {0, 1}});
    vertices_.push_back({p.position + ax - ay, c, {1, 1}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
  if (indices_.empty()) return;
  DrawCommand& cmd = list.AddGeometry(tex.get(), vertices_, indices_, sortingLayer, sortingOrder);
  cmd.additive = additive || (material && material->additive());
}

}  // namespace Quorrel::Platform
