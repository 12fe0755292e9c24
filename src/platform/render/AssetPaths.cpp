/*
 * Turns a relative asset name into a file path by trying each root in order. The roots are worked
 * out on every call, so a new override applies from the next lookup.
 */
#include "platform/render/AssetPaths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/resources/Resources.h"

namespace Quorrel::Platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& Override() {
  static std::optional<fs::path> root;
  return root;
}

fs::path DefaultGeneratedRoot() {
  // An environment variable that is set but empty counts as unset.
  if (const char* env = std::getenv("QUORREL_GENERATED"); env && *env) return env;
#ifdef QUORREL_GENERATED_CONTENT
  return QUORREL_GENERATED_CONTENT;
#else
  return {};
#endif
}

}  // namespace

void AssetPaths::SetGeneratedRoot(const fs::path& root) {
  if (root.empty())
    Override().reset();
  else
    Override() = root;
}

fs::path AssetPaths::GeneratedRoot() { return Override() ? *Override() : DefaultGeneratedRoot(); }

std::vector<fs::path> AssetPaths::Roots() {
  std::vector<fs::path> roots{Resources::ContentRoot()};
  fs::path generated = GeneratedRoot();
  // The paths are compared as normalized text without touching the disk, so "content/./a" equals
  // "content/a", but a symbolic link to the same folder counts as a second root.
  if (!generated.empty() && generated.lexically_normal() != roots.front().lexically_normal())
    roots.push_back(generated);
  return roots;
}

bool AssetPaths::IsSafeRelative(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return false;
  fs::path p(relative);
  if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) return false;
  // Whole components are compared, so "a..b.png" passes while "a/../b.png" is refused.
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

fs::path AssetPaths::Find(std::string_view relative) {
  if (!IsSafeRelative(relative)) return {};
  for (const fs::path& root : Roots()) {
    fs::path candidate = root / fs::path(relative);
    std::error_code ec;
    // With the error code, a path that cannot be read counts as not found instead of throwing.
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

}  // namespace Quorrel::Platform
