/*
 * Stores a material's properties by name in three separate maps: texture slots, floats and
 * vectors. Setters create the entry on first use, while getters only look and return a default for
 * an unknown name, so reading never adds a property. A texture, its offset and its scale share one
 * slot and can be set in any order.
 */
#include "platform/render/Material.h"

namespace Quorrel::Platform {

Material::Slot& Material::SlotFor(std::string_view name) {
  auto it = textures_.find(name);
  // The name is copied into a string only when the slot is new.
  if (it == textures_.end()) it = textures_.emplace(std::string(name), Slot{}).first;
  return it->second;
}

const Material::Slot* Material::FindSlot(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  // Setting null clears the texture but keeps the slot, with its offset and scale.
  SlotFor(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const Slot* s = FindSlot(name);
  return s ? s->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) { SlotFor(name).offset = offset; }

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Slot* s = FindSlot(name);
  // No slot means no shift; the matching scale default is (1, 1), which leaves texture coordinates
  // unchanged.
  return s ? s->offset : Vector2{0, 0};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { SlotFor(name).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Slot* s = FindSlot(name);
  return s ? s->scale : Vector2{1, 1};
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetVector(std::string_view name, Vector4 value) {
  auto it = vectors_.find(name);
  if (it == vectors_.end())
    vectors_.emplace(std::string(name), value);
  else
    it->second = value;
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4{} : it->second;
}

bool Material::HasProperty(std::string_view name) const {
  // Tests for an entry, not a value: a slot made by setting only an offset, or holding a null
  // texture, counts as present.
  return textures_.count(name) || floats_.count(name) || vectors_.count(name);
}

}  // namespace Quorrel::Platform
