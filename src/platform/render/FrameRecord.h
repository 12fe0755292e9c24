#pragma once
// FrameRecord: what a drawn frame looked like, kept to tell whether a later frame draws the
// same picture and how many leading commands the two share. Textures are compared by identity
// and version (a texture made later at a freed one's address never compares equal).
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"

namespace Quorrel::Platform {

class FrameRecord {
 public:
  // Records the first `count` commands of `list` (all of them by default).
  void Capture(const DrawList& list, size_t count = SIZE_MAX);
  // Records these commands of `list`, in this order.
  void Capture(const DrawList& list, std::span<const uint32_t> indices);
  void Clear();
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // How many leading commands of `list` equal the recorded ones.
  size_t CommonPrefix(const DrawList& list) const;
  // The recorded command `entry` equals command `index` of `list`.
  bool SameAt(size_t entry, const DrawList& list, size_t index) const;
  // The first recorded entry at or after `from` that equals command `index` of `list`, or size()
  // when there is none. However many entries lie between, so a crowd of moving commands (a burst
  // of particles) does not hide the resting ones drawn after it.
  size_t Find(const DrawList& list, size_t index, size_t from) const;
  // A recorded command; a geometry's vertex range points into vertices().
  const DrawCommand& CommandAt(size_t entry) const { return entries_[entry].command; }
  std::span<const DrawVertex> vertices() const { return vertices_; }
  // `list` draws exactly the recorded commands.
  bool SameAs(const DrawList& list) const { return list.commands().size() == size() && CommonPrefix(list) == size(); }

 private:
  struct Entry {
    DrawCommand command;          // its vertex and index ranges point into this record
    uint64_t textureSerial = 0;
    uint64_t textureVersion = 0;
  };
  void Append(const DrawList& list, const DrawCommand& command);
  void IndexEntries();


  std::vector<Entry> entries_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::pair<uint64_t, uint32_t>> byKey_;  // (key, entry), sorted: filled at Capture
};

}  // namespace Quorrel::Platform
