#include "Plot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "Budget.h"
#include "Plan.h"
#include "platform/resources/JsonText.h"

namespace Quorrel::Levelgen {

namespace {

constexpr int BarWidth = 2;
constexpr int Height = 300;
constexpr int Margin = 20;
constexpr int PlotBottom = Margin + Height;

struct Canvas {
  int width;
  int height;
  std::vector<uint32_t> pixels;  // 0xAABBGGRR, as SDL's ABGR8888 stores it on little-endian machines

  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) pixels[static_cast<size_t>(y * width + x)] = colour;
  }
};

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (b << 16) | (g << 8) | r; }

bool SavePng(Canvas& canvas, const std::string& path, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels.data(), canvas.width, canvas.height, 32,
                                                            canvas.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    error = path + ": cannot make the image: " + SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = path + ": cannot write the PNG: " + IMG_GetError();
    return false;
  }
  return true;
}

// The frame both plots share: a tenth-of-scale grid and the loop range.
Canvas Frame() {
  Canvas canvas{LevelCount * BarWidth + 2 * Margin, Height + 2 * Margin, {}};
  canvas.pixels.assign(static_cast<size_t>(canvas.width * canvas.height), Rgb(250, 250, 245));
  for (int k = 0; k <= 10; ++k) {
    const int y = PlotBottom - k * Height / 10;
    canvas.Fill(Margin, y, canvas.width - Margin, y + 1, Rgb(220, 220, 215));
  }
  for (int n : {LoopStart, LoopEnd}) {
    const int x = Margin + (n - 1) * BarWidth;
    canvas.Fill(x, Margin, x + 1, PlotBottom, Rgb(120, 160, 220));
  }
  return canvas;
}

}  // namespace

bool PlotCurve(const std::string& path, std::string& error) {
  Canvas canvas = Frame();
  for (int n = 1; n <= LevelCount; ++n) {
    const double d = CurveDifficulty(n);
    const int top = PlotBottom - static_cast<int>(d * Height);
    const uint32_t colour = CurveHard(n) ? Rgb(210, 60, 50) : Rgb(70, 150, 90);
    const int x = Margin + (n - 1) * BarWidth;
    canvas.Fill(x, top, x + BarWidth, PlotBottom, colour);
  }
  return SavePng(canvas, path, error);
}

bool ReadWinRates(std::string_view text, const std::string& source, std::vector<double>& rates, std::string& error) {
  const Platform::JsonText::Parsed parsed = Platform::JsonText::Parse(text);
  if (!parsed) {
    error = source + ": " + parsed.Error();
    return false;
  }
  const nlohmann::json& report = *parsed.document;
  const auto levels = report.is_object() ? report.find("levels") : report.end();
  if (!report.is_object() || levels == report.end() || !levels->is_array()) {
    error = source + ": expected a bot report with a list \"levels\"";
    return false;
  }
  std::vector<double> read(LevelCount + 1, -1.0);
  for (size_t i = 0; i < levels->size(); ++i) {
    const nlohmann::json& level = (*levels)[i];
    const auto file = level.is_object() ? level.find("file") : level.end();
    const auto rate = level.is_object() ? level.find("win_rate") : level.end();
    const std::optional<double> winRate = rate != level.end() ? Platform::JsonText::Number(*rate) : std::nullopt;
    if (file == level.end() || !file->is_string() || !winRate || *winRate < 0 || *winRate > 1) {
      error = source + ": levels entry " + std::to_string(i) + ": a level entry needs \"file\" and \"win_rate\" (from 0 to 1)";
      return false;
    }
    const std::string& name = file->get_ref<const std::string&>();
    if (name.rfind("levels/", 0) != 0) continue;
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data() + 7, name.data() + name.size(), n);
    if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= LevelCount)
      read[static_cast<size_t>(n)] = *winRate;
  }
  rates = std::move(read);
  return true;
}

bool PlotWinRates(const std::string& reportPath, const std::string& path, std::string& error) {
  std::string text;
  std::vector<double> rates;
  if (!ReadText(reportPath, text, error) || !ReadWinRates(text, reportPath, rates, error)) return false;

  Canvas canvas = Frame();
  auto yOf = [](double rate) { return PlotBottom - static_cast<int>(std::lround(rate * Height)); };
  // The floor no level may fall under.
  canvas.Fill(Margin, yOf(0.25), canvas.width - Margin, yOf(0.25) + 1, Rgb(230, 150, 60));
  // The trend: the mean over the ten levels around each one.
  for (int n = 1; n <= LevelCount; ++n) {
    double sum = 0;
    int count = 0;
    for (int k = std::max(1, n - 5); k <= std::min(LevelCount, n + 4); ++k)
      if (rates[static_cast<size_t>(k)] >= 0) {
        sum += rates[static_cast<size_t>(k)];
        ++count;
      }
    if (count == 0) continue;
    const int x = Margin + (n - 1) * BarWidth;
    const int y = yOf(sum / count);
    canvas.Fill(x, y - 1, x + BarWidth, y + 1, Rgb(20, 40, 90));
  }
  for (int n = 1; n <= LevelCount; ++n) {
    const int x = Margin + (n - 1) * BarWidth;
    const int target = yOf(TargetWinRate(PlanLevel(n)));
    canvas.Fill(x, target, x + BarWidth, target + 2, Rgb(175, 175, 175));
    const double rate = rates[static_cast<size_t>(n)];
    if (rate < 0) continue;
    const int y = yOf(rate);
    const uint32_t colour = CurveHard(n) ? Rgb(210, 60, 50) : Rgb(40, 110, 190);
    canvas.Fill(x, y - 1, x + BarWidth, y + 2, colour);
  }
  return SavePng(canvas, path, error);
}

}  // namespace Quorrel::Levelgen
