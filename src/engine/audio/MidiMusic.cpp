/*
 * Renders MIDI songs to stereo clips with FluidSynth on one background thread. A request is queued
 * together with the SoundFont chosen for it; the worker takes jobs in order, reads and checks the
 * MIDI bytes, looks for a cached result by a hash of the inputs, and otherwise renders and stores
 * the song. The caller holds a copy of the request, which is finished on success, failure or
 * cancellation. The mutex guards the queue, while the stop flag both ends the worker's wait and
 * cuts short a render under way.
 */
#include "engine/audio/MidiMusic.h"

#include "engine/assets/AssetFile.h"
#include "engine/core/Log.h"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Serves both as the file's signature and as the first input to the key, so changing it retires
// all existing cache files.
constexpr char kCacheMagic[8] = {'N', 'F', 'P', 'C', 'M', '0', '0', '1'};
constexpr int kChannels = 2;
constexpr int kBlockFrames = 1024;

struct CacheHeader {
  char magic[8];
  std::uint64_t key;
  std::uint32_t sampleRate;
  std::uint32_t channels;
  std::uint64_t frames;
};
// The struct is written and read as raw bytes; 8 + 8 + 4 + 4 + 8 leaves no padding, and a change
// of size stops the build.
static_assert(sizeof(CacheHeader) == 32);

void FluidLog(int level, const char* message, void*) {
  if (level <= FLUID_ERR) {
    Log::Warning("FluidSynth: {}", message ? message : "");
  } else {
    Log::Debug("FluidSynth: {}", message ? message : "");
  }
}

void RouteFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, &FluidLog, nullptr);
    }
  });
}

// 64-bit FNV-1a: xor a byte in, then multiply. Several Add() calls hash like one call on the
// joined bytes, so callers must mark where an input of variable length ends.
struct Fnv {
  std::uint64_t h = 0xcbf29ce484222325ull;
  void Add(const void* data, std::size_t n) {
    auto p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 0x100000001b3ull;
    }
  }
  template <class T> void AddValue(T v) { Add(&v, sizeof v); }
};

// The SoundFont counts by path and file size, not by content, which spares reading the whole font
// for each song. Tail and gain count because they change the samples.
std::uint64_t CacheKey(const std::vector<std::uint8_t>& midi, const std::string& soundFont, float tail, float gain) {
  Fnv f;
  f.Add(kCacheMagic, sizeof kCacheMagic);
  f.AddValue<std::uint64_t>(midi.size());
  f.Add(midi.data(), midi.size());
  // The + 1 takes in the terminating zero, which separates the path from the values after it.
  f.Add(soundFont.data(), soundFont.size() + 1);
  std::error_code ec;
  auto size = std::filesystem::file_size(soundFont, ec);
  f.AddValue<std::uint64_t>(ec ? 0 : static_cast<std::uint64_t>(size));
  f.AddValue<std::int32_t>(AudioClip::kSampleRate);
  f.AddValue<float>(tail);
  f.AddValue<float>(gain);
  return f.h;
}

// Null when the file is missing or does not match in every respect.
std::shared_ptr<AudioClip> LoadCache(const std::filesystem::path& path, std::uint64_t key, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  CacheHeader h{};
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // The order matters: the header must be read before its fields are tested, and the frame limit
  // comes before the multiplication, so a damaged count can neither overflow it nor ask for a huge
  // buffer. The extra 1e6 frames leave room for a render that overshoots the limit by part of a
  // block. One second of sound, 44100 frames, needs exactly 32 + 44100 x 8 = 352832 bytes.
  bool ok = !ec && in.read(reinterpret_cast<char*>(&h), sizeof h) &&
            std::memcmp(h.magic, kCacheMagic, sizeof kCacheMagic) == 0 && h.key == key &&
            h.sampleRate == static_cast<std::uint32_t>(AudioClip::kSampleRate) && h.channels == kChannels &&
            h.frames > 0 &&
            h.frames <= static_cast<std::uint64_t>(MidiMusic::kMaxSeconds * AudioClip::kSampleRate + 1e6) &&
            size == sizeof h + h.frames * kChannels * sizeof(float);
  std::vector<float> samples;
  if (ok) {
    samples.resize(static_cast<std::size_t>(h.frames) * kChannels);
    ok = static_cast<bool>(in.read(reinterpret_cast<char*>(samples.data()),
                                   static_cast<std::streamsize>(samples.size() * sizeof(float))));
    for (std::size_t i = 0; ok && i < samples.size(); ++i) ok = std::isfinite(samples[i]);
  }
  if (!ok) {
    Log::Info("Music: ignoring damaged cache file '{}'; rendering '{}' again", path.string(), EscapeForLog(name));
    return nullptr;
  }
  return AudioClip::Make(name, std::move(samples), kChannels);
}

