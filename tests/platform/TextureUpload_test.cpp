// How pictures reach the renderer: shrunk to the scale the screen shows them at, their pixels
// in memory let go and read again when needed, plain fills drawn directly, turned and stretched
// ones landing as SDL's own turning and stretching put them; and the record of a
// drawn frame that finds resting commands however many moving ones come before them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FrameRecord.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureScaler.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlDrawer.h"
#include "support/ServiceTestSupport.h"

using namespace Quorrel::Platform;
using Quorrel::Platform::Testing::TempFolder;

namespace {

// A software renderer on a 100 × 100 surface, one pixel per world unit, origin at the centre.
struct Canvas100 {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  std::unique_ptr<SdlDrawer> drawer = std::make_unique<SdlDrawer>(renderer);
  SdlView view{{0, 0}, 1, 100, 100};

  ~Canvas100() {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  void Draw(const DrawList& list) {
    drawer->Clear(Color::Black());
    drawer->Draw(list, view);
    SDL_RenderFlush(renderer);
  }
  // Screen pixels from the top-left.
  SDL_Color At(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x];
    SDL_Color c{};
    SDL_GetRGB(p, target->format, &c.r, &c.g, &c.b);
    return c;
  }
};

DrawCommand QuadOf(const Texture* texture, Vector2 center, float size, Color color = Color::White()) {
  DrawCommand c;
  c.texture = texture;
  c.center = center;
  c.size = {size, size};
  c.color = color;
  return c;
}

// A 64 × 64 PNG: the left half opaque red, the right half fully transparent green.
std::filesystem::path WriteHalfRed(const TempFolder& folder) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      const bool red = x < 32;
      p[0] = red ? 255 : 0;
      p[1] = red ? 0 : 255;
      p[2] = 0;
      p[3] = red ? 255 : 0;
    }
  const auto file = folder / "half_red.png";
  EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
  return file;
}

// The half-red picture as the game loads it and as SDL alone reads it.
struct HalfRedPicture {
  TempFolder folder;
  std::filesystem::path file = WriteHalfRed(folder);
  std::shared_ptr<Texture> texture = Texture::FromFile(file);
  SDL_Surface* pixels = IMG_Load(file.string().c_str());
  ~HalfRedPicture() { SDL_FreeSurface(pixels); }
};

// Draws `pixels` on `canvas` through SDL alone (linear scaling), as a reference.
template <class Fn> void DrawBySdl(Canvas100& canvas, SDL_Surface* pixels, Fn&& draw) {
  SDL_Texture* whole = SDL_CreateTextureFromSurface(canvas.renderer, pixels);
  ASSERT_NE(whole, nullptr);
  SDL_SetTextureScaleMode(whole, SDL_ScaleModeLinear);
  draw(whole);
  SDL_RenderFlush(canvas.renderer);
  SDL_DestroyTexture(whole);
}

}  // namespace

TEST(TextureUpload, PicturesFromFilesAreShrunkToTheScreenAndTheirPixelsLetGo) {
  TempFolder folder;
  const auto texture = Texture::FromFile(WriteHalfRed(folder));
  ASSERT_TRUE(texture->reloadable());
  Canvas100 canvas;
  canvas.drawer->SetArtScale(0.25f);

  DrawList list;
  list.AddQuad(QuadOf(texture.get(), {0, 0}, 16));  // shown at a quarter of its 64 pixels
  canvas.Draw(list);
  EXPECT_FLOAT_EQ(canvas.drawer->UploadScaleOf(*texture), 0.25f);
  // The renderer holds the pixels; the texture reads them again when asked.
  ASSERT_NE(texture->surface(), nullptr);
  EXPECT_EQ(texture->surface()->w, 64);
  EXPECT_EQ(texture->width(), 64) << "the picture keeps its own size";
  SDL_Color left = canvas.At(44, 50), right = canvas.At(55, 50);
  EXPECT_GT(left.r, 240);
  EXPECT_LT(left.g, 10) << "no green from the transparent half bleeds into the red";
  EXPECT_EQ(right.r + right.g + right.b, 0) << "the transparent half shows the black beneath";

  // A wider window uploads everything again at its scale (here 0.75 × 0.5, the least it takes).
  canvas.drawer->SetArtScale(0.5f);
  canvas.Draw(list);
  EXPECT_FLOAT_EQ(canvas.drawer->UploadScaleOf(*texture), 0.375f);

  // Drawn larger than it was shrunk for: uploaded again, from the file.
  list.Clear();
  list.AddQuad(QuadOf(texture.get(), {0, 0}, 48));
  canvas.Draw(list);
  EXPECT_FLOAT_EQ(canvas.drawer->UploadScaleOf(*texture), 0.75f);
  EXPECT_GT(canvas.At(30, 50).r, 240);
}

