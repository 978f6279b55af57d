#pragma once
// A component's MIDI song, named as in assets/music/NAME.mid ("demo"). Scenes write the name;
// loading checks that the file exists (a load error otherwise) and keeps its full path, so the
// component can hand it to MidiMusic without knowing where the assets folder is.
#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflection.h"

namespace engine {

struct MidiSongRef {
  std::string name;
  std::filesystem::path file;  // empty: no song

  bool Empty() const { return file.empty(); }
};

template <>
struct FieldTraits<MidiSongRef> {
  static void Load(MidiSongRef& dst, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
      dst = MidiSongRef();
      return;
    }
    if (!value.is_string() || !AssetDatabase::ValidName(value.get<std::string>())) {
      ctx.Error("a song is the name of a MIDI file of assets/music as a string, like \"demo\"");
      return;
    }
    const std::string name = value.get<std::string>();
    if (!ctx.Assets()) {
      ctx.Error("the song {} cannot be found without an assets folder", LoadContext::Quote(name));
      return;
    }
    const std::string rel = "music/" + name + ".mid";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ctx.Assets()->Root() / rel, ec)) {
      ctx.Error("unknown song {} ({} not found)", LoadContext::Quote(name), AssetDatabase::Label(rel));
      return;
    }
    dst = MidiSongRef{name, ctx.Assets()->Root() / rel};
  }
  static void Copy(MidiSongRef& dst, const MidiSongRef& src, CloneContext&) { dst = src; }
};

}  // namespace engine
