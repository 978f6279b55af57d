/*
 * Turns a JSON description of layers into a name table and a symmetric 32 × 32 bit matrix of
 * colliding pairs. Parsing starts from the built-in defaults and applies names before ignored
 * pairs, since a pair may use a name the same document introduces. Problems are collected instead
 * of stopping at the first, and one is enough to return no settings. Loading adds the file access
 * and, on success, hands the names to the process-wide layer table.
 */
#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/assets/JsonFile.h"
#include "engine/core/Layers.h"

namespace engine {

namespace {
// The newline goes in front of a line when there is already text, so the string stays empty until
// the first error. Parse relies on that to decide whether it succeeded.
void AddError(std::string& error, std::string_view file, const std::string& entry, const std::string& message) {
  if (!error.empty()) error += '\n';
  error += std::string(file) + ": " + entry + ": " + message;
}

// Layer by name in `s` or by index; -1 with `why` filled when it is neither.
int ResolveLayer(const PhysicsSettings& s, const nlohmann::json& j, std::string& why) {
  if (j.is_string()) {
    const int i = s.LayerIndex(j.get<std::string>());
    if (i < 0) why = "unknown layer \"" + j.get<std::string>() + "\"";
    return i;
  }
  if (j.is_number_integer()) {
    // Read as long long so that a large index meets the range check before it is narrowed to int.
    const auto v = j.get<long long>();
    if (v < 0 || v >= PhysicsSettings::kLayerCount) {
      why = "layer " + std::to_string(v) + " is outside 0..31";
      return -1;
    }
    return static_cast<int>(v);
  }
  why = "a layer is a name or an index, not " + std::string(j.type_name());
  return -1;
}
}  // namespace

PhysicsSettings::PhysicsSettings() {
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  collisionMatrix.fill(0xFFFFFFFFu);
}

// Tests bit b of row a. Indices wrap to 0..31 through the mask, so 33 reads as layer 1 and the
// array is not overrun.
bool PhysicsSettings::Collide(int layerA, int layerB) const {
  const uint32_t a = static_cast<uint32_t>(layerA) & 31u, b = static_cast<uint32_t>(layerB) & 31u;
  return (collisionMatrix[a] >> b) & 1u;
}

// Writes both halves of the matrix, so Collide gives the same answer in either order: for layers 8
// and 9 it changes bit 9 of row 8 and bit 8 of row 9.
void PhysicsSettings::SetCollide(int layerA, int layerB, bool collide) {
  const uint32_t a = static_cast<uint32_t>(layerA) & 31u, b = static_cast<uint32_t>(layerB) & 31u;
  if (collide) {
    collisionMatrix[a] |= 1u << b;
    collisionMatrix[b] |= 1u << a;
  } else {
    collisionMatrix[a] &= ~(1u << b);
    collisionMatrix[b] &= ~(1u << a);
  }
}

int PhysicsSettings::LayerIndex(std::string_view name) const {
  // Unnamed layers hold an empty name, so without this test an empty query would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::optional<PhysicsSettings> PhysicsSettings::Parse(const nlohmann::json& json, std::string_view fileName,
                                                      std::string& error) {
  error.clear();
  PhysicsSettings s;
  if (!json.is_object()) {
    AddError(error, fileName, "top level", "expected an object with \"layers\" and \"ignore\"");
    return std::nullopt;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "layers" && it.key() != "ignore" && it.key() != "queriesHitTriggers")
      AddError(error, fileName, it.key(), "unknown key (expected \"layers\", \"ignore\" or \"queriesHitTriggers\")");
  }

  if (auto it = json.find("layers"); it != json.end()) {
    if (!it->is_object()) {
      AddError(error, fileName, "layers", "expected an object of index → name");
    } else {
      for (auto e = it->begin(); e != it->end(); ++e) {
        const std::string entry = "layers.\"" + e.key() + "\"";
        int index = -1;
        const std::string& k = e.key();
        auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), index);
        // The whole key must be a number: for "8x" from_chars stops at the x, leaving end short of
        // the key's end, and the entry is refused.
        if (ec != std::errc() || end != k.data() + k.size() || index < 0 || index >= kLayerCount) {
          AddError(error, fileName, entry, "the key must be a layer index 0..31");
          continue;
        }
        if (!e->is_string()) {
          AddError(error, fileName, entry, "the name must be a string");
          continue;
        }
        s.layerNames[static_cast<size_t>(index)] = e->get<std::string>();
      }
      // Duplicates are looked for once the whole object is applied, so a document may give layer 0
      // the name "Water" as long as it also renames layer 4, in whichever order the keys come.
      for (int i = 0; i < kLayerCount; ++i) {
        const std::string& n = s.layerNames[static_cast<size_t>(i)];
        if (n.empty()) continue;
        for (int k = 0; k < i; ++k)
          if (s.layerNames[static_cast<size_t>(k)] == n)
            AddError(error, fileName, "layers.\"" + std::to_string(i) + "\"",
                     "the name \"" + n + "\" is already used by layer " + std::to_string(k));
      }
    }
  }

  if (auto it = json.find("ignore"); it != json.end()) {
    if (!it->is_array()) {
      AddError(error, fileName, "ignore", "expected an array of [layer, layer] pairs");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& pair = (*it)[i];
        const std::string entry = "ignore[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) {
          AddError(error, fileName, entry, "expected a pair of layers such as [\"Default\", \"Water\"]");
          continue;
        }
        std::string why;
        const int a = ResolveLayer(s, pair[0], why);
        if (a < 0) {
          AddError(error, fileName, entry, why);
          continue;
        }
        const int b = ResolveLayer(s, pair[1], why);
        if (b < 0) {
          AddError(error, fileName, entry, why);
          continue;
        }
        s.SetCollide(a, b, false);
      }
    }
  }

  if (auto it = json.find("queriesHitTriggers"); it != json.end()) {
    if (!it->is_boolean()) AddError(error, fileName, "queriesHitTriggers", "expected true or false");
    else s.queriesHitTriggers = it->get<bool>();
  }

  if (!error.empty()) return std::nullopt;
  return s;
}

std::optional<PhysicsSettings> PhysicsSettings::Load(const std::string& path, std::string& error) {
  nlohmann::json json;
  std::string why;
  if (!JsonFile::Read(path, json, why)) {
    error = path + ": " + why;
    return std::nullopt;
  }
  auto s = Parse(json, path, error);
  if (s) s->PublishLayerNames();
  return s;
}

void PhysicsSettings::PublishLayerNames() const {
  std::vector<std::pair<int, std::string>> names;
  names.reserve(kLayerCount);
  // Unnamed layers are passed as well, with their empty names, so the list covers the 32 indices.
  for (int i = 0; i < kLayerCount; ++i) names.emplace_back(i, layerNames[static_cast<size_t>(i)]);
  Layers::SetNames(names);
}

}  // namespace engine
