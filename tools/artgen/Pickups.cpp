// Rewards and tokens: stars, coin, lock, tutorial hand, the collectable fish, the leaf and the
// five rating faces.
#include <cmath>
#include <string>

#include "Shading.h"
#include "Sprite.h"

namespace ArtGen {
namespace {

// About (-0.61, -0.79): up and to the left, because y grows downwards.
const Vec2 TowardLight = Normalize({-1, -1.3f});

// Five-point star whose arms are split into a lit and a shaded half, like a cut gem.
void FacetedStar(Image& img, Vec2 c, float outer, float inner, const Ramp& tones, float facetStrength) {
  std::vector<Vec2> pts = StarPoints(c, outer, inner, 5);
  Shape star = Grow(Polygon(pts), outer * 0.04f);
  Fill(img, star, PuffyShading(star, outer * 0.2f, tones));
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    // The direction from the centre to the middle of an edge stands for the way its facet faces.
    // The two edges that meet at a tip lean to different sides, so they get different tones.
    Vec2 facing = Normalize((a + b) * 0.5f - c);
    float lit = Dot(facing, TowardLight);
    // The minus sign keeps the alpha positive on the dark side: at strength 1, lit -0.5 gives
    // brown at 0.15 and lit 0.5 gives white at 0.15.
    Color tone = lit > 0 ? Hex(0xffffff, 0.3f * lit * facetStrength) : Hex(0x7a3000, -0.3f * lit * facetStrength);
    Fill(img, Intersect(Polygon({c, a, b}), Grow(star, -1)), Solid(tone));
  }
}

// Paints back to front: shadow, brown outline, faceted star, highlight. All sizes scale with the
// width alone, so the sprite has to be square.
void PaintGoldStar(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.53f};
  float outer = s * 0.47f, inner = s * 0.235f;
  // Must match the shape FacetedStar builds from the same centre, radii and 4% growth, or the
  // outline would no longer be an even band around it.
  Shape body = Grow(Polygon(StarPoints(c, outer, inner, 5)), outer * 0.04f);
  Shadow(img, body, {0, s * 0.02f}, s * 0.01f, Hex(0x5a2600, 0.5f));
  Fill(img, Grow(body, s * 0.02f), Solid(Hex(0xa84a00)));
  FacetedStar(img, c, outer, inner,
              {{0, Hex(0xc86a00)}, {0.55f, Hex(0xffb310)}, {0.85f, Hex(0xffd53a)}, {1, Hex(0xfff6c0)}}, 1.0f);
  FillSoft(img, Ellipse(c + Vec2{-outer * 0.25f, -outer * 0.32f}, outer * 0.16f, outer * 0.08f, -0.6f),
           Hex(0xffffff, 0.9f), 1.2f);
}

void PaintEmptyStar(Image& img) {
  float s = static_cast<float>(img.Width());
  // Centre and radii are those of PaintGoldStar, so at equal sprite size a gold star covers its
  // empty slot exactly.
  Vec2 c{s * 0.5f, s * 0.53f};
  float outer = s * 0.47f, inner = s * 0.235f;
  Shape body = Grow(Polygon(StarPoints(c, outer, inner, 5)), outer * 0.04f);
  // A recessed slot: dark body, shadow along the upper inner edge, light catching the lower lip.
  Fill(img, Grow(body, s * 0.02f), Solid(Hex(0x0c1030, 0.85f)));
  Fill(img, body, Solid(Hex(0x2a3160, 0.85f)));
  // Subtracting the body moved down leaves a crescent along its upper edges, 4.8 pixels high at a
  // width of 160. The next line does the same upwards for the lower edges.
  Fill(img, Intersect(body, Subtract(body, Translate(body, {0, s * 0.03f}))), Solid(Hex(0x0a0d26, 0.6f)));
  Fill(img, Intersect(Subtract(body, Translate(body, {0, -s * 0.02f})), body), Solid(Hex(0x8d97d0, 0.5f)));
}

