#pragma once
// A component's sound effect, named as in assets/sounds/NAME.json ("button_tap", "ui/open"): the
// name and the clip synthesised from that recipe. Scenes write it as the name; loading the scene
// synthesises the clip, so a bad recipe is a load error naming the file and the field, and
// nothing is synthesised during play.
//
// Clips are cached for the process, keyed by the recipe file's path: every field naming the same
// sound shares one immutable clip (AudioClip is read-only, so sharing across scenes, copies and
// the mixer's thread is safe). A recipe that failed is not cached and is read again next time.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflection.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipRef {
public:
  AudioClipRef() = default;
  // A clip made in code; its name is the clip's own.
  explicit AudioClipRef(std::shared_ptr<const AudioClip> clip)
      : name_(clip ? clip->Name() : std::string()), clip_(std::move(clip)) {}

  const std::string& Name() const { return name_; }
  const std::shared_ptr<const AudioClip>& Get() const { return clip_; }
  explicit operator bool() const { return clip_ != nullptr; }
  friend bool operator==(const AudioClipRef& a, const AudioClipRef& b) { return a.clip_ == b.clip_; }

  // The clip of assetsDir/sounds/NAME.json, synthesised on the first request for that file and
  // shared afterwards; null with `error` naming the file and the fault.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& assetsDir, std::string_view name,
                                               std::string& error);
  // The named clip, or an empty reference with `error`.
  static AudioClipRef FromName(const std::filesystem::path& assetsDir, std::string_view name, std::string& error);
  // Clips in the cache (tests).
  static size_t CachedClips();

private:
  std::string name_;
  std::shared_ptr<const AudioClip> clip_;
};

// Scenes write a sound as its recipe's name: "button_tap" (assets/sounds/button_tap.json); null or
// "" for none.
template <>
struct FieldTraits<AudioClipRef> {
  static void Load(AudioClipRef& dst, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
      dst = AudioClipRef();
      return;
    }
    if (!value.is_string()) {
      ctx.Error("a sound is its name as a string, like \"button_tap\" (assets/sounds/button_tap.json)");
      return;
    }
    const std::string name = value.get<std::string>();
    if (!AssetDatabase::ValidName(name)) {
      ctx.Error("{} is not a sound name (a relative name like \"button_tap\", without \"..\")", LoadContext::Quote(name));
      return;
    }
    if (!ctx.Assets()) {
      ctx.Error("the sound {} cannot be loaded without an assets folder", LoadContext::Quote(name));
      return;
    }
    std::string error;
    AudioClipRef ref = AudioClipRef::FromName(ctx.Assets()->Root(), name, error);
    if (!ref) {
      ctx.Error(error);
      return;
    }
    dst = std::move(ref);
  }
  static void Copy(AudioClipRef& dst, const AudioClipRef& src, CloneContext&) { dst = src; }
};

}  // namespace engine
