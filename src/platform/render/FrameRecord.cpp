/*
 * Copies a draw list's commands, with their geometry and the serial and version of their textures,
 * and compares later lists against that copy. Capture starts from an empty record, appends the
 * chosen commands in order and then builds a sorted key index. Find uses the index to reach likely
 * matches and SameAt to confirm them, while CommonPrefix walks both sides position by position and
 * needs no index. Comparisons follow the order the list has at the time, so sorting it between
 * calls changes the answers.
 */
#include "platform/render/FrameRecord.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Texture.h"

namespace Quorrel::Platform {

namespace {
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SameVertex(const DrawVertex& a, const DrawVertex& b) {
  return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

// Everything that reaches the pixels; the submission number does not.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.sortingLayer == b.sortingLayer && a.sortingOrder == b.sortingOrder &&
         a.texture == b.texture && a.color == b.color && a.center == b.center && a.size == b.size &&
         a.rotationDeg == b.rotationDeg && SameRect(a.uv, b.uv) && a.flipX == b.flipX && a.flipY == b.flipY &&
         a.vertexCount == b.vertexCount && a.indexCount == b.indexCount && a.clip == b.clip &&
         (!a.clip || SameRect(a.clipRect, b.clipRect)) && a.additive == b.additive;
}
// A digest of what SameCommand compares (geometry by its sizes), so equal commands share a key.
uint64_t KeyOf(const DrawCommand& c, uint64_t textureSerial) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return uint64_t{u};
  };
  mix(static_cast<uint64_t>(c.kind));
  mix(static_cast<uint64_t>(static_cast<uint32_t>(c.sortingLayer)));
  mix(static_cast<uint64_t>(static_cast<uint32_t>(c.sortingOrder)));
  mix(textureSerial);
  for (float f : {c.center.x, c.center.y, c.size.x, c.size.y, c.rotationDeg, c.color.r, c.color.g, c.color.b, c.color.a,
                  c.uv.x, c.uv.y})
    mix(bits(f));
  // Flips, clip, blending, the uv size and the vertex contents stay out of the key, so commands
  // that differ only there share one. A key match is therefore just a candidate.
  mix(uint64_t{c.vertexCount} << 32 | c.indexCount);
  return h;
}

uint64_t SerialOf(const DrawCommand& c) { return c.texture ? c.texture->serial() : 0; }
}  // namespace

void FrameRecord::Clear() {
  byKey_.clear();
  entries_.clear();
  vertices_.clear();
  indices_.clear();
}

void FrameRecord::Append(const DrawList& list, const DrawCommand& command) {
  Entry e{command};
  if (command.texture) {
    e.textureSerial = command.texture->serial();
    e.textureVersion = command.texture->version;
  }
  if (command.kind == DrawCommand::Kind::Geometry) {
    const auto* v = list.vertices().data() + command.firstVertex;
    const auto* ix = list.indices().data() + command.firstIndex;
    // The range is rebased from the list's arrays to this record's: if 8 vertices are already
    // stored, a range that began at 40 in the list begins at 8 here. The index values are copied
    // unchanged because they count from the command's own first vertex.
    e.command.firstVertex = static_cast<uint32_t>(vertices_.size());
    e.command.firstIndex = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), v, v + command.vertexCount);
    indices_.insert(indices_.end(), ix, ix + command.indexCount);
  }
  entries_.push_back(e);
}

void FrameRecord::Capture(const DrawList& list, size_t count) {
  Clear();
  const auto& commands = list.commands();
  // The default count is SIZE_MAX, so it must be cut to the list's length before the reserve and
  // the loop.
  count = std::min(count, commands.size());
  entries_.reserve(count);
  for (size_t i = 0; i < count; ++i) Append(list, commands[i]);
  IndexEntries();
}

void FrameRecord::Capture(const DrawList& list, std::span<const uint32_t> indices) {
  Clear();
  entries_.reserve(indices.size());
  for (uint32_t i : indices) Append(list, list.commands()[i]);
  IndexEntries();
}

void FrameRecord::IndexEntries() {
  byKey_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i)
    byKey_[i] = {KeyOf(entries_[i].command, entries_[i].textureSerial), static_cast<uint32_t>(i)};
  // Pairs sort by key and then by entry number, so entries that share a key stand in recorded
  // order. Find relies on this to return the earliest one.
  std::sort(byKey_.begin(), byKey_.end());
}

size_t FrameRecord::Find(const DrawList& list, size_t index, size_t from) const {
  const DrawCommand& c = list.commands()[index];
  const uint64_t key = KeyOf(c, SerialOf(c));
  // Starts at the first entry with this key that is not before `from`: with entries 2, 5 and 9
  // under the key and `from` 4, the search lands on 5. `from` is capped at size() before it is
  // narrowed to 32 bits, so a huge value cannot wrap round to a small one.
  auto it = std::lower_bound(byKey_.begin(), byKey_.end(), std::pair{key, static_cast<uint32_t>(std::min(from, size()))});
  for (; it != byKey_.end() && it->first == key; ++it)
    if (SameAt(it->second, list, index)) return it->second;
  return size();
}

bool FrameRecord::SameAt(size_t entry, const DrawList& list, size_t index) const {
  const Entry& e = entries_[entry];
  const DrawCommand& c = list.commands()[index];
  if (!SameCommand(e.command, c)) return false;
  // SameCommand has already matched the addresses. The serial and version are read through the
  // list's pointer only, as the recorded texture may be gone by now.
  if (c.texture && (c.texture->serial() != e.textureSerial || c.texture->version != e.textureVersion)) return false;
  if (c.kind != DrawCommand::Kind::Geometry) return true;
  const DrawVertex* v = list.vertices().data() + c.firstVertex;
  const DrawVertex* rv = vertices_.data() + e.command.firstVertex;
  for (uint32_t k = 0; k < c.vertexCount; ++k)
    if (!SameVertex(v[k], rv[k])) return false;
  // SameCommand has checked that both index counts are equal, so the recorded range is as long as
  // the one walked here.
  return std::equal(list.indices().begin() + c.firstIndex, list.indices().begin() + c.firstIndex + c.indexCount,
                    indices_.begin() + e.command.firstIndex);
}

size_t FrameRecord::CommonPrefix(const DrawList& list) const {
  const size_t n = std::min(list.commands().size(), entries_.size());
  for (size_t i = 0; i < n; ++i)
    if (!SameAt(i, list, i)) return i;
  return n;
}

}  // namespace Quorrel::Platform