void PaintCoin(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 2;
  Shape disc = Circle(c, r);
  Fill(img, disc, PuffyShading(disc, r * 0.22f,
                               {{0, Hex(0x9a4a00)}, {0.5f, Hex(0xe69400)}, {0.85f, Hex(0xffc21a)}, {1, Hex(0xfff2a0)}}));
  // Raised milled rim around a sunken face.
  Fill(img, Circle(c, r * 0.76f), Solid(Hex(0xb86400)));
  Fill(img, Circle(c, r * 0.72f), Radial(c + Vec2{-r * 0.3f, -r * 0.3f}, r * 1.1f,
                                          {{0, Hex(0xffe266)}, {0.6f, Hex(0xffb81a)}, {1, Hex(0xe08a00)}}));
  Shape star = Grow(Polygon(StarPoints(c + Vec2{0, r * 0.03f}, r * 0.46f, r * 0.2f, 5)), 1.5f);
  // Dark copy below, light copy above, then the star itself on top: only thin slivers of the
  // copies stay visible, which makes the star look embossed. Filling the star first would bury it.
  Fill(img, Translate(star, {0, 2.2f}), Solid(Hex(0x9a4a00, 0.8f)));
  Fill(img, Translate(star, {0, -1.2f}), Solid(Hex(0xfff6c0, 0.9f)));
  Fill(img, star, PuffyShading(star, r * 0.1f, {{0, Hex(0xe08a00)}, {0.8f, Hex(0xffc61e)}, {1, Hex(0xfff0a0)}}));
  DrawGloss(img, c, r, 0.35f, 0.9f);
  DrawRimOutline(img, c, r, Hex(0x6a3000), 2.5f);
}

void PaintLock(Image& img) {
  float s = static_cast<float>(img.Width());
  float cx = s * 0.5f;
  // With y growing downwards, Pi to 2 Pi is the upper half circle. The two capsules carry its ends
  // down to 0.55, below the body's top at 0.47, so the body painted later hides where they stop.
  Shape shackle = Union(Arc({cx, s * 0.4f}, s * 0.2f, s * 0.065f, Pi, 2 * Pi),
                        Union(Capsule({cx - s * 0.2f, s * 0.4f}, {cx - s * 0.2f, s * 0.55f}, s * 0.065f),
                              Capsule({cx + s * 0.2f, s * 0.4f}, {cx + s * 0.2f, s * 0.55f}, s * 0.065f)));
  Fill(img, Grow(shackle, 2.5f), Solid(Hex(0x2a2f3a)));
  Fill(img, shackle, PuffyShading(shackle, s * 0.05f, {{0, Hex(0x4a515e)}, {0.6f, Hex(0xa8b0bd)}, {1, White}}));
  Shape body = RoundRect({s * 0.2f, s * 0.47f, s * 0.8f, s * 0.93f}, s * 0.1f);
  Shadow(img, body, {0, 2}, 2, Hex(0x000000, 0.3f));
  Fill(img, Grow(body, 2.5f), Solid(Hex(0x6a3000)));
  Fill(img, body, PuffyShading(body, s * 0.08f,
                               {{0, Hex(0xa85400)}, {0.55f, Hex(0xf0a000)}, {0.85f, Hex(0xffc830)}, {1, Hex(0xfff0a0)}}));
  Shape keyhole = Union(Circle({cx, s * 0.64f}, s * 0.065f),
                        Polygon({{cx - s * 0.035f, s * 0.66f}, {cx + s * 0.035f, s * 0.66f}, {cx + s * 0.055f, s * 0.82f},
                                 {cx - s * 0.055f, s * 0.82f}}));
  Fill(img, Translate(keyhole, {0, 1.5f}), Solid(Hex(0xfff0a0, 0.8f)));
  Fill(img, keyhole, Solid(Hex(0x4a2000)));
  FillSoft(img, Ellipse({s * 0.33f, s * 0.56f}, s * 0.07f, s * 0.03f, -0.3f), Hex(0xffffff, 0.8f), 1.5f);
}

