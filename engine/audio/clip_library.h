#pragma once
// The game's sounds, made at start from recipes so the game ships no audio
// files. Every content/audio/*.json file holds recipes by clip name:
//
//   {"clips": {
//     "Jump": {"seconds": 0.25,
//              "layers": [{"wave": "square", "freq": 440, "freqEnd": 880, "volume": 0.5,
//                          "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}}]},
//     "Hit":  {"seconds": 0.2, "seed": 7,
//              "layers": [{"wave": "noise", "freq": 3000, "freqEnd": 300, "volume": 0.8}]},
//     "Music": {"melody": [{"wave": "triangle", "tempo": 120, "beats": 0.5, "notes": "C4 E4 G4 C5:2 - G4 E4 C4"},
//                          {"wave": "square", "duty": 0.25, "tempo": 120, "volume": 0.3, "notes": "C3:4 G2:4"}]}
//   }}
//
// A CLIP:
//   seconds   its length, above 0 and up to 60. A clip with a melody may leave
//             it out: it is then exactly as long as its longest melody, so a
//             looping tune ends where it began.
//   volume    0 to 1 (default 1), applied to the mix; the mix is clipped to -1..1.
//   seed      a whole number for the noise (default: made from the clip name).
//   layers    an array of LAYERs, each sounding on its own and added up.
//   melody    a MELODY, or an array of them played together.
//   At least one layer or melody.
// A LAYER (a tone, a sweep or noise):
//   wave      sine, square, triangle, saw or noise (required).
//   freq      Hz, above 0 and below 22050 (required, except for noise). For
//             noise, how often a new random value is drawn (below 44100):
//             a lower rate gives a lower, rougher noise; left out, pure hiss.
//   freqEnd   the frequency at the layer's end: the tone sweeps to it.
//   sweep     linear (default) or exponential (an even musical glide).
//   volume    0 to 1 (default 1).
//   duty      square waves only: the part of each period spent high,
//             between 0 and 1 (default 0.5).
//   start     seconds into the clip (default 0); seconds: its length
//             (default: to the clip's end, which it may not pass).
//   envelope  an ENVELOPE over the layer.
// A MELODY:
//   wave, volume, duty, start, envelope   as for a layer; the envelope shapes every note.
//   tempo     beats per minute, above 0 and up to 1000 (required).
//   notes     words separated by spaces: a note name (C4, F#3, Bb2; octaves
//             0 to 8, A4 is 440 Hz) or - for a rest, each optionally with
//             :BEATS for its length ("C5:2", "-:0.5").
//   beats     the length of a word without :BEATS (default 1).
// An ENVELOPE: attack, decay and release in seconds (defaults 0.002, 0,
//   0.002, which only take the click off), sustain a level 0 to 1 (default
//   1). The sound rises to full over the attack, falls to the sustain level
//   over the decay, and fades to silence over the release at its end; when
//   the three do not fit in a short sound they are shortened in proportion.
//
// Every key is checked: an unknown key, a value out of range or a note that
// is no note is a ContentError naming the file, the place and what was
// expected. Clip names are unique across all files.
//
// The recipes are read and checked at once; their samples are made on
// worker threads meanwhile (several at once, each clip's sounds added in the
// recipe's order, so the samples are the same however many), so that the
// game reaches its first frame without waiting for them, and the first
// look-up of a clip waits for the rest.
// With a cache file (setCacheFile) the worker reads them from there when it
// holds the clips of these very recipes, and otherwise makes them and writes
// the file again (clip_cache.h).
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLibrary {
public:
  // Reads every recipe in `folder` (content/audio), in file name order, and
  // starts synthesising them; a missing folder holds no clips. Throws
  // ContentError.
  void loadFolder(const std::filesystem::path& folder);
  ClipLibrary() = default;
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;
  ~ClipLibrary();

  // Where the synthesised clips are kept between runs; none by default.
  // Takes effect at the next loadFolder().
  void setCacheFile(std::filesystem::path file) { cacheFile_ = std::move(file); }
  // A clip made in code. Throws std::invalid_argument if the name is taken.
  const AudioClip& add(AudioClip clip);
  // Waits for the synthesis on the first call.
  const AudioClip* find(std::string_view name) const;
  // Whether a clip of that name is known, without waiting.
  bool contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  std::vector<std::string> names() const;
  size_t size() const { return clips_.size(); }

private:
  struct Entry {
    std::unique_ptr<AudioClip> clip;  // clips keep their address: sources point at them
    std::string file;                 // where its recipe came from, for duplicate names
  };
  // Puts the synthesised clips in their entries once they are made.
  void settle() const;

  mutable std::map<std::string, Entry, std::less<>> clips_;
  mutable std::future<std::vector<AudioClip>> rendering_;
  std::future<void> worker_;                   // makes rendering_'s clips, then may write the cache file
  mutable std::vector<std::string> rendered_;  // the names of what rendering_ makes, in order
  std::filesystem::path cacheFile_;
};

}  // namespace engine
