/*
 * Finds a sound's clip by name in a mutex-guarded map, synthesising it on a miss. FromName wraps
 * Load's result in a reference; nothing here removes an entry, so clips stay cached.
 */
#include "engine/audio/AudioClipRef.h"

#include <map>
#include <mutex>

#include "engine/audio/SfxSynth.h"

namespace engine {

namespace {
struct ClipCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};
ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClipRef::Load(const std::filesystem::path& assetsDir, std::string_view name,
                                                    std::string& error) {
  const std::string rel = "sounds/" + std::string(name) + ".json";
  const std::filesystem::path file = assetsDir / rel;
  std::error_code ec;
  // Comes before the cache lookup, so a deleted recipe is an error even if its clip is cached.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "unknown sound \"" + std::string(name) + "\" (" + AssetDatabase::Label(rel) + " not found)";
    return nullptr;
  }
  // Normalised so that "assets" and "./assets" share one entry.
  const std::string key = std::filesystem::absolute(file, ec).lexically_normal().string();
  ClipCache& cache = Cache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
  }
  // Synthesised outside the lock; two threads racing for one new sound both make it and the first
  // to store wins, which costs time but never correctness.
  std::shared_ptr<const AudioClip> clip = SfxSynth::LoadFile(file, error);
  if (!clip) return nullptr;
  std::lock_guard lock(cache.mutex);
  // emplace keeps an existing entry, so the loser of a race returns the winner's clip and
  // comparing references by pointer still works.
  return cache.clips.emplace(key, std::move(clip)).first->second;
}

AudioClipRef AudioClipRef::FromName(const std::filesystem::path& assetsDir, std::string_view name, std::string& error) {
  AudioClipRef ref;
  ref.clip_ = Load(assetsDir, name, error);
  // The name is set only along with a clip, so a failed reference equals a default one.
  if (ref.clip_) ref.name_ = std::string(name);
  return ref;
}

size_t AudioClipRef::CachedClips() {
  ClipCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  return cache.clips.size();
}

}  // namespace engine
