// The background music: sixteen bars in C major at an easy tempo: a soft pad, a round bass, a
// plucked melody with echo and a light shaker. Every note tail and echo wraps past the end into
// the start, so the loop has no seam.
#include <cmath>
#include <vector>

#include "Effects.h"

namespace SoundGen {
namespace {

constexpr float Tempo = 96;  // beats per minute
// At 96 beats per minute a beat lasts 0.625 s, so 16 bars of four beats make a 40 s loop.
constexpr float Beat = 60 / Tempo;
constexpr int Bars = 16;

// Times are in beats; they become seconds only when a note is drawn.
struct Chord {
  float beat;    // from the start of the loop
  float beats;   // length
  int root;      // bass note (MIDI)
  std::vector<int> voicing;
};

struct Note {
  float beat;
  float beats;
  int pitch;
};

// C E G B, A C E G, F A C E ... voiced close around middle C.
const std::vector<int> Cmaj7{60, 64, 67, 71}, Am7{57, 60, 64, 67}, Fmaj7{53, 57, 60, 64}, G{55, 59, 62, 67},
    Em7{52, 55, 59, 62}, C{55, 60, 64, 67}, Dm7{50, 53, 57, 60}, G7{55, 59, 62, 65};

std::vector<Chord> Progression() {
  struct Bar {
    const std::vector<int>* first;
    int firstRoot;
    const std::vector<int>* second;  // null when the chord lasts the whole bar
    int secondRoot;
  };
  const Bar bars[Bars] = {
      {&Cmaj7, 48, nullptr, 0}, {&Am7, 45, nullptr, 0}, {&Fmaj7, 41, nullptr, 0}, {&G, 43, nullptr, 0},
      {&Cmaj7, 48, nullptr, 0}, {&Em7, 40, nullptr, 0}, {&Fmaj7, 41, nullptr, 0}, {&G, 43, nullptr, 0},
      {&Am7, 45, nullptr, 0},   {&Fmaj7, 41, nullptr, 0}, {&C, 48, nullptr, 0},   {&G, 43, nullptr, 0},
      {&Fmaj7, 41, nullptr, 0}, {&G, 43, nullptr, 0},   {&Em7, 40, &Am7, 45},   {&Dm7, 38, &G7, 43},
  };
  std::vector<Chord> chords;
  for (int i = 0; i < Bars; ++i) {
    const Bar& b = bars[i];
    // A split bar gives two chords of two beats: the fifteenth bar starts at beat 56, so Em7 falls
    // at 56 and Am7 at 58.
    if (b.second) {
      chords.push_back({i * 4.0f, 2, b.firstRoot, *b.first});
      chords.push_back({i * 4.0f + 2, 2, b.secondRoot, *b.second});
    } else {
      chords.push_back({i * 4.0f, 4, b.firstRoot, *b.first});
    }
  }
  return chords;
}

std::vector<Note> Melody() {
  // One row per bar: (beat in bar, length in beats, pitch).
  const std::vector<std::vector<Note>> bars = {
      {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 72}},
      {{0, 0.5f, 72}, {0.5f, 0.5f, 74}, {1, 1.5f, 76}, {2.5f, 0.5f, 69}, {3, 1, 72}},
      {{0, 1, 69}, {1, 0.5f, 72}, {1.5f, 0.5f, 77}, {2, 1, 76}, {3, 1, 72}},
      {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 2, 67}},
      {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 1, 84}, {2, 0.5f, 83}, {2.5f, 0.5f, 79}, {3, 1, 76}},
      {{0, 1, 79}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 71}},
      {{0, 0.5f, 72}, {0.5f, 0.5f, 77}, {1, 1, 81}, {2, 0.5f, 79}, {2.5f, 0.5f, 77}, {3, 1, 76}},
      {{0, 2, 74}, {3, 0.5f, 79}, {3.5f, 0.5f, 77}},
      {{0, 1, 76}, {1, 0.5f, 72}, {1.5f, 0.5f, 76}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
      {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 72}, {2, 2, 69}},
      {{0, 0.5f, 67}, {0.5f, 0.5f, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}},
      {{0, 1, 74}, {1, 1, 71}, {2, 0.5f, 74}, {2.5f, 1.5f, 79}},
      {{0, 1, 81}, {1, 0.5f, 79}, {1.5f, 0.5f, 77}, {2, 1, 76}, {3, 1, 72}},
      {{0, 1.5f, 74}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 71}},
      {{0, 0.5f, 67}, {0.5f, 0.5f, 71}, {1, 1, 76}, {2, 0.5f, 69}, {2.5f, 0.5f, 72}, {3, 1, 76}},
      {{0, 1, 77}, {1, 1, 74}, {2, 1, 71}, {3, 1, 67}},
  };
  std::vector<Note> notes;
  // Beats in the rows count from their own bar; adding four per earlier bar makes them absolute,
  // so the last note falls at 60 + 3 = 63.
  for (size_t bar = 0; bar < bars.size(); ++bar)
    for (const Note& n : bars[bar]) notes.push_back({bar * 4.0f + n.beat, n.beats, n.pitch});
  return notes;
}