// Writes under a temporary name and then renames, so an interrupted write leaves no partial file
// where LoadCache() looks. Failure costs only a new render later and is just logged.
void SaveCache(const std::filesystem::path& dir, const std::filesystem::path& path, std::uint64_t key,
               const AudioClip& clip) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  auto temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    CacheHeader h{};
    std::memcpy(h.magic, kCacheMagic, sizeof kCacheMagic);
    h.key = key;
    h.sampleRate = AudioClip::kSampleRate;
    h.channels = kChannels;
    h.frames = static_cast<std::uint64_t>(clip.Frames());
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(clip.Samples().data()),
              static_cast<std::streamsize>(clip.Samples().size() * sizeof(float)));
    // Flushing forces out buffered bytes, so a full disk shows up here; a file that could not be
    // opened fails the same test.
    if (!out.flush()) {
      Log::Warning("Music: cannot write the cache file '{}'; '{}' will be rendered again next time", temp.string(),
                   EscapeForLog(clip.Name()));
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Warning("Music: cannot store the cache file '{}': {}", path.string(), ec.message());
    std::filesystem::remove(temp, ec);
  }
}

// One deleter for three handle types. Declare them in the order settings, synth, player: reverse
// destruction then deletes the player before the synth it drives, and the synth before its
// settings.
struct FluidDeleter {
  void operator()(fluid_settings_t* p) const { delete_fluid_settings(p); }
  void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
  void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

// Renders the whole song; false with `error` set when FluidSynth refuses or the render is stopped.
bool RenderSong(const std::vector<std::uint8_t>& midi, const std::string& soundFont, float tail, float gain,
                const std::atomic<bool>& stop, std::vector<float>& out, std::string& error) {
  std::unique_ptr<fluid_settings_t, FluidDeleter> settings(new_fluid_settings());
  if (!settings) {
    error = "FluidSynth cannot create its settings";
    return false;
  }
  fluid_settings_setnum(settings.get(), "synth.sample-rate", AudioClip::kSampleRate);
  fluid_settings_setnum(settings.get(), "synth.gain", gain);
  fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  // The player advances by rendered samples, not by the wall clock: renders run faster than real time.
  fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  std::unique_ptr<fluid_synth_t, FluidDeleter> synth(new_fluid_synth(settings.get()));
  if (!synth) {
    error = "FluidSynth cannot create a synthesiser";
    return false;
  }
  if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
    error = fmt::format("FluidSynth cannot load the SoundFont '{}'", soundFont);
    return false;
  }
  std::unique_ptr<fluid_player_t, FluidDeleter> player(new_fluid_player(synth.get()));
  if (!player || fluid_player_add_mem(player.get(), midi.data(), midi.size()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK) {
    error = "FluidSynth cannot play the MIDI data";
    return false;
  }
  const auto maxFrames = static_cast<std::size_t>(MidiMusic::kMaxSeconds * AudioClip::kSampleRate);
  std::size_t tailLeft = static_cast<std::size_t>(std::lround(std::max(0.0f, tail) * AudioClip::kSampleRate));
  bool playing = true;
  float block[kBlockFrames * kChannels];
  // Renders whole blocks while the song plays, then exactly the tail, in which notes can ring out.
  // A 1.5 s tail is 66150 frames: 64 blocks of 1024 and one of 614.
  while (playing || tailLeft > 0) {
    if (stop.load(std::memory_order_relaxed)) {
      error = "cancelled";
      return false;
    }
    // The song ends at its last tick; FluidSynth's own status lags seconds behind that.
    if (playing) {
      int total = fluid_player_get_total_ticks(player.get());
      // Without a tick count yet, the player's status alone decides; the song is parsed only once
      // rendering starts.
      playing = fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING &&
                (total <= 0 || fluid_player_get_current_tick(player.get()) < total);
    }
    // The limit covers the tail as well, but only a cut song is worth a warning. It is tested
    // between blocks, so the result may run up to 1023 frames over.
    if (out.size() / kChannels >= maxFrames) {
      if (playing) Log::Warning("Music: song longer than {} s; cut there", MidiMusic::kMaxSeconds);
      break;
    }
    int n = kBlockFrames;
    if (!playing) {
      // Reached when the song ends in this very pass and no tail was asked for.
      if (tailLeft == 0) break;
      n = static_cast<int>(std::min<std::size_t>(tailLeft, kBlockFrames));
      tailLeft -= static_cast<std::size_t>(n);
    }
    // Left starts at offset 0 and right at offset 1 of the same buffer, each stepping by 2, which
    // interleaves them. Rendering is also what moves the player on.
    if (fluid_synth_write_float(synth.get(), n, block, 0, kChannels, block, 1, kChannels) != FLUID_OK) {
      error = "FluidSynth failed while rendering";
      return false;
    }
    out.insert(out.end(), block, block + n * kChannels);
  }
  fluid_player_stop(player.get());
  // Non-finite samples must go, or LoadCache() would reject the stored file every time.
  for (float& s : out) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return true;
}

}  // namespace