void PaintHand(Image& img) {
  float s = static_cast<float>(img.Width());
  // Index finger straight up; its tip is the sprite's pivot.
  float fx = s * 0.42f;
  float w = s * 0.075f;
  Shape finger = Capsule({fx, s * 0.1f}, {fx, s * 0.55f}, w);
  Shape palm = RoundRect({s * 0.33f, s * 0.42f, s * 0.78f, s * 0.86f}, s * 0.14f);
  std::vector<Shape> parts{finger, palm};
  for (int i = 0; i < 3; ++i) {
    // Three curled fingers, at 0.5, 0.605 and 0.71 of the size. Their spacing is smaller than
    // their thickness of about 0.14, so they overlap into one mass that only the creases below
    // divide.
    float y = s * (0.5f + i * 0.105f);
    parts.push_back(Capsule({fx + w * 1.2f, y}, {s * 0.74f, y + s * 0.01f}, w * 0.95f));
  }
  Shape thumb = Capsule({s * 0.37f, s * 0.72f}, {s * 0.23f, s * 0.56f}, w * 0.95f);
  Shape hand = SmoothUnion(Union(parts), thumb, 4);
  Shape cuff = RotateAbout(RoundRect({s * 0.36f, s * 0.82f, s * 0.82f, s * 0.98f}, s * 0.05f), {s * 0.59f, s * 0.9f}, -0.05f);
  Shadow(img, Union(hand, cuff), {s * 0.02f, s * 0.025f}, s * 0.02f, Hex(0x000000, 0.35f));
  // Outlining hand and cuff as one shape avoids a thick dark line between them.
  Fill(img, Grow(Union(hand, cuff), 3), Solid(Hex(0x2a2f45)));
  Fill(img, hand, PuffyShading(hand, s * 0.06f, {{0, Hex(0x9aa3c0)}, {0.55f, Hex(0xd8deef)}, {0.85f, White}, {1, White}}));
  // Creases between the curled fingers.
  for (int i = 0; i < 2; ++i) {
    // Midway between neighbouring fingers: 0.553 lies between 0.5 and 0.605. If the finger spacing
    // above changes, these creases have to follow.
    float y = s * (0.553f + i * 0.105f);
    Fill(img, Capsule({fx + w * 1.8f, y}, {s * 0.7f, y + s * 0.008f}, 1.2f), Solid(Hex(0x7a84a6)));
  }
  Fill(img, Capsule({fx + w * 0.9f, s * 0.47f}, {fx + w * 0.9f, s * 0.56f}, 1.2f), Solid(Hex(0x7a84a6)));
  Fill(img, cuff, PuffyShading(cuff, s * 0.04f, {{0, Hex(0x1a4a9a)}, {0.6f, Hex(0x2f7cf6)}, {1, Hex(0x9ad0ff)}}));
  FillSoft(img, Ellipse({fx - w * 0.35f, s * 0.2f}, w * 0.25f, w * 0.6f), Hex(0xffffff, 0.9f), 1);
}

