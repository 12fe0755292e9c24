/*
 * Defines stock motions as keyframe curves and wires them into ready-made controllers. Each clip
 * function builds its clip in a local static on the first call, which C++ makes thread-safe, and
 * hands out the same shared pointer afterwards. Controllers calls those functions, so its
 * controllers share the clips, but it builds new controller objects on each call. Curve keys are
 * pairs of time and value, in rising time order.
 */
#include "platform/render/StandardAnimations.h"

namespace Quorrel::Platform {

namespace {
using P = AnimatedProperty;
using Shape = AnimationCurve::Shape;

// The clip becomes const once wrapped, because every user of a stock clip shares the one object.
std::shared_ptr<const AnimationClip> Make(AnimationClip clip) { return std::make_shared<const AnimationClip>(std::move(clip)); }
}  // namespace

// Alpha holds at 1 until 0.1, just past the swell's peak at 0.08, so the pop is seen in full
// before scale and alpha reach 0 together at 0.25.
std::shared_ptr<const AnimationClip> StandardAnimations::Explode() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Explode";
    c.AddUniformScale(AnimationCurve({{0, 1}, {0.08f, 1.25f}, {0.25f, 0}}));
    c.Add(P::ColorA, AnimationCurve({{0, 1}, {0.1f, 1}, {0.25f, 0}}));
    return Make(std::move(c));
  }();
  return clip;
}

// Both curves end at 0.55 on their starting values, rotation 0 and scale 1, so the wobble leaves
// no tilt or stretch behind.
std::shared_ptr<const AnimationClip> StandardAnimations::Falling() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Falling";
    c.Add(P::Rotation, AnimationCurve({{0, 0}, {0.12f, 12}, {0.28f, -10}, {0.42f, 6}, {0.55f, 0}}, Shape::Smooth));
    c.AddUniformScale(AnimationCurve({{0, 1}, {0.1f, 1.08f}, {0.3f, 0.94f}, {0.55f, 1}}, Shape::Smooth));
    return Make(std::move(c));
  }();
  return clip;
}

// Ends at scale 1 because the Button controller goes on to Idle, which has no clip to correct a
// leftover scale.
std::shared_ptr<const AnimationClip> StandardAnimations::Pressed() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Pressed";
    c.AddUniformScale(AnimationCurve({{0, 1}, {0.06f, 0.86f}, {0.16f, 1.06f}, {0.24f, 1}}, Shape::Smooth));
    return Make(std::move(c));
  }();
  return clip;
}

// Alpha is full at 0.12, before the scale overshoots at 0.18, so the overshoot is seen opaque.
std::shared_ptr<const AnimationClip> StandardAnimations::Open() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Open";
    c.AddUniformScale(AnimationCurve({{0, 0.6f}, {0.18f, 1.06f}, {0.3f, 1}}, Shape::Smooth));
    c.Add(P::ColorA, AnimationCurve({{0, 0}, {0.12f, 1}}));
    return Make(std::move(c));
  }();
  return clip;
}

// The scale can stop at 0.4 because alpha reaches 0 at the same moment, 0.3.
std::shared_ptr<const AnimationClip> StandardAnimations::Close() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Close";
    c.AddUniformScale(AnimationCurve({{0, 1}, {0.08f, 1.05f}, {0.3f, 0.4f}}, Shape::Smooth));
    c.Add(P::ColorA, AnimationCurve({{0, 1}, {0.1f, 1}, {0.3f, 0}}));
    return Make(std::move(c));
  }();
  return clip;
}

// Rotation swings 8 degrees past upright at 0.3, then settles together with the scale at 0.4.
std::shared_ptr<const AnimationClip> StandardAnimations::Achieved() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Achieved";
    c.AddUniformScale(AnimationCurve({{0, 0}, {0.22f, 1.35f}, {0.4f, 1}}, Shape::Smooth));
    c.Add(P::Rotation, AnimationCurve({{0, -90}, {0.3f, 8}, {0.4f, 0}}, Shape::Smooth));
    return Make(std::move(c));
  }();
  return clip;
}

// The first and last keys are equal so the loop wraps without a jump; keep them so when changing
// the swing.
std::shared_ptr<const AnimationClip> StandardAnimations::Shake() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Shake";
    c.loop = true;
    c.Add(P::Rotation, AnimationCurve({{0, 0}, {0.1f, 7}, {0.2f, -7}, {0.3f, 5}, {0.4f, -5}, {0.5f, 0}}, Shape::Smooth));
    return Make(std::move(c));
  }();
  return clip;
}

// As in Shake, equal end keys make the loop seamless.
std::shared_ptr<const AnimationClip> StandardAnimations::Pulse() {
  static auto clip = [] {
    AnimationClip c;
    c.name = "Pulse";
    c.loop = true;
    c.AddUniformScale(AnimationCurve({{0, 1}, {0.5f, 1.08f}, {1.0f, 1}}, Shape::Smooth));
    return Make(std::move(c));
  }();
  return clip;
}

std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> StandardAnimations::Controllers() {
  std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> out;
  // Uses one path for both the controller's name and its key in the list, so the two cannot drift
  // apart. The controller is moved in, which is why each block below builds its own.
  auto add = [&out](const std::string& path, AnimatorController c) {
    c.name = path;
    out.emplace_back(path, std::make_shared<const AnimatorController>(std::move(c)));
  };
  {
    AnimatorController c;
    // Explode and Falling are given no follow-up state, unlike Pressed below; "Reset" is the
    // trigger that leads back to Idle.
    c.AddState("Idle", nullptr).AddState("Explode", Explode()).AddState("Falling", Falling());
    c.AddTransition("Explode", "Explode").AddTransition("Falling", "Falling").AddTransition("Reset", "Idle");
    add("Animators/Bubble", std::move(c));
  }
  {
    AnimatorController c;
    c.AddState("Idle", nullptr).AddState("Explode", Explode());
    c.AddTransition("Explode", "Explode").AddTransition("Reset", "Idle");
    add("Animators/Cover", std::move(c));
  }
  {
    AnimatorController c;
    // The third argument names the state that follows when the clip has finished.
    c.AddState("Idle", nullptr).AddState("Pressed", Pressed(), "Idle");
    c.AddTransition("Pressed", "Pressed");
    add("Animators/Button", std::move(c));
  }
  {
    AnimatorController c;
    // Open is added first, ahead of Idle, as the entry motion. Close has no follow-up, so a closed
    // popup does not return to Idle and reappear.
    c.AddState("Open", Open(), "Idle").AddState("Idle", nullptr).AddState("Close", Close());
    c.AddTransition("Close", "Close");
    add("Animators/Popup", std::move(c));
  }
  {
    AnimatorController c;
    c.AddState("Idle", nullptr).AddState("Achieved", Achieved(), "Idle");
    c.AddTransition("Achieved", "Achieved").AddTransition("Reset", "Idle");
    add("Animators/Star", std::move(c));
  }
  {
    AnimatorController c;
    // The looping state comes first as the default; "Reset" stops it by moving to the clipless
    // Idle, and "Shake" starts it again.
    c.AddState("Shake", Shake()).AddState("Idle", nullptr);
    c.AddTransition("Reset", "Idle").AddTransition("Shake", "Shake");
    add("Animators/Shake", std::move(c));
  }
  {
    AnimatorController c;
    c.AddState("Pulse", Pulse()).AddState("Idle", nullptr);
    c.AddTransition("Reset", "Idle").AddTransition("Pulse", "Pulse");
    add("Animators/Pulse", std::move(c));
  }
  return out;
}

}  // namespace Quorrel::Platform
