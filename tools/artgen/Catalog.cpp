/*
 * Hands one list to the Add function of each sprite group in turn and returns it, so call order
 * decides where a group lands.
 */
#include "Sprite.h"

namespace ArtGen {

SpriteList AllSprites() {
  SpriteList sprites;
  AddBubbleSprites(sprites);
  AddBlockerSprites(sprites);
  AddBoosterSprites(sprites);
  AddCoverSprites(sprites);
  AddPickupSprites(sprites);
  AddFxSprites(sprites);
  AddButtonSprites(sprites);
  AddPanelSprites(sprites);
  AddIconSprites(sprites);
  AddTutorialSprites(sprites);
  AddMapSprites(sprites);
  AddRewardSprites(sprites);
  AddBackgroundSprites(sprites);
  return sprites;
}

}  // namespace ArtGen
