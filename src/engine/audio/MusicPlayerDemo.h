#pragma once
// A demo part: plays one MIDI song as background music through the AudioSource on its object (one
// is added when there is none), so a scene can show the music path end to end without the game's
// sound services.
//
// When it starts it queues the song on a MidiMusic of its own (rendered on that object's worker
// thread, so no frame waits); each Update polls the request and, once the clip is ready, plays it
// at `volume`, looping with `loop`, and logs "Music: playing NAME (S s)". Without a SoundFont the
// MidiMusic warning names the package to install and the scene plays on silently; then, or when
// the render fails, "Music: NAME will not play (WHY)" is logged at info level.
//
// SoundFont: the usual Debian locations (see MidiMusic). The environment variable NF_SOUNDFONT,
// when set and not empty, names the only SoundFont to use: pointing it at a missing file is how a
// missing SoundFont is tried out.
//
// Destroying the component cancels a render in progress and joins its worker.
#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MidiMusic.h"
#include "engine/audio/MidiSongRef.h"
#include "engine/audio/MusicRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class MusicPlayerDemo : public Component {
public:
  static constexpr const char* kSoundFontVariable = "NF_SOUNDFONT";

  static void Describe(TypeBuilder<MusicPlayerDemo>& t) {
    t.Field("song", &MusicPlayerDemo::song)
        .Field("volume", &MusicPlayerDemo::volume, 0.0f, 16.0f)
        .Field("loop", &MusicPlayerDemo::loop);
  }

  MidiSongRef song;
  float volume = 0.6f;
  bool loop = true;

  // The MidiMusic settings this player uses: NF_SOUNDFONT applied.
  static MidiMusic::Options MusicOptions();
  // True once the song's render has finished (played or not).
  bool Settled() const { return settled_; }
  AudioSource* Source() const { return source_.Get(); }

  MusicPlayerDemo();
  ~MusicPlayerDemo() override;
  void Start() override;
  void Update() override;

private:
  std::unique_ptr<MidiMusic> music_;
  MusicRequest request_;
  Ref<AudioSource> source_;
  bool settled_ = false;
};

}  // namespace engine