TEST(TextureUpload, APictureGrowingTowardsTheArtScaleIsReadFromItsFileOnce) {
  TempFolder folder;
  const auto texture = Texture::FromFile(WriteHalfRed(folder));
  Canvas100 canvas;
  canvas.drawer->SetArtScale(0.5f);

  DrawList list;
  for (float size : {1.0f, 26.0f}) {  // a popup scaling in: uploads that do not serve the art scale
    list.Clear();
    list.AddQuad(QuadOf(texture.get(), {0, 0}, size));
    canvas.Draw(list);
    EXPECT_TRUE(texture->holdsPixels()) << "drawn at " << size << ": the next step needs the pixels again";
  }
  list.Clear();
  list.AddQuad(QuadOf(texture.get(), {0, 0}, 30));  // an upload that serves the art scale
  canvas.Draw(list);
  EXPECT_NEAR(canvas.drawer->UploadScaleOf(*texture), 30.0f / 64.0f, 1e-3f);
  EXPECT_FALSE(texture->holdsPixels()) << "at the art scale the renderer alone keeps them";
}

TEST(TextureUpload, PicturesMadeByCodeAreUploadedWholeAndKeepTheirPixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  const auto texture = Texture::FromSurface(s, "made");
  Canvas100 canvas;
  canvas.drawer->SetArtScale(0.25f);
  DrawList list;
  list.AddQuad(QuadOf(texture.get(), {0, 0}, 10));
  canvas.Draw(list);
  EXPECT_FALSE(texture->reloadable());
  EXPECT_FLOAT_EQ(canvas.drawer->UploadScaleOf(*texture), 1.0f);
  EXPECT_NE(texture->surface(), nullptr);
  EXPECT_EQ(canvas.At(50, 50).b, 255);
}

TEST(TextureUpload, ShrinkingAveragesTheAreaOnPremultipliedColour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
  const Uint8 pixels[16] = {255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 0};
  std::memcpy(s->pixels, pixels, sizeof pixels);
  SDL_Surface* half = TextureScaler::Shrink(s, 2, 1);
  ASSERT_NE(half, nullptr);
  const auto* p = static_cast<const Uint8*>(half->pixels);
  // White and black average to grey; red beside transparent green stays pure red at half alpha.
  EXPECT_EQ(p[0], 128);
  EXPECT_EQ(p[3], 255);
  EXPECT_EQ(p[4], 255);
  EXPECT_EQ(p[5], 0);
  EXPECT_EQ(p[7], 128);
  EXPECT_TRUE(TextureScaler::Opaque(s) == false);
  SDL_FreeSurface(half);
  SDL_FreeSurface(s);
}

TEST(TextureUpload, PlainFillsBlendLikeTintedWhite) {
  Canvas100 canvas;
  DrawList list;
  list.AddQuad(QuadOf(nullptr, {0, 0}, 100, {1, 1, 1, 1}));
  list.AddQuad(QuadOf(nullptr, {-25, 0}, 50, {0, 0, 0, 0.5f}));  // the dimming over the left half
  canvas.Draw(list);
  const SDL_Color dim = canvas.At(10, 50), clear = canvas.At(90, 50);
  EXPECT_NEAR(dim.r, 127, 2);
  EXPECT_EQ(clear.r, 255);
}

TEST(TextureUpload, TurnedPicturesLandAsSdlTurnsThem) {
  const HalfRedPicture picture;
  ASSERT_NE(picture.pixels, nullptr);
  const auto& texture = picture.texture;
  SDL_Surface* pixels = picture.pixels;
  struct Case {
    float degrees;  // counter-clockwise on the screen
    bool flipX;
    int redX, redY, clearX, clearY;  // a pixel inside the red half and one inside the clear half
  };
  // The red half starts on the left.
  const Case cases[] = {{90, false, 50, 62, 50, 38}, {180, false, 62, 50, 38, 50}, {90, true, 50, 38, 50, 62},
                        {30, false, 40, 56, 60, 44}, {-135, false, 58, 42, 42, 58}};
  for (const Case& k : cases) {
    Canvas100 mine, sdl;
    DrawList list;
    DrawCommand quad = QuadOf(texture.get(), {0, 0}, 40);
    quad.rotationDeg = k.degrees;
    quad.flipX = k.flipX;
    list.AddQuad(quad);
    mine.Draw(list);
    EXPECT_GT(mine.At(k.redX, k.redY).r, 200) << k.degrees << (k.flipX ? " flipped" : "");
    EXPECT_EQ(mine.At(k.clearX, k.clearY).r, 0) << k.degrees << (k.flipX ? " flipped" : "");
    // SDL's own turning of the same picture: the same place, the same edges.
    DrawBySdl(sdl, pixels, [&](SDL_Texture* whole) {
      const SDL_FRect dst{30, 30, 40, 40};
      SDL_RenderCopyExF(sdl.renderer, whole, nullptr, &dst, -k.degrees, nullptr, k.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    });
    long difference = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) difference += std::abs(mine.At(x, y).r - sdl.At(x, y).r);
    EXPECT_LT(difference / (40 * 40), 12) << k.degrees << (k.flipX ? " flipped" : "") << ": mean red difference over the quad";
  }
}