// Makes FluidSynth parse the file by rendering a few blocks, then asks for the song's length in
// ticks. No SoundFont is loaded, since the rendered sound is discarded.
bool MidiMusic::CheckFile(const std::filesystem::path& file, std::string& error) {
  const std::string label = file.generic_string();
  std::string why;
  if (!AssetFile::CheckSize(file, why)) {
    error = label + ": " + why;
    return false;
  }
  RouteFluidLog();
  if (!fluid_is_midifile(file.string().c_str())) {
    error = label + ": not a standard MIDI file";
    return false;
  }
  std::unique_ptr<fluid_settings_t, FluidDeleter> settings(new_fluid_settings());
  if (!settings) {
    error = label + ": FluidSynth cannot create its settings";
    return false;
  }
  fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  std::unique_ptr<fluid_synth_t, FluidDeleter> synth(new_fluid_synth(settings.get()));
  std::unique_ptr<fluid_player_t, FluidDeleter> player(synth ? new_fluid_player(synth.get()) : nullptr);
  if (!player || fluid_player_add(player.get(), file.string().c_str()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK) {
    error = label + ": FluidSynth cannot play it";
    return false;
  }
  // The player reads the file on its first callback, inside the first rendered block.
  float block[kBlockFrames * kChannels];
  for (int i = 0; i < 4; ++i) fluid_synth_write_float(synth.get(), kBlockFrames, block, 0, kChannels, block, 1, kChannels);
  const int total = fluid_player_get_total_ticks(player.get());
  fluid_player_stop(player.get());
  if (total <= 0) {
    error = label + ": FluidSynth cannot read a song from it (no tracks or no events)";
    return false;
  }
  return true;
}

MidiMusic::MidiMusic(Options options) : options_(std::move(options)) { RouteFluidLog(); }

// Jobs still queued are taken out and finished as cancelled here; a render under way sees stop_
// before its next block and its request is finished by the worker. The join must precede the
// destruction of the members, which the worker uses.
MidiMusic::~MidiMusic() {
  std::deque<Job> pending;
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stop_ = true;
    pending.swap(queue_);
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (Job& job : pending) job.request.Finish(nullptr, "cancelled", false);
}

std::string MidiMusic::FindSoundFont() const {
  std::error_code ec;
  if (!options_.soundFont.empty() && std::filesystem::is_regular_file(options_.soundFont, ec)) {
    return options_.soundFont;
  }
  for (const std::string& path : options_.searchPaths) {
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

MusicRequest MidiMusic::Render(std::string name, std::vector<std::uint8_t> midi) {
  Job job{MusicRequest::Start(std::move(name)), std::move(midi), {}, {}};
  return Enqueue(std::move(job));
}

MusicRequest MidiMusic::RenderFile(const std::filesystem::path& file) {
  Job job{MusicRequest::Start(file.stem().string()), {}, file, {}};
  return Enqueue(std::move(job));
}

// The two warned flags are touched outside the mutex, so calls must come from one thread at a
// time.
MusicRequest MidiMusic::Enqueue(Job job) {
  MusicRequest request = job.request;
  std::error_code ec;
  if (!options_.soundFont.empty() && !std::filesystem::is_regular_file(options_.soundFont, ec) &&
      !warnedMissingOverride_) {
    warnedMissingOverride_ = true;
    Log::Warning("Music: the SoundFont '{}' from the settings does not exist; trying the usual places",
                 EscapeForLog(options_.soundFont));
  }
  job.soundFont = FindSoundFont();
  if (job.soundFont.empty()) {
    if (!warnedNoSoundFont_) {
      warnedNoSoundFont_ = true;
      Log::Warning(
          "No General MIDI SoundFont found; install the Debian package timgm6mb-soundfont for music. Playing on "
          "without music.");
    }
    request.Finish(nullptr, "no General MIDI SoundFont", false);
    return request;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    // Started with the first job that has a SoundFont; it then stays joinable until the
    // destructor.
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  }
  wake_.notify_one();
  return request;
}

// The lock is held only to take a job, so new requests can be queued during a render. stop_ wins
// over waiting jobs, which the destructor finishes.
void MidiMusic::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    Run(job);
  }
}

// Each way out finishes the request exactly once, with a clip or with an error; the last argument
// of Finish() is true only for a clip from the cache.
void MidiMusic::Run(Job& job) {
  const std::string& name = job.request.Name();
  if (!job.file.empty()) {
    std::ifstream in(job.file, std::ios::binary);
    if (!in) {
      std::string error = fmt::format("cannot read the MIDI file '{}'", job.file.string());
      Log::Error("Music: {}", error);
      job.request.Finish(nullptr, std::move(error), false);
      return;
    }
    std::string why;
    if (!AssetFile::CheckSize(job.file, why)) {
      std::string error = fmt::format("the MIDI file '{}': {}", job.file.string(), why);
      Log::Error("Music: {}", error);
      job.request.Finish(nullptr, std::move(error), false);
      return;
    }
    job.midi.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A MIDI header chunk takes 14 bytes; testing the size first also keeps memcmp inside the
  // buffer.
  if (job.midi.size() < 14 || std::memcmp(job.midi.data(), "MThd", 4) != 0) {
    std::string error = fmt::format("'{}' is not a standard MIDI file", EscapeForLog(name));
    Log::Error("Music: {}", error);
    job.request.Finish(nullptr, std::move(error), false);
    return;
  }
  // The name is left out of the key, so the same bytes under two names share one cache file.
  const std::uint64_t key = CacheKey(job.midi, job.soundFont, options_.tailSeconds, options_.gain);
  std::filesystem::path cacheFile;
  if (!options_.cacheDir.empty()) {
    cacheFile = options_.cacheDir / fmt::format("midi-{:016x}.pcm", key);
    std::error_code ec;
    if (std::filesystem::exists(cacheFile, ec)) {
      // A rejected cache file falls through to a new render, whose result replaces it.
      if (auto clip = LoadCache(cacheFile, key, name)) {
        Log::Debug("Music: '{}' loaded from the cache", EscapeForLog(name));
        job.request.Finish(std::move(clip), {}, true);
        return;
      }
    }
  }
  std::vector<float> samples;
  std::string error;
  if (!RenderSong(job.midi, job.soundFont, options_.tailSeconds, options_.gain, stop_, samples, error)) {
    if (error != "cancelled") Log::Error("Music: cannot render '{}': {}", EscapeForLog(name), error);
    job.request.Finish(nullptr, std::move(error), false);
    return;
  }
  if (samples.empty()) {
    error = fmt::format("'{}' holds no music", EscapeForLog(name));
    Log::Error("Music: {}", error);
    job.request.Finish(nullptr, std::move(error), false);
    return;
  }
  std::shared_ptr<const AudioClip> clip = AudioClip::Make(name, std::move(samples), kChannels);
  // Stored before the request is finished, because the clip is moved into Finish().
  if (!cacheFile.empty()) SaveCache(options_.cacheDir, cacheFile, key, *clip);
  Log::Info("Music: '{}' rendered ({:.1f} s)", EscapeForLog(name), clip->Length());
  job.request.Finish(std::move(clip), {}, false);
}

}  // namespace engine
