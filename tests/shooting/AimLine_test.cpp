// The aim line's corner markers: one per point after the first, silenced when their point goes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "shooting/Laser2D.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;

struct AimLine {
  World world;
  Laser2D* line = nullptr;

  AimLine() {
    Platform::Templates::Register("Fx/TestMarker", [](GameObject& root) {
      root.AddComponent<Platform::ParticleSystem>();  // plays on waking, like an authored effect
    });
    GameObject& object = GameObject::Create("AimLine");
    object.SetActive(false);
    object.AddComponent<Platform::LineRenderer>().material = Platform::Material::Create();
    line = &object.AddComponent<Laser2D>();
    line->markerTemplate = "Fx/TestMarker";
    object.SetActive(true);
  }

  // Indices of the markers whose effects play.
  std::vector<int> Playing() const {
    std::vector<int> playing;
    for (size_t i = 0; i < line->particles.size(); ++i)
      if (line->particles[i]->GetComponent<Platform::ParticleSystem>()->isPlaying()) playing.push_back(static_cast<int>(i));
    return playing;
  }

  void Draw(int points) {
    line->ResetLine({0, 1});
    for (int i = 0; i < points; ++i) line->AddPosition({static_cast<float>(i), static_cast<float>(i), 0});
    line->clearParticles();
  }
};

TEST(AimLineMarkers, MarkEveryPointButTheFirstAndFallSilentWhenThePathShortens) {
  AimLine aim;
  ASSERT_EQ(aim.line->particles.size(), static_cast<size_t>(Laser2D::PARTICLES_NUM));
  EXPECT_TRUE(aim.Playing().empty()) << "markers start stopped";

  aim.Draw(2);  // straight: the launcher and the end point
  EXPECT_EQ(aim.Playing(), std::vector<int>{0});
  EXPECT_EQ(aim.line->particles[0]->transform().position(), (Platform::Vector3{1, 1, 0}));

  aim.Draw(4);  // two reflections and the end
  EXPECT_EQ(aim.Playing(), (std::vector<int>{0, 1, 2}));

  aim.Draw(3);  // a shorter path silences the marker it no longer needs
  EXPECT_EQ(aim.Playing(), (std::vector<int>{0, 1}));

  aim.Draw(9);  // points beyond the seventh get no marker
  EXPECT_EQ(aim.Playing().size(), static_cast<size_t>(Laser2D::PARTICLES_NUM));

  aim.line->ResetLine({1, 0});
  EXPECT_EQ(aim.line->line->positionCount(), 0) << "a reset line draws nothing";
  EXPECT_EQ(aim.line->direction, (Platform::Vector2{1, 0}));
}

}  // namespace
}  // namespace Quorrel::Testing