TEST(TextureUpload, StretchedPiecesBlendAsSdlStretchesThem) {
  const HalfRedPicture picture;
  ASSERT_NE(picture.pixels, nullptr);
  const auto& texture = picture.texture;
  SDL_Surface* pixels = picture.pixels;
  // The left half of the picture (32 × 64, red) stretched over 40 × 40, half transparent, over
  // white: a piece of a 9-slice panel fading out.
  Canvas100 mine, sdl;
  DrawList list;
  list.AddQuad(QuadOf(nullptr, {0, 0}, 100));
  DrawCommand piece = QuadOf(texture.get(), {0, 0}, 40, {1, 1, 1, 0.5f});
  piece.uv = {0, 0, 0.5f, 1};
  list.AddQuad(piece);
  mine.Draw(list);
  std::vector<SDL_Color> first;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) first.push_back(mine.At(x, y));
  mine.Draw(list);  // again, from the kept stretched copy

  SDL_SetRenderDrawColor(sdl.renderer, 255, 255, 255, 255);
  SDL_RenderClear(sdl.renderer);
  DrawBySdl(sdl, pixels, [&](SDL_Texture* whole) {
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(whole, 128);
    const SDL_Rect src{0, 0, 32, 64}, dst{30, 30, 40, 40};
    SDL_RenderCopy(sdl.renderer, whole, &src, &dst);
  });
  int worst = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const SDL_Color a = mine.At(x, y), b = sdl.At(x, y), again = first[static_cast<size_t>(y * 100 + x)];
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      ASSERT_TRUE(a.r == again.r && a.g == again.g && a.b == again.b) << "at " << x << ", " << y;
    }
  EXPECT_LE(worst, 3) << "the largest channel difference from SDL's stretched draw";
  EXPECT_EQ(mine.At(50, 50).g, 127) << "red at half alpha over white";
}

TEST(FrameRecordFind, FindsARestingCommandBehindAnyNumberOfChangedOnes) {
  const auto texture = Texture::White();
  DrawList before, after;
  for (int i = 0; i < 40; ++i) before.AddQuad(QuadOf(texture.get(), {static_cast<float>(i), 0}, 1));
  before.AddQuad(QuadOf(texture.get(), {0, 30}, 5));
  // The next frame: every particle moved and the resting panel comes after them all.
  for (int i = 0; i < 40; ++i) after.AddQuad(QuadOf(texture.get(), {static_cast<float>(i), 1}, 1));
  after.AddQuad(QuadOf(texture.get(), {0, 30}, 5));
  FrameRecord record;
  record.Capture(before);
  EXPECT_EQ(record.Find(after, 40, 0), 40u);
  EXPECT_EQ(record.Find(after, 0, 0), record.size()) << "a moved command is not found";
  EXPECT_EQ(record.Find(after, 40, 41), record.size()) << "nothing before `from` is found";
}

TEST(FrameRecordFind, TheLayerCacheKeepsWhatRestsBehindACrowdOfMovingCommands) {
  Canvas100 canvas;
  LayerCache cache(canvas.renderer, *canvas.drawer, canvas.target->format->format, true);
  const auto texture = Texture::White();
  FrameRecord drawn;
  for (int frame = 0; frame < 6; ++frame) {
    DrawList list;
    // Thirty sparks in the lower half, moving every frame, drawn before the panel at the top.
    for (int i = 0; i < 30; ++i)
      list.AddQuad(QuadOf(texture.get(), {-45.0f + 3.0f * static_cast<float>(i), -30.0f + static_cast<float>(frame)}, 2));
    list.AddQuad(QuadOf(texture.get(), {0, 30}, 20, {0, 0, 1, 1}));
    list.Sort();
    cache.Draw(list, canvas.view, Color::Black(), drawn, frame > 0);
    drawn.Capture(list);
  }
  EXPECT_EQ(cache.cachedCommands(), 1u) << "the panel rests in the cache";
  EXPECT_EQ(cache.movingCommands(), 30u);
}
