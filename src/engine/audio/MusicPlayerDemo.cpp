/*
 * Start queues one song and Update polls for it until settled_ latches, which happens at once for
 * an empty song, so the clip is handed to the audio source at most once.
 */
#include "engine/audio/MusicPlayerDemo.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

MusicPlayerDemo::MusicPlayerDemo() = default;
MusicPlayerDemo::~MusicPlayerDemo() = default;

MidiMusic::Options MusicPlayerDemo::MusicOptions() {
  MidiMusic::Options options;
  if (const char* font = std::getenv(kSoundFontVariable); font && *font) {
    options.soundFont = font;
    // With the default locations gone, a font that doesn't exist gives silence instead of falling
    // back to an installed one.
    options.searchPaths.clear();
  }
  return options;
}

void MusicPlayerDemo::Start() {
  source_ = gameObject().GetComponent<AudioSource>();
  if (!source_) source_ = gameObject().AddComponent<AudioSource>();
  if (song.Empty()) {
    settled_ = true;
    return;
  }
  music_ = std::make_unique<MidiMusic>(MusicOptions());
  request_ = music_->RenderFile(song.file);
}

void MusicPlayerDemo::Update() {
  if (settled_ || !request_.Valid() || !request_.Ready()) return;
  // Latched before the outcome is examined, so a failed render is logged once and not again every
  // frame.
  settled_ = true;
  std::shared_ptr<const AudioClip> clip = request_.Clip();
  AudioSource* source = source_.Get();
  if (!clip || !source) {
    Log::Info("Music: {} will not play ({})", song.name, clip ? "its audio source is gone" : request_.Error());
    return;
  }
  source->SetClip(clip);
  source->SetVolume(volume);
  source->SetLoop(loop);
  source->Play();
  Log::Info("Music: playing {} ({:.1f} s)", song.name, clip->Length());
}

}  // namespace engine
