#pragma once
// AnimatorController: named states, each playing a clip, joined by triggers. A trigger moves the
// animator from a listed state (or from any state) to its target; a state whose clip ends can go
// on to a follow-up state by itself. Controllers are built in code and registered by path
// ("Animators/Bubble"); the standard ones are always there (see StandardAnimations.h).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"

namespace Quorrel::Platform {

struct AnimatorController {
  struct State {
    std::shared_ptr<const AnimationClip> clip;  // null: a resting state that animates nothing
    std::string next;                           // entered when a non-looping clip ends; empty: hold
  };
  struct Transition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
  };

  std::string name;
  std::string defaultState;
  std::map<std::string, State, std::less<>> states;
  std::vector<Transition> transitions;

  AnimatorController& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, std::string next = {});
  AnimatorController& AddTransition(std::string trigger, std::string to, std::string from = {});
  const State* FindState(std::string_view stateName) const;
  // The state a trigger leads to from `current`, or null.
  const Transition* FindTransition(std::string_view current, std::string_view trigger) const;
};

class AnimatorControllers {
 public:
  static void Register(const std::string& path, std::shared_ptr<const AnimatorController> controller);
  // Registered or standard controller at `path`; null (one log line per path) when none.
  static std::shared_ptr<const AnimatorController> Find(std::string_view path);
  static bool Has(std::string_view path);
};

}  // namespace Quorrel::Platform