// Layers from back to front: translucent bubble, fish outline, tail and fin, body, face, then the
// glass effects over everything, so the fish appears to be inside.
void PaintFish(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 1.5f;
  // A water bubble with a fish inside.
  Fill(img, Circle(c, r), Radial(c + Vec2{-r * 0.2f, -r * 0.25f}, r * 1.1f,
                                 {{0, Hex(0xc8f2ff, 0.55f)}, {0.7f, Hex(0x5cc8f0, 0.6f)}, {1, Hex(0x1a78c0, 0.85f)}}));
  Vec2 fc = c + Vec2{-r * 0.06f, r * 0.04f};
  // The third point, at 0.64, lies nearer the body than the corners at 0.72 and notches the tail.
  // The first, at 0.36, is inside the body ellipse, which later covers the joint.
  Shape tail = Grow(Polygon({fc + Vec2{r * 0.36f, 0}, fc + Vec2{r * 0.72f, -r * 0.3f}, fc + Vec2{r * 0.64f, 0},
                             fc + Vec2{r * 0.72f, r * 0.3f}}),
                    2);
  Shape body = Ellipse(fc, r * 0.48f, r * 0.33f);
  Shape fin = Grow(Polygon({fc + Vec2{-r * 0.1f, -r * 0.28f}, fc + Vec2{r * 0.1f, -r * 0.5f}, fc + Vec2{r * 0.22f, -r * 0.26f}}), 2);
  Shape fish = Union({tail, body, fin});
  Fill(img, Grow(fish, 2.2f), Solid(Hex(0x7a2a00)));
  Fill(img, Union(tail, fin), PuffyShading(Union(tail, fin), 5, {{0, Hex(0xc84a00)}, {0.7f, Hex(0xff8a1e)}, {1, Hex(0xffd08a)}}));
  Fill(img, body, PuffyShading(body, r * 0.18f, {{0, Hex(0xd05a00)}, {0.6f, Hex(0xff9a1e)}, {0.86f, Hex(0xffb84a)}, {1, Hex(0xfff0c0)}}));
  // White stripe, eye and smile.
  Fill(img, Intersect(body, Ring(fc + Vec2{-r * 0.6f, 0}, r * 0.55f, r * 0.06f)), Solid(Hex(0xffffff, 0.95f)));
  Vec2 eye = fc + Vec2{-r * 0.24f, -r * 0.07f};
  Fill(img, Circle(eye, r * 0.1f), Solid(White));
  Fill(img, Circle(eye + Vec2{-r * 0.02f, r * 0.01f}, r * 0.06f), Solid(Hex(0x1a1a2a)));
  Fill(img, Circle(eye + Vec2{-r * 0.04f, -r * 0.025f}, r * 0.022f), Solid(White));
  Fill(img, Arc(fc + Vec2{-r * 0.36f, r * 0.08f}, r * 0.07f, 1.1f, Pi * 0.2f, Pi * 0.8f), Solid(Hex(0x7a2a00)));
  // Air bubbles and glass.
  Fill(img, Ring(c + Vec2{-r * 0.55f, -r * 0.35f}, r * 0.07f, 1.2f), Solid(Hex(0xffffff, 0.8f)));
  Fill(img, Ring(c + Vec2{-r * 0.66f, -r * 0.05f}, r * 0.045f, 1.0f), Solid(Hex(0xffffff, 0.7f)));
  DrawGloss(img, c, r, 0.55f, 1.0f);
  Fill(img, Ring(c, r - 1.5f, 1.5f), Solid(Hex(0xe8fbff, 0.95f)));
  Fill(img, Ring(c, r - 3.8f, 0.9f), Solid(Hex(0x0a4a8a, 0.4f)));
}

