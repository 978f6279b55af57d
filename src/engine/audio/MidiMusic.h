#pragma once
// Music: standard MIDI files rendered to stereo PCM clips through FluidSynth and a General MIDI
// SoundFont, on one worker thread owned by this object, so no frame and no scene load ever waits.
// Requests are served in order; each returns a MusicRequest that the main thread polls.
//
// SoundFont: Options::soundFont (the player's setting) when that file exists, else the first
// existing entry of Options::searchPaths (the Debian locations of TimGM6mb and the default GM
// font). With none, the first request logs one warning telling which package to install, and every
// request finishes at once without a clip: the game plays on silently.
//
// Cache: with a cache folder, every render is kept as "midi-<hash>.pcm" there, the hash covering
// the MIDI bytes, the SoundFont's path and size, the sample rate and the render settings. A cache
// file is a 32-byte header (magic "NFPCM001", the hash, sample rate, channel count, frame count)
// followed by raw native float32 frames; one that does not match in every respect is ignored,
// rendered afresh and overwritten. Files are written under a temporary name and renamed, so a
// crash never leaves a half file under the real name.
//
// Threads: Render, RenderFile and FindSoundFont belong to one thread (the main thread); the
// requests they return may be polled from anywhere.
//
// Lifecycle: the destructor cancels the render in progress (it stops within one block), finishes
// every pending request with the error "cancelled" and joins the worker.
#include "engine/audio/MusicRequest.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class MidiMusic {
public:
  struct Options {
    std::string soundFont;  // tried first when not empty
    std::vector<std::string> searchPaths{"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                         "/usr/share/sounds/sf2/default-GM.sf2"};
    std::filesystem::path cacheDir;  // empty: no cache
    float tailSeconds = 1.0f;        // rendered after the last MIDI event, for releases and reverb
    float gain = 0.9f;               // FluidSynth's master gain
  };
  static constexpr double kMaxSeconds = 600;  // longer songs are cut there

  explicit MidiMusic(Options options);
  ~MidiMusic();
  MidiMusic(const MidiMusic&) = delete;
  MidiMusic& operator=(const MidiMusic&) = delete;

  // Queues the render of a MIDI file's bytes; the clip is called `name`.
  MusicRequest Render(std::string name, std::vector<std::uint8_t> midi);
  // Same for a file, read on the worker thread; the clip is named after the file's stem.
  MusicRequest RenderFile(const std::filesystem::path& file);

  // The asset check for one song file: within the asset size limit, a standard MIDI file to
  // FluidSynth (fluid_is_midifile), and one that its player loads and finds notes in (a trial load
  // without a SoundFont, rendering a few blocks of silence). False with a message naming the file.
  static bool CheckFile(const std::filesystem::path& file, std::string& error);

  // The SoundFont a request made now would use, "" when none exists.
  std::string FindSoundFont() const;

private:
  struct Job {
    MusicRequest request;
    std::vector<std::uint8_t> midi;
    std::filesystem::path file;  // read into midi when not empty
    std::string soundFont;
  };
  MusicRequest Enqueue(Job job);
  void WorkerLoop();
  void Run(Job& job);

  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
  bool warnedNoSoundFont_ = false;
  bool warnedMissingOverride_ = false;
};

}  // namespace engine
