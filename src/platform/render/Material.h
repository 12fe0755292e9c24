#pragma once
// Material: how a renderer paints its pixels — named textures with per-texture offsets and
// scales, a colour, and a few named numbers and vectors a component may read ("_Center",
// "_Slider" for the spotlight mask). The shader name picks the blending: names containing
// "Additive" add light, every other one blends by alpha.
//
// Line renderers draw two texture layers when present: "_SecdTex" (the body) under "_MainTex"
// (the centre line), each scrolled by its own offset. Materials are shared by shared_ptr; a
// change shows on every renderer that uses the material.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace Quorrel::Platform {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

class Material {
 public:
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kSecondTex = "_SecdTex";
  static constexpr const char* kDefaultShader = "Sprites/Default";

  explicit Material(std::string shaderName = kDefaultShader) : shader(std::move(shaderName)) {}
  static std::shared_ptr<Material> Create(std::string shaderName = kDefaultShader) {
    return std::make_shared<Material>(std::move(shaderName));
  }

  std::string shader;
  Color color = Color::White();
  bool additive() const { return shader.find("Additive") != std::string::npos; }

  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
  Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTex, scale); }

  // Setting a null texture removes it.
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasTexture(std::string_view name) const { return GetTexture(name) != nullptr; }
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;  // (0, 0) when never set
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;   // (1, 1) when never set

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetVector(std::string_view name, Vector4 value);
  Vector4 GetVector(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

 private:
  struct Slot {
    std::shared_ptr<Texture> texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  Slot& SlotFor(std::string_view name);
  const Slot* FindSlot(std::string_view name) const;

  std::map<std::string, Slot, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace Quorrel::Platform
