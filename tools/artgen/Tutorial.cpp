// The tutorials' pieces: a cartoon pointing hand (finger up; the game turns it to point anywhere)
// and the caption panel the tutorial texts sit on.
#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

constexpr float kHandW = 200, kHandH = 250;
// The fingertip: the point the hand points at, and the sprite's pivot.
constexpr Vec2 kFingertip{80, 4};

void PaintHand(Image& img) {
  const Color outline = Hex(0x5a2e14);
  const Ramp skin{{0, Hex(0xc98a5e)}, {0.55f, Hex(0xf6c9a0)}, {1, Hex(0xffe6cf)}};
  Shape finger = Capsule({kFingertip.x, kFingertip.y + 22}, {kFingertip.x, 130}, 21);
  Shape palm = RoundRect({52, 100, 172, 206}, 40);
  Shape thumb = Capsule({64, 166}, {34, 128}, 18);
  Shape hand = Union({finger, palm, thumb});
  Shape cuff = RoundRect({66, 198, 166, 244}, 12);

  Shadow(img, Union(hand, cuff), {4, 6}, 6, Hex(0x000000, 0.35f));
  Fill(img, Grow(cuff, 4), Solid(outline));
  Fill(img, cuff, Linear({0, 198}, {0, 244}, {{0, Hex(0x8fd0ff)}, {1, Hex(0x3a86d8)}}));
  Fill(img, Grow(hand, 4), Solid(outline));
  Fill(img, hand, PuffyShading(hand, 14, skin));
  // The curled fingers show as three creases across the back of the hand.
  for (float y : {128.0f, 154.0f, 180.0f}) Fill(img, Capsule({104, y}, {160, y}, 2.2f), Solid(Darker(Hex(0xe0a87c), 0.15f)));
  // The thumb's edge against the palm, and a nail on the pointing finger.
  Fill(img, Arc({58, 150}, 22, 2.2f, -2.6f, -0.9f), Solid(Hex(0xb07850)));
  Fill(img, RoundRect({kFingertip.x - 11, kFingertip.y + 10, kFingertip.x + 11, kFingertip.y + 34}, 9),
       Solid(Hex(0xffeee2, 0.85f)));
  Fill(img, Capsule({kFingertip.x - 9, 52}, {kFingertip.x - 9, 110}, 3.5f), Solid(Hex(0xffffff, 0.45f)));
}

void PaintCaptionPanel(Image& img) {
  float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
  Shape pill = RoundRect({8, 6, w - 8, h - 14}, (h - 20) * 0.5f);
  Shadow(img, pill, {0, 6}, 6, Hex(0x000000, 0.45f));
  Fill(img, Grow(pill, 3), Solid(Hex(0xffc84a)));
  Fill(img, pill, Linear({0, 6}, {0, h - 14}, {{0, Hex(0x2c3590, 0.96f)}, {1, Hex(0x141a48, 0.96f)}}));
  Fill(img, Intersect(pill, Subtract(pill, Translate(pill, {0, 4}))), Solid(Hex(0xbfcaff, 0.55f)));
}

}  // namespace

void AddTutorialSprites(SpriteList& out) {
  SpriteDef hand = MakeSprite("tutorial_hand", static_cast<int>(kHandW), static_cast<int>(kHandH), PaintHand);
  hand.pivotX = kFingertip.x / kHandW;
  hand.pivotY = kFingertip.y / kHandH;
  out.push_back(hand);
  SpriteDef panel = MakeSprite("caption_panel", 400, 130, PaintCaptionPanel);
  panel.slice = {64, 0, 64, 0};
  panel.measurePad = true;
  out.push_back(panel);
}

}  // namespace ArtGen
