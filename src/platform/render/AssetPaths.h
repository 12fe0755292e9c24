#pragma once
// AssetPaths: where pictures and sounds are found. A name like "art/bubble_3.png" is looked up
// first in the content folder (so an artist's file wins) and then in the generated-content
// folder the build fills with tools/artgen and tools/soundgen output.
//
// The generated root is $QUORREL_GENERATED when set, else the build's QUORREL_GENERATED_CONTENT
// definition, else none; SetGeneratedRoot overrides both (an empty path restores the default).
// Absolute paths and ".." are refused, so a name read from data cannot leave these folders.
#include <filesystem>
#include <string_view>
#include <vector>

namespace Quorrel::Platform {

class AssetPaths {
 public:
  static void SetGeneratedRoot(const std::filesystem::path& root);
  static std::filesystem::path GeneratedRoot();
  // The content root, then the generated root when there is one and it differs.
  static std::vector<std::filesystem::path> Roots();
  // The first existing regular file for `relative` under Roots(); empty when none or refused.
  static std::filesystem::path Find(std::string_view relative);
  // True for a non-empty relative path without "..", root or NUL.
  static bool IsSafeRelative(std::string_view relative);
};

}  // namespace Quorrel::Platform
