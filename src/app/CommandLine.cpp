#include "app/CommandLine.h"

#include "devtools/AutoplayReport.h"

#include <charconv>
#include <cmath>

namespace Quorrel {

namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: quorrel [options]\n"
         "  (no options)           play in a window\n"
         "  --level N              start in level N\n"
         "  --level-file FILE      play a level file from anywhere\n"
         "  --shots A,B,...        fire at these angles (degrees from +x) and print the settled board\n"
         "  --headless             no window; frames of exactly 1/60 s, as fast as the CPU allows\n"
         "  --autoplay             the bot plays (with --levels A-B, --runs N, --skill S, --report FILE)\n"
         "  --levels A-B           levels for --autoplay (daily/A-B for daily levels; ranges joined by commas)\n"
         "  --no-shot-limit        the bot plays each board until it is clear (to measure budgets)\n"
         "  --through-end          the bot plays on past each level's end until its popup has been up a\n"
         "                         while, and counts every end popup that opened\n"
         "  --jobs N               bot worker processes\n"
         "  --runs N               runs per level for --autoplay\n"
         "  --skill S              bot skill: good, average, or degrees of aim noise\n"
         "  --report FILE          write the --autoplay report as JSON\n"
         "  --gallery              every picture and widget on one scrolling screen\n"
         "  --edit FILE            the level editor on FILE (a new level when it does not exist)\n"
         "  --screenshot FILE      save a PNG of the screen at the game time given by --at\n"
         "  --at SECONDS           game time of the screenshot\n"
         "  --window WxH           window size in pixels (default 540x1170)\n"
         "  --data-dir DIR         where progress is saved (default $XDG_DATA_HOME/quorrel)\n"
         "  --content DIR          the content folder (levels, config, art, sounds)\n"
         "  --seed N               seed of the game's random generator\n"
         "  --script FILE          timed pointer events to play (see README)\n"
         "  --help                 this text\n";
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine o;
  auto fail = [](std::string why) { return Result{std::nullopt, std::move(why)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--gallery") {
      o.gallery = true;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1) return fail("--level needs a level number of 1 or more");
      o.level = n;
    } else if (a == "--level-file") {
      if (!value(o.levelFile) || o.levelFile.empty()) return fail("--level-file needs a file");
    } else if (a == "--shots") {
      if (!value(v)) return fail("--shots needs angles, e.g. --shots 90,45.5,120");
      std::vector<float> angles;
      size_t start = 0;
      while (start <= v.size()) {
        size_t comma = v.find(',', start);
        std::string part = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        float angle = 0;
        if (!ParseFloat(part, angle)) return fail("--shots: \"" + part + "\" is not an angle in degrees");
        angles.push_back(angle);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      o.shots = std::move(angles);
    } else if (a == "--levels") {
      std::vector<LevelRef> parsed;
      if (!value(o.levels) || !ParseLevelRanges(o.levels, parsed))
        return fail("--levels needs a range A-B with 1 <= A <= B (daily/A-B for daily levels, ranges joined by commas)");
    } else if (a == "--no-shot-limit") {
      o.noShotLimit = true;
    } else if (a == "--through-end") {
      o.throughEnd = true;
    } else if (a == "--jobs") {
      if (!value(v) || !ParseNumber(v, o.jobs) || o.jobs < 1 || o.jobs > 64) return fail("--jobs needs a count from 1 to 64");
    } else if (a == "--runs") {
      if (!value(v) || !ParseNumber(v, o.runs) || o.runs < 1) return fail("--runs needs a count of 1 or more");
    } else if (a == "--skill") {
      if (!value(o.skill) || !BotSkill::Parse(o.skill))
        return fail("--skill needs good, average or a number of degrees of aim noise from 0 to 45");
    } else if (a == "--report") {
      if (!value(o.report) || o.report.empty()) return fail("--report needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
    } else if (a == "--at") {
      if (!value(v) || !ParseFloat(v, o.screenshotAt) || o.screenshotAt < 0)
        return fail("--at needs a time in seconds");
    } else if (a == "--window") {
      if (!value(v)) return fail("--window needs WxH, e.g. 540x1170");
      auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
          !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64 ||
          o.windowWidth > 8192 || o.windowHeight > 8192)
        return fail("--window needs WxH with each side between 64 and 8192, e.g. 540x1170");
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--content") {
      if (!value(o.contentDir) || o.contentDir.empty()) return fail("--content needs a folder");
    } else if (a == "--seed") {
      unsigned long long seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a non-negative whole number");
      o.seed = seed;
    } else if (a == "--edit") {
      if (!value(o.edit) || o.edit.empty()) return fail("--edit needs a level file");
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  if (o.level && !o.levelFile.empty()) return fail("--level and --level-file cannot be used together");
  if (!o.levels.empty() && !o.autoplay) return fail("--levels is only used with --autoplay");
  if ((o.noShotLimit || o.throughEnd || o.jobs > 1) && !o.autoplay)
    return fail("--no-shot-limit, --through-end and --jobs are only used with --autoplay");
  if (!o.edit.empty() && (o.level || !o.levelFile.empty() || o.shots || o.autoplay || o.gallery))
    return fail("--edit opens the editor on its own: it cannot be used with --level, --level-file, --shots, "
                "--autoplay or --gallery");
  if (o.noShotLimit && o.throughEnd) return fail("--through-end needs the shot limit: a run without one never ends");
  return Result{o, {}};
}

}  // namespace Quorrel