// Each pitch sounds twice, 0.08 of a semitone below and above, and the slow beating between the
// two thickens the chord. The release runs 1.2 s past the chord's end, so neighbouring chords
// overlap; the last one wraps into the first.
void Pad(Track& t, const Chord& chord) {
  float start = chord.beat * Beat, hold = chord.beats * Beat;
  for (int pitch : chord.voicing) {
    for (float detune : {-0.08f, 0.08f}) {
      float f = MidiToHz(pitch + detune);
      Curve env = Swell(0.5f, hold, 1.2f);
      // The sine takes four seconds per cycle and moves the gain between 0.7 and 1. The factor
      // 0.07 is small because a four-note chord stacks eight voices, at most 0.56 together.
      Curve breathing = [env](float x) { return env(x) * (0.85f + 0.15f * std::sin(2 * Pi * 0.25f * x)) * 0.07f; };
      AddTone(t, start, hold + 1.2f, Constant(f), breathing, Wave::Triangle);
    }
  }
}

void Bass(Track& t, const Chord& chord) {
  // Root on the beat, a pickup before the next: long-short, long-short.
  struct Hit {
    float at, length;
    int offset;
  };
  const Hit full[] = {{0, 1.5f, 0}, {1.5f, 0.5f, 0}, {2, 1.5f, 0}, {3.5f, 0.5f, 7}};
  const Hit half[] = {{0, 1.5f, 0}, {1.5f, 0.5f, 7}};
  // Two-beat chords need the short pattern, or their later hits would sound over the next chord.
  // Offset 7 is a fifth above the root: 48 gives 55 just before the change.
  const Hit* hits = chord.beats >= 4 ? full : half;
  int count = chord.beats >= 4 ? 4 : 2;
  for (int i = 0; i < count; ++i) {
    float start = (chord.beat + hits[i].at) * Beat, length = hits[i].length * Beat;
    float f = MidiToHz(static_cast<float>(chord.root + hits[i].offset));
    Curve env = Pluck(0.01f, 0.3f);
    // Leaves the decay alone until the note's length, then ramps it to zero over 0.08 s. The tone
    // runs 0.1 s past the length, so it reaches silence before it stops and doesn't click.
    Curve cut = [env, length](float x) { return env(x) * std::min(1.0f, std::max(0.0f, (length + 0.08f - x) / 0.08f)); };
    AddTone(t, start, length + 0.1f, Constant(f), [cut](float x) { return cut(x) * 0.32f; });
    AddTone(t, start, length + 0.1f, Constant(f * 2), [cut](float x) { return cut(x) * 0.08f; }, Wave::Triangle);
  }
}

void Percussion(Track& t, Rng& rng) {
  for (int beat = 0; beat < Bars * 4; ++beat) {
    float at = beat * Beat;
    if (beat % 2 == 0) {
      Curve kick = Pluck(0.002f, 0.1f);
      AddTone(t, at, 0.3f, Glide(110, 45, 0.12f), [kick](float x) { return kick(x) * 0.28f; });
    }
    // The shaker plays halfway between beats, louder after the fourth beat of each bar to lead
    // into the next.
    float level = (beat % 4 == 3) ? 0.06f : 0.04f;
    Curve shake = Pluck(0.003f, 0.025f);
    AddNoise(t, at + Beat * 0.5f, 0.08f, [shake, level](float x) { return shake(x) * level; }, Filter::Highpass,
             Constant(7000), 0.7f, rng);
  }
}

}  // namespace

Track MakeMusic() {
  float seconds = Bars * 4 * Beat;
  // One generator feeds the strings first and the percussion after them, so reordering the calls
  // or adding a melody note changes the noise of what follows.
  Rng rng(401);
  Track pad(MusicRate, seconds, true), bass(MusicRate, seconds, true), melody(MusicRate, seconds, true),
      percussion(MusicRate, seconds, true);
  for (const Chord& chord : Progression()) {
    Pad(pad, chord);
    Bass(bass, chord);
  }
  for (const Note& n : Melody()) {
    float start = n.beat * Beat;
    float f = MidiToHz(static_cast<float>(n.pitch));
    AddString(melody, start, f, n.beats * Beat + 0.6f, 0.5f, rng);
    Curve env = Pluck(0.005f, 0.25f);
    AddTone(melody, start, n.beats * Beat + 0.4f, Constant(f), [env](float x) { return env(x) * 0.12f; });
  }
  // Only the melody gets the echo, so it must run before the mix. The delay is three quarters of a
  // beat, 0.46875 s.
  LoopEcho(melody, Beat * 0.75f, 0.35f, 0.28f);
  Percussion(percussion, rng);

  Track mix(MusicRate, seconds, true);
  for (size_t i = 0; i < mix.Size(); ++i) mix[i] = pad[i] + bass[i] + melody[i] + percussion[i];
  // The mean goes first because subtracting it moves the peak that Normalize scales to 0.8.
  RemoveMean(mix);
  Normalize(mix, 0.8f);
  return mix;
}

}  // namespace SoundGen
