#pragma once
// Templates: registered functions that build a fresh object tree, found by a resource-like path
// ("Popups/WinPopup", "Bubbles/Color3"). Instantiate runs the builder with activation suspended,
// so every Awake sees the whole tree.
#include <functional>
#include <string>
#include <string_view>

namespace Quorrel::Platform {

class GameObject;
class Transform;

class Templates {
 public:
  // The builder receives the new root (already named after the last path part) and fills it.
  using Builder = std::function<void(GameObject& root)>;
  static void Register(const std::string& path, Builder builder);
  static bool Has(std::string_view path);
  static void Clear();
};

// Builds the template at `path` under `parent`; null (and one log line) when none is registered.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
// Builds an object tree from a builder function directly.
GameObject& Instantiate(const Templates::Builder& builder, std::string name, Transform* parent = nullptr);

}  // namespace Quorrel::Platform
