/*
 * Builds state graphs, resolves names in them and keeps one process-wide table of controllers by
 * path. Adding a transition does not check that its target exists; an unknown target shows up as a
 * log line when the animator tries to enter it. The table takes in the standard controllers on
 * first use, whichever call comes first.
 */
#include "platform/render/AnimatorController.h"

#include <set>

#include "platform/device/DebugLog.h"
#include "platform/render/StandardAnimations.h"

namespace Quorrel::Platform {

AnimatorController& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                                 std::string next) {
  // The first state added becomes the default unless one was set before. The name is copied here
  // because the next line moves it away.
  if (defaultState.empty()) defaultState = stateName;
  // Adding a name again replaces that state's clip and follow-up.
  states[std::move(stateName)] = State{std::move(clip), std::move(next)};
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string trigger, std::string to, std::string from) {
  transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
  return *this;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
  auto it = states.find(stateName);
  return it == states.end() ? nullptr : &it->second;
}

const AnimatorController::Transition* AnimatorController::FindTransition(std::string_view current,
                                                                         std::string_view trigger) const {
  // A transition from the named state wins over one from any state.
  const Transition* any = nullptr;
  for (const Transition& t : transitions) {
    if (t.trigger != trigger) continue;
    if (t.from == current) return &t;
    // Among transitions from any state the first one added wins, but the search goes on in case a
    // later one names the current state.
    if (t.from.empty() && !any) any = &t;
  }
  return any;
}

namespace {
struct Registry {
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byPath;
  std::set<std::string, std::less<>> reported;
  bool standardAdded = false;
};

Registry& TheRegistry() {
  static Registry r;
  if (!r.standardAdded) {
    // Set before the controllers are built, so a call back into the registry from there does not
    // add them again.
    r.standardAdded = true;
    for (auto& [path, controller] : StandardAnimations::Controllers()) r.byPath.emplace(path, controller);
  }
  return r;
}
}  // namespace

void AnimatorControllers::Register(const std::string& path, std::shared_ptr<const AnimatorController> controller) {
  // The standard controllers are already in the table at this point, so registering at one of
  // their paths replaces the standard one.
  TheRegistry().byPath[path] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(std::string_view path) {
  Registry& r = TheRegistry();
  auto it = r.byPath.find(path);
  if (it != r.byPath.end() && it->second) return it->second;
  if (r.reported.insert(std::string(path)).second)
    Debug::LogWarning("Animator: no controller registered at '" + std::string(path) + "'");
  return nullptr;
}

bool AnimatorControllers::Has(std::string_view path) {
  Registry& r = TheRegistry();
  auto it = r.byPath.find(path);
  // A path registered with a null controller counts as absent, as in Find, but nothing is logged.
  return it != r.byPath.end() && it->second;
}

}  // namespace Quorrel::Platform