void PaintLeaf(Image& img) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float len = s * 0.42f;
  // A lens between two circular arcs, tilted; the stem leaves the lower left end.
  const float tilt = -Pi / 4;
  float w = len * 0.5f;
  // Radius of a circle that passes through both leaf ends and bulges by w. At a width of 128, len
  // is 53.76 and w is 26.88, so R is 67.2. The two centres then lie R - w = 40.32 to either side
  // of the midrib.
  float R = (len * len + w * w) / (2 * w);
  Shape lens = Intersect(Circle(c + Rotate({0, R - w}, tilt), R), Circle(c + Rotate({0, -(R - w)}, tilt), R));
  Vec2 tip = c + Rotate({len, 0}, tilt), base = c + Rotate({-len, 0}, tilt);
  Vec2 stemEnd = base + Rotate({-s * 0.1f, s * 0.03f}, tilt);
  Shape stem = Capsule(base, stemEnd, s * 0.025f);
  Fill(img, Grow(Union(lens, stem), 2.5f), Solid(Hex(0x1a4a10)));
  Fill(img, stem, Solid(Hex(0x5a8a20)));
  Fill(img, lens, PuffyShading(lens, s * 0.12f,
                               {{0, Hex(0x1f6a12)}, {0.55f, Hex(0x3ca82a)}, {0.85f, Hex(0x6fd648)}, {1, Hex(0xd8ffb0)}}));
  // Veins: the midrib and paired side veins.
  Fill(img, Capsule(Lerp(base, tip, 0.05f), Lerp(base, tip, 0.9f), 1.4f), Solid(Hex(0xc8f59a, 0.85f)));
  for (int i = 1; i <= 3; ++i) {
    Vec2 at = Lerp(base, tip, 0.2f + i * 0.18f);
    for (float side : {-1.0f, 1.0f}) {
      // The offset is in the leaf's own frame and then rotated. Each vein runs outwards and back
      // towards the base, and the factors 0.95, 0.8 and 0.65 shorten its sideways reach towards
      // the tip.
      Vec2 to = at + Rotate({-len * 0.22f, side * len * 0.26f * (1.1f - i * 0.15f)}, tilt);
      Fill(img, Capsule(at, to, 1.0f), Solid(Hex(0xc8f59a, 0.7f)));
    }
  }
  FillSoft(img, Ellipse(c + Rotate({-len * 0.2f, -w * 0.45f}, tilt), len * 0.3f, w * 0.12f, tilt), Hex(0xffffff, 0.5f), 2);
}

enum class Mood { Sad, Unhappy, Neutral, Happy, Delighted };

