#pragma once
// AnimationClip: keyed curves over time on the animated object's transform and tint, plus named
// events at set times. Scale and colour curves multiply the pose the object had when the clip
// took over; position and rotation curves add to it, so one clip fits objects of any size.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/AnimationCurve.h"

namespace Quorrel::Platform {

enum class AnimatedProperty : int {
  ScaleX, ScaleY,        // × the resting local scale
  PositionX, PositionY,  // + the resting local position (local units)
  Rotation,              // + the resting local rotation (degrees)
  ColorR, ColorG, ColorB, ColorA,  // × the resting tint
  Count
};

struct AnimationClip {
  struct Track {
    AnimatedProperty property;
    AnimationCurve curve;
  };
  struct Event {
    float time = 0;
    std::string name;
  };

  std::string name;
  float length = 0;  // seconds; at least the last key
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;

  AnimationClip& Add(AnimatedProperty p, AnimationCurve c) {
    length = std::max(length, c.duration());
    tracks.push_back({p, std::move(c)});
    return *this;
  }
  // Both scale axes follow the same curve.
  AnimationClip& AddUniformScale(const AnimationCurve& c) {
    Add(AnimatedProperty::ScaleX, c);
    return Add(AnimatedProperty::ScaleY, c);
  }
  AnimationClip& AddEvent(float time, std::string eventName) {
    length = std::max(length, time);
    events.push_back({time, std::move(eventName)});
    return *this;
  }
  bool Animates(AnimatedProperty p) const {
    for (const Track& t : tracks)
      if (t.property == p) return true;
    return false;
  }
};

}  // namespace Quorrel::Platform
