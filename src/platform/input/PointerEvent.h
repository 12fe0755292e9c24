#pragma once
// PointerEvent: what a back end (or a script) tells Input about a mouse button or a finger.
// Positions are screen pixels from the bottom-left; back ends with a top-left origin flip y.
namespace Quorrel::Platform {

enum class PointerSource { Mouse, Touch };

struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Move;
  float x = 0, y = 0;
  int id = 0;  // the mouse button (0 left, 1 right, 2 middle) or the finger id
  PointerSource source = PointerSource::Mouse;
};

}  // namespace Quorrel::Platform