// The features are painted in the callback that DrawGlossyBall runs between the ball's body and
// its gloss, so gloss and rim lie over them. The callback runs before that call returns, which
// keeps the captured references valid.
void PaintFace(Image& img, Mood mood) {
  float s = static_cast<float>(img.Width());
  Vec2 c{s * 0.5f, s * 0.5f};
  float r = s * 0.5f - 2;
  SphereLook look;
  look.light = Hex(0xfff6b0);
  look.base = Hex(0xffcc22);
  look.dark = Hex(0xf0a000);
  look.rim = Hex(0xc07000);
  look.outline = Hex(0x7a4000);
  look.gloss = 0.35f;
  DrawGlossyBall(img, c, r, look, [&] {
    const Color ink = Hex(0x5a2a00);
    float eyeY = c.y - r * 0.18f;
    for (float side : {-1.0f, 1.0f}) {
      Vec2 eye{c.x + side * r * 0.32f, eyeY};
      if (mood == Mood::Delighted) {
        // Happy closed eyes: upward arcs.
        Fill(img, Arc(eye + Vec2{0, r * 0.06f}, r * 0.13f, r * 0.045f, Pi * 1.15f, Pi * 1.85f), Solid(ink));
      } else {
        Fill(img, Ellipse(eye, r * 0.085f, r * 0.13f), Solid(ink));
        // Not multiplied by side: both glints sit to the upper left, in keeping with a single
        // light.
        Fill(img, Circle(eye + Vec2{-r * 0.025f, -r * 0.05f}, r * 0.03f), Solid(White));
      }
      if (mood == Mood::Sad || mood == Mood::Unhappy) {
        // Brows raised towards the middle read as sorrow.
        float lift = mood == Mood::Sad ? 0.12f : 0.06f;
        // Subtracting side moves this end towards the middle of the face. It is 0.36 r above the
        // eye line when Sad and 0.30 r when Unhappy, against 0.2 r at the outer end.
        Fill(img, Capsule({eye.x - side * r * 0.14f, eyeY - r * (0.24f + lift)}, {eye.x + side * r * 0.12f, eyeY - r * 0.2f},
                          r * 0.035f),
             Solid(ink));
      }
      if (mood == Mood::Happy || mood == Mood::Delighted)
        FillSoft(img, Ellipse({c.x + side * r * 0.55f, c.y + r * 0.15f}, r * 0.14f, r * 0.08f), Hex(0xff6a5a, 0.45f), 3);
    }
    float my = c.y + r * 0.38f;
    float mw = r * 0.34f;
    // A positive bend pulls the middle down and lifts the corners, a smile; a negative one gives a
    // frown. For Happy the bend is 0.2 r, so the corners rise 0.1 r above my.
    auto mouth = [&](float bend) {
      return Polyline(BezierPoints({c.x - mw, my - bend * 0.5f}, {c.x, my + bend}, {c.x + mw, my - bend * 0.5f}, 20), r * 0.045f);
    };
    switch (mood) {
      case Mood::Sad: Fill(img, mouth(-r * 0.22f), Solid(ink)); break;
      case Mood::Unhappy: Fill(img, mouth(-r * 0.1f), Solid(ink)); break;
      case Mood::Neutral: Fill(img, Capsule({c.x - mw * 0.8f, my}, {c.x + mw * 0.8f, my}, r * 0.045f), Solid(ink)); break;
      case Mood::Happy: Fill(img, mouth(r * 0.2f), Solid(ink)); break;
      case Mood::Delighted: {
        // The half plane keeps what lies below its line, leaving the lower half of the ellipse: a
        // flat upper lip and a round jaw.
        Shape open = Intersect(Ellipse({c.x, my - r * 0.06f}, r * 0.38f, r * 0.3f), HalfPlane({c.x, my - r * 0.06f}, {0, -1}));
        Fill(img, Grow(open, 1.5f), Solid(ink));
        Fill(img, open, Solid(Hex(0x8a1a1a)));
        Fill(img, Intersect(open, Circle({c.x, my + r * 0.26f}, r * 0.2f)), Solid(Hex(0xff6a6a)));
        break;
      }
    }
    if (mood == Mood::Sad) {
      Shape tear = Polygon(DropPoints({c.x - r * 0.36f, eyeY + r * 0.32f}, r * 0.08f));
      Fill(img, tear, Linear({0, eyeY + r * 0.2f}, {0, eyeY + r * 0.45f}, {{0, Hex(0xd8f2ff)}, {1, Hex(0x4aa8f0)}}));
    }
  });
}

}  // namespace

// Each entry ties a sprite name and pixel size to its painter. The painters take their scale from
// the width alone, so the sizes here stay square.
void AddPickupSprites(SpriteList& out) {
  out.push_back(MakeSprite("star_gold", 160, 160, PaintGoldStar));
  out.push_back(MakeSprite("star_empty", 160, 160, PaintEmptyStar));
  out.push_back(MakeSprite("coin", 128, 128, PaintCoin));
  out.push_back(MakeSprite("lock", 128, 128, PaintLock));
  SpriteDef hand = MakeSprite("hand", 192, 192, PaintHand);
  // Has to equal the finger position fx in PaintHand, 0.42 of the width, or the pivot would lie
  // beside the finger.
  hand.pivotX = 0.42f;
  hand.pivotY = 0.07f;
  out.push_back(hand);
  out.push_back(MakeSprite("collectable_fish", 128, 128, PaintFish));
  out.push_back(MakeSprite("leaf", 128, 128, PaintLeaf));
  // The order here sets the number in the name: face_1 is Sad and face_5 is Delighted.
  const Mood moods[] = {Mood::Sad, Mood::Unhappy, Mood::Neutral, Mood::Happy, Mood::Delighted};
  for (int i = 0; i < 5; ++i) {
    Mood mood = moods[i];
    // mood is captured by value, so a painter run later does not depend on the loop variable.
    out.push_back(MakeSprite("face_" + std::to_string(i + 1), 160, 160, [mood](Image& img) { PaintFace(img, mood); }));
  }
}

}  // namespace ArtGen
