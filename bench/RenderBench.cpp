// One offscreen frame of a busy board at the default 540 × 1170 window: 300 bubble sprites,
// a 30-point textured aim line and 6 particle systems, drawn by the software renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {
namespace {

// Builds a fixed scene once in the constructor, then times a single engine step per iteration on
// that same scene. The constructor attaches an offscreen backend, adds the camera and the drawn
// objects, and runs a second of simulated time before it sets its success flag. The benchmark
// reads that flag first, so a failed backend is reported as an error and no frame is timed.
struct BusyFrame {
  Engine engine;
  bool ok = false;

  BusyFrame() {
    SdlBackend::Options o;
    o.offscreen = true;
    o.openAudio = false;
    std::string error;
    auto backend = SdlBackend::Create(engine, o, &error);
    if (!backend) {
      std::fprintf(stderr, "RenderBench: %s\n", error.c_str());
      return;
    }
    engine.SetBackend(std::move(backend));
    auto& camObject = GameObject::Create("Main Camera");
    camObject.SetTag(Camera::kMainCameraTag);
    auto& cam = camObject.AddComponent<Camera>();
    cam.SetOrthographicSize(11.7f);  // 11 bubbles across the 10.8-unit-wide view

    // 300 bubbles in staggered rows of 11 (and 10), as a full board looks.
    for (int i = 0; i < 300; ++i) {
      int row = i / 11, col = i % 11;
      auto& go = GameObject::Create("bubble");
      // Odd rows shift right by half a bubble: i = 14 is row 1, column 3, so x = -5 + 3 + 0.5 =
      // -1.5 and y = 10.5 - 0.865 = 9.635.
      go.transform().SetPosition({-5.0f + static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f),
                                  10.5f - static_cast<float>(row) * 0.865f});
      auto& r = go.AddComponent<SpriteRenderer>();
      r.sprite = SpriteAtlas::Get("bubble_" + std::to_string(i % 10));
      // Makes each bubble one world unit wide whatever its picture's size: a sprite 0.8 wide gets
      // scale 1.25. The 0.01 floor keeps a zero width from dividing by zero.
      float scale = 1.0f / std::max(0.01f, r.sprite->worldSize().x);
      go.transform().SetLocalScale({scale, scale, 1});
      r.sortingOrder = 1;
    }

    auto& line = GameObject::Create("aim").AddComponent<LineRenderer>();
    line.material = Material::Create();
    line.material->SetMainTexture(SpriteAtlas::Get("bubble_0")->texture);
    line.textureMode = LineRenderer::TextureMode::Tile;
    line.SetWidth(0.3f);
    line.SetPositionCount(30);
    // Zigzags between x = -4.5 and 4.5 while y climbs from -8 to 6.5, so each of the 29 segments
    // is about 9 units long.
    for (int i = 0; i < 30; ++i)
      line.SetPosition(i, {(i % 2 ? 4.5f : -4.5f), -8.0f + static_cast<float>(i) * 0.5f});
    line.sortingOrder = 2;

    for (int i = 0; i < 6; ++i) {
      auto& go = GameObject::Create("fx");
      go.transform().SetPosition({-4.0f + static_cast<float>(i) * 1.6f, 0});
      auto& ps = go.AddComponent<ParticleSystem>();
      ps.rateOverTime = 40;
      ps.startLifetime = 1.0f;
      ps.startSpeed = MinMax(1, 3);
      ps.startSize = MinMax(0.1f, 0.3f);
      ps.shape = ParticleSystem::ShapeType::Circle;
      ps.gravity = {0, -4};
      ps.colorOverLifetime = Gradient::Between({1, 1, 1, 1}, {1, 0.6f, 0.2f, 0});
      ps.sortingOrder = 3;
    }
    // At 40 births a second and a one-second life, each system levels off near 40 particles, about
    // 240 in all. Without this step the first timed frames would draw fewer.
    engine.StepSeconds(1.0f);  // particles reach their steady count
    ok = true;
  }
};

void BM_OffscreenBusyFrame(benchmark::State& state) {
  BusyFrame frame;
  if (!frame.ok) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  // The scene carries over from one iteration to the next, with new particles replacing those that
  // expire.
  for (auto _ : state) frame.engine.Step();
}
BENCHMARK(BM_OffscreenBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Quorrel::Platform
