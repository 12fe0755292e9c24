/*
 * Maps each symbol kind to a shape made from the Shape primitives, with measures taken as
 * fractions of size so that a symbol keeps its proportions at any scale.
 */
#include "Symbols.h"

namespace ArtGen {

Shape SymbolShape(SymbolKind kind, Vec2 c, float size) {
  // Corners are rounded a little so the symbols look moulded, not cut.
  float round = size * 0.1f;
  switch (kind) {
    case SymbolKind::Dot: return Circle(c, size * 0.55f);
    case SymbolKind::Ring: return Ring(c, size * 0.62f, size * 0.2f);
    case SymbolKind::Triangle:
      // The rounding is taken off the radius first and Grow adds it back: at size 100 the corners
      // sit at 78 and the rounded tips reach 88.
      return Grow(Polygon(RegularPoints(c + Vec2{0, size * 0.12f}, size * 0.88f - round, 3)), round);
    case SymbolKind::Square:
      return RoundRect(Rect::Around(c, size * 0.64f, size * 0.64f), size * 0.16f);
    case SymbolKind::Diamond:
      return Grow(Polygon({{c.x, c.y - size + round}, {c.x + size * 0.72f - round, c.y}, {c.x, c.y + size - round},
                           {c.x - size * 0.72f + round, c.y}}),
                  round);
    case SymbolKind::Star:
      return Grow(Polygon(StarPoints(c + Vec2{0, size * 0.06f}, size * 0.98f - round, size * 0.42f, 5)), round * 0.8f);
    case SymbolKind::Heart: return Polygon(HeartPoints(c + Vec2{0, size * 0.04f}, size * 0.9f));
    case SymbolKind::Cross: {
      float arm = size * 0.26f, reach = size * 0.8f;
      return Union(RoundRect({c.x - reach, c.y - arm, c.x + reach, c.y + arm}, arm * 0.45f),
                   RoundRect({c.x - arm, c.y - reach, c.x + arm, c.y + reach}, arm * 0.45f));
    }
    case SymbolKind::Moon:
      // The second circle, shifted up and right, bites out the crescent's opening.
      return Subtract(Circle(c + Vec2{-size * 0.08f, 0}, size * 0.8f),
                      Circle(c + Vec2{size * 0.32f, -size * 0.24f}, size * 0.66f));
    case SymbolKind::Drop: return Polygon(DropPoints(c + Vec2{0, size * 0.05f}, size * 0.62f));
  }
  // Reached only by a value outside the enum, since the switch handles each named kind.
  return Circle(c, size);
}

}  // namespace ArtGen
