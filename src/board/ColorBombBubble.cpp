/*
 * Chooses which bubbles a colour bomb takes. Resolve reads the colour from the shot's ColorBubble,
 * and GetRandomDestroyBubble sorts the matching visible bubbles into buckets by height, then draws
 * from the buckets in turn.
 */
#include "board/ColorBombBubble.h"

#include <array>

#include "board/ColorBubble.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/device/Random.h"

namespace Quorrel {

std::vector<Bubble*> ColorBombBubble::Resolve(const Level& level, Bubble* shotBubble) {
  if (!Platform::IsLive(shotBubble)) return {};
  const auto* colorBubble = shotBubble->gameObject().GetComponent<ColorBubble>();
  if (!colorBubble) return {};
  return GetRandomDestroyBubble(level, *colorBubble);
}

std::vector<Bubble*> ColorBombBubble::GetRandomDestroyBubble(const Level& level, const ColorBubble& colorBubble) {
  const size_t target = static_cast<size_t>(Platform::Random::Range(3, 6));

  // Bucket 0 holds the three rows nearest the ground, bucket 1 the next three, bucket 2 the rest.
  std::array<std::vector<Bubble*>, 3> buckets;
  const int ground = level.GetGround(&colorBubble);
  // With the ground at row 12, rows 12 to 10 fill bucket 0, rows 9 to 7 bucket 1 and rows 6 to 3
  // bucket 2. A ground below row 9 ends the scan at row 0.
  for (int i = 0; i < 10 && ground - i >= 0; ++i) {
    const int row = ground - i;
    std::vector<Bubble*>& bucket = buckets[i < 3 ? 0 : (i < 6 ? 1 : 2)];
    for (int column = 0; column < level.RowWidth(row); ++column) {
      auto* candidate = AsColorBubble(level.GetTile(row, column));
      if (candidate && candidate->Visible() && candidate->Type == colorBubble.Type) bucket.push_back(candidate);
    }
  }

  std::vector<Bubble*> picked;
  size_t k = 0;
  // Each pick leaves its bucket, so no bubble is taken twice and the loop must end. With a target
  // of 5 and bucket sizes 1, 0 and 3, it stops at four picks.
  while (picked.size() < target) {
    if (buckets[1].empty() && buckets[2].empty() && buckets[0].empty()) break;
    std::vector<Bubble*>& bucket = buckets[k % 3];
    if (bucket.empty()) {
      ++k;
      continue;
    }
    const auto index = static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(bucket.size())));
    picked.push_back(bucket[index]);
    bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(index));
    ++k;
  }
  return picked;
}

}  // namespace Quorrel
