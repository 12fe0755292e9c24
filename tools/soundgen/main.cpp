// soundgen: synthesises every sound effect of the game and its music loop into WAV files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Effects.h"
#include "Wav.h"

namespace {

constexpr const char* Usage =
    "usage: soundgen --out DIR [--only NAME]... | --list\n"
    "\n"
    "Synthesises Quorrel's sound effects (16-bit 44.1 kHz mono) and its looping music\n"
    "(16-bit 22.05 kHz mono) as WAV files named after the sounds.\n"
    "  --out DIR     write DIR/<Name>.wav for every effect, DIR/music.wav and DIR/sound_manifest.json\n"
    "  --only NAME   write only the named sound (an effect name or \"music\"; repeatable)\n"
    "  --list        print each sound's name\n"
    "  --help        show this text\n"
    "Exit status: 0 done, 1 a file could not be written, 2 bad arguments.\n";

int BadArguments(const std::string& message) {
  std::fprintf(stderr, "soundgen: %s\n%s", message.c_str(), Usage);
  return 2;
}

// The finishing touches every effect shares: no offset, a set peak, a click-free end.
void Master(SoundGen::Track& track, float peak) {
  // The offset goes first, because removing it shifts the samples and would disturb a peak already
  // set. The fade comes last so that no later step moves the end away from silence.
  SoundGen::RemoveDc(track);
  SoundGen::Normalize(track, peak);
  SoundGen::FadeOut(track, 0.01f);
}

struct Written {
  std::string name;
  float seconds;
  int rate;
};

// Names are inserted without escaping, so they must hold no quotes or backslashes. The entries
// keep the order in which the sounds were saved.
std::string ManifestJson(const std::vector<Written>& sounds) {
  std::ostringstream s;
  s << "{\n  \"generator\": \"soundgen\",\n  \"sounds\": {";
  for (size_t i = 0; i < sounds.size(); ++i) {
    const Written& w = sounds[i];
    // The separator precedes its entry, so the last one has no trailing comma, which JSON forbids.
    s << (i ? ",\n" : "\n") << "    \"" << w.name << "\": {\"file\": \"" << w.name << ".wav\", \"seconds\": " << w.seconds
      << ", \"rate\": " << w.rate << (w.name == "music" ? ", \"loop\": true" : "") << "}";
  }
  s << "\n  }\n}\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  std::vector<std::string> only;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (arg == "--out") {
      // The bound is tested first because argv[argc] is null and must not be dereferenced. An
      // empty folder is refused here since an empty outDir later means that --out was not given.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return BadArguments("--out needs a folder");
      outDir = argv[++i];
    } else if (arg == "--only") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return BadArguments("--only needs a sound name");
      only.push_back(argv[++i]);
    } else if (arg == "--list") {
      list = true;
    } else {
      return BadArguments("unknown argument '" + arg + "'");
    }
  }

  std::vector<SoundGen::EffectDef> effects = SoundGen::AllEffects();
  std::vector<std::string> names;
  for (const auto& e : effects) names.push_back(e.name);
  names.push_back("music");
  // Requested names are checked before any folder or file is created, so a mistyped one ends with
  // status 2 and leaves the disk untouched.
  for (const std::string& wanted : only) {
    bool known = false;
    for (const std::string& n : names) known = known || n == wanted;
    if (!known) return BadArguments("no sound is named '" + wanted + "' (see --list)");
  }
  // With no --only given, everything is selected. Repeating a name is harmless, because the loops
  // below walk the known sounds and not the requests.
  auto selected = [&](const std::string& name) {
    if (only.empty()) return true;
    for (const std::string& wanted : only)
      if (wanted == name) return true;
    return false;
  };

  if (list) {
    for (const std::string& n : names)
      if (selected(n)) std::printf("%s\n", n.c_str());
    // Given together with --out, --list prints the names and then carries on to write the files.
    if (outDir.empty()) return 0;
  }
  if (outDir.empty()) return BadArguments("nothing to do: give --out or --list");

  std::error_code ec;
  // A folder that already exists is not an error here; missing parents are created too.
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create folder %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  std::filesystem::path dir(outDir);
  std::vector<Written> written;
  auto save = [&](const std::string& name, const SoundGen::Track& track) {
    std::string error = SoundGen::SaveWav(track, (dir / (name + ".wav")).string());
    if (!error.empty()) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      return false;
    }
    // Recorded only after a successful save, so the manifest lists no sound whose write was
    // reported as failed.
    written.push_back({name, track.Seconds(), track.Rate()});
    return true;
  };
  // The first failed save ends the run with status 1; files saved before it stay in the folder,
  // and the manifest step is not reached.
  for (const SoundGen::EffectDef& effect : effects) {
    if (!selected(effect.name)) continue;
    SoundGen::Track track = effect.make();
    Master(track, effect.peak);
    if (!save(effect.name, track)) return 1;
  }
  // Music bypasses Master, whose closing fade would be heard as a dip each time the loop restarts.
  // The && also means it is synthesised only when selected.
  if (selected("music") && !save("music", SoundGen::MakeMusic())) return 1;

  // The index goes last, through a rename: its presence means every file before it is complete.
  std::filesystem::path manifest = dir / "sound_manifest.json", temp = dir / "sound_manifest.json.tmp";
  {
    // The enclosing block closes the stream before the rename, so buffered text is flushed and
    // Windows does not refuse to move an open file.
    std::ofstream file(temp, std::ios::binary);
    file << ManifestJson(written);
    if (!file.good()) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", temp.string().c_str());
      return 1;
    }
  }
  // Renaming within the same folder replaces an earlier manifest; after a run with --only, the new
  // one lists just the sounds of that run.
  std::filesystem::rename(temp, manifest, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot write %s: %s\n", manifest.string().c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
