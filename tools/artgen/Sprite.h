#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Image.h"

namespace ArtGen {

// Pixel insets: left, top, right, bottom.
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// One picture the game loads by name; the name is also the file name (name + ".png").
struct SpriteDef {
  std::string name;
  int width = 0;
  int height = 0;
  std::function<void(Image&)> paint;
  Insets slice;         // 9-slice borders; empty when the sprite is drawn unstretched
  bool measurePad = false;  // when set, `pad` is measured from the painted alpha
  Insets pad;               // transparent or shadow margin around the visible (mostly opaque) body
  float pivotX = 0.5f;  // normalised, from the left
  float pivotY = 0.5f;  // normalised, from the top
};

using SpriteList = std::vector<SpriteDef>;

inline SpriteDef MakeSprite(std::string name, int width, int height, std::function<void(Image&)> paint) {
  SpriteDef def;
  def.name = std::move(name);
  def.width = width;
  def.height = height;
  def.paint = std::move(paint);
  return def;
}

// Each art family appends its sprites; the catalogue is their concatenation in this order.
void AddBubbleSprites(SpriteList& out);
void AddBlockerSprites(SpriteList& out);
void AddBoosterSprites(SpriteList& out);
void AddCoverSprites(SpriteList& out);
void AddPickupSprites(SpriteList& out);
void AddFxSprites(SpriteList& out);
void AddButtonSprites(SpriteList& out);
void AddPanelSprites(SpriteList& out);
void AddIconSprites(SpriteList& out);
void AddTutorialSprites(SpriteList& out);
void AddMapSprites(SpriteList& out);
void AddRewardSprites(SpriteList& out);
void AddBackgroundSprites(SpriteList& out);

SpriteList AllSprites();

}  // namespace ArtGen
