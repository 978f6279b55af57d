/*
 * Turns a level file, a short JSON description of timed waves, into the JSON of a full scene.
 * Expand reads the level's record, checks each wave's name and time, and gives the wave to an
 * Expansion, which collects the wave's local names and then emits its objects with references made
 * absolute. Mistakes are gathered as text while the work goes on, so one run reports many of them,
 * and a scene is written only if there were none. ReadRecord, Waves and CheckPlan also work alone
 * on the same document.
 */
#include "game/levels/LevelExpander.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldTraits.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/LevelSettings.h"
#include "game/enemies/WaveEnable.h"
#include "game/levels/LevelBookmark.h"
#include "game/levels/LevelFormat.h"

namespace game {

using json = nlohmann::json;

namespace {

// Keys that describe the scene or the autopilot. ReadRecord hands every other key to the
// LevelSettings loader, so a new layout key has to be added here or it ends up in the record.
constexpr const char* kLayoutKeys[] = {"title",   "subtitle", "subtitleColor", "backdrop",
                                       "objects", "waves",    "autopilot",     "autopilotPresses"};
// The fixed spawn keys. EmitSpawn also accepts the link kinds of the loaded format, so those do
// not belong in this list.
constexpr const char* kSpawnKeys[] = {"id",    "prefab", "at",   "rotation", "count",      "step",   "set",
                                      "coins", "drift",  "hold", "active",   "components", "spawns", "path"};
constexpr const char* kTitlePrefab = "UI/LevelTitleCard";
constexpr int kMaxCount = 100;
// Depth 0 is the wave's own list, so groups may nest eight deep. Collect stops silently below that
// and Emit reports it.
constexpr int kMaxDepth = 8;

bool ValidLocalName(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

// Wave names become part of references such as "Waves/First/a#Type", so the characters that
// separate or mark references are refused. Spaces are allowed, and the limit of 64 counts bytes.
bool ValidWaveName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (c == '/' || c == '#' || c == '@' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string Quote(std::string_view s) { return engine::LoadContext::Quote(s); }

// Anything but a pair of numbers returns false before x and y are touched, so a caller's starting
// values survive a malformed point.
bool ReadPoint(const json& v, double& x, double& y) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  x = v[0].get<double>();
  y = v[1].get<double>();
  return std::isfinite(x) && std::isfinite(y);
}

json Vec3(double x, double y) { return json::array({x, y, 0}); }

// A number of an object read by a key, or `fallback` when it is absent or not a number (the wrong
// type is reported where the key is first read; nothing here may throw).
double NumberOr(const json& object, const char* key, double fallback) {
  if (!object.is_object()) return fallback;
  auto v = object.find(key);
  return v != object.end() && v->is_number() ? v->get<double>() : fallback;
}

// Rounds to what a person would have written (0.7 * 3 gives 2.0999999999999996).
double Tidy(double v) { return std::round(v * 1e6) / 1e6; }

// One spawn's name in its wave: where its object sits below the wave object, and the prefab
// template it copies (null for groups), so names inside the prefab can be checked.
struct LocalName {
  std::string path;
  engine::GameObject* prefab = nullptr;
  std::string prefabName;
};

// The work on one level's waves. wave_ and spawn_ say where the expansion stands and are put into
// each message by Error, so they have to be kept current and cleared afterwards. names_ holds the
// local names of the wave in hand only, which is why two waves may use the same id.
class Expansion {
public:
  // The asset database and the format are held by reference and have to outlive this object.
  Expansion(engine::AssetDatabase& assets, const LevelFormat& format, std::string label)
      : assets_(assets), format_(format), label_(std::move(label)) {}

  std::vector<std::string> errors;

  // Builds a message from the outside in: label, wave, spawn, field, then what is wrong. A failure
  // in copy 2 of spawn "a" names the wave, "a-2" and the field. Recording does not stop the
  // expansion.
  void Error(const std::string& field, const std::string& what) {
    std::string line = label_ + ": ";
    if (!wave_.empty()) line += "wave " + Quote(wave_) + (spawn_.empty() ? ": " : " ");
    if (!spawn_.empty()) line += "spawn " + Quote(spawn_) + ": ";
    if (!field.empty()) line += field + ": ";
    errors.push_back(line + what);
  }

  // The wave's objects; false when the wave could not be read at all.
  json Wave(const json& wave, const std::string& name) {
    wave_ = name;
    spawn_.clear();
    names_.clear();
    json children = json::array();
    auto spawns = wave.find("spawns");
    if (spawns == wave.end()) {
      Error("spawns", "missing (the wave's list of spawns)");
      return children;
    }
    if (!spawns->is_array()) {
      Error("spawns", "expected a list of spawns");
      return children;
    }
    // Collect has to finish before Emit starts, because Emit resolves names against names_ and a
    // spawn may point forward in the list.
    Collect(*spawns, "", false, 0);
    Emit(*spawns, "", 0, 0, nullptr, children, 0);
    // Cleared so that later errors about the level as a whole are not blamed on this wave.
    wave_.clear();
    spawn_.clear();
    return children;
  }

private:
  // Pass one: every local id of the wave, so that a spawn may name one listed after it.
  void Collect(const json& list, const std::string& parentPath, bool riders, int depth) {
    if (depth > kMaxDepth) return;
    for (const json& s : list) {
      if (!s.is_object()) continue;
      auto id = s.find("id");
      // Malformed spawns are passed over without a word here; Emit meets them again and reports
      // them once.
      if (id == s.end() || !id->is_string() || !ValidLocalName(id->get_ref<const std::string&>())) continue;
      const std::string& base = id->get_ref<const std::string&>();
      const int count = Count(s);
      engine::GameObject* prefab = nullptr;
      std::string prefabName;
      if (auto p = s.find("prefab"); p != s.end() && p->is_string()) {
        prefabName = p->get<std::string>();
        // If no template comes of this, prefab stays null and Resolve skips the checks that look
        // inside it.
        if (engine::AssetDatabase::ValidName(prefabName) && assets_.PrefabExists(prefabName)) {
          std::string ignored;
          prefab = assets_.Prefab(prefabName, ignored);
        }
      }
      for (int i = 0; i < count; ++i) {
        const std::string name = CopyName(base, i, count);
        LocalName local;
        local.path = parentPath.empty() ? name : parentPath + "/" + name;
        // A rider of a waypoint group is carried by an object of its own (see Emit).
        if (riders && prefab) local.path += "/" + prefab->Name();
        local.prefab = prefab;
        local.prefabName = prefabName;
        // The first use of a name stays in the table. A group whose spawns have ids cannot be
        // repeated by count, since a rider "a" would be met under both "g-1" and "g-2" and be
        // reported as used twice.
        if (!names_.emplace(name, local).second) {
          spawn_ = name;
          Error("id", "used twice in this wave (local ids are unique within their wave)");
          spawn_.clear();
        }
        if (auto sub = s.find("spawns"); sub != s.end() && sub->is_array()) {
          const auto path = s.find("path");
          const bool waypoints = path != s.end() && path->is_object() && path->contains("waypoints");
          Collect(*sub, (parentPath.empty() ? name : parentPath + "/" + name), waypoints, depth + 1);
        }
      }
    }
  }

  // A count that is missing, of the wrong type or out of range gives 1, not the nearest limit: 250
  // becomes 1. EmitSpawn falls back to the same value and reports the mistake, so both passes
  // agree on the copies' names.
  static int Count(const json& s) {
    auto c = s.find("count");
    if (c == s.end() || !c->is_number_integer()) return 1;
    const int64_t n = c->get<int64_t>();
    return n < 1 || n > kMaxCount ? 1 : static_cast<int>(n);
  }

  // A single spawn keeps its id; with a count of 3, "a" becomes "a-1", "a-2" and "a-3". The bare
  // "a" then names nothing in the wave.
  static std::string CopyName(const std::string& base, int i, int count) {
    return count == 1 ? base : base + "-" + std::to_string(i + 1);
  }

  // "id[/Sub/Path][#Type]" named from inside this wave: the absolute reference, or false with why.
  bool Resolve(const std::string& text, const std::string& defaultType, std::string& out, std::string& why) {
    std::string objectPart = text, type;
    // A "#" overrides defaultType even with nothing after it, so "boss#" refers to the object
    // itself and not to a component.
    if (size_t hash = text.rfind('#'); hash != std::string::npos) {
      objectPart = text.substr(0, hash);
      type = text.substr(hash + 1);
    } else {
      type = defaultType;
    }
    const size_t slash = objectPart.find('/');
    const std::string id = objectPart.substr(0, slash);
    const std::string sub = slash == std::string::npos ? std::string() : objectPart.substr(slash + 1);
    auto it = names_.find(id);
    if (it == names_.end()) {
      why = "no spawn " + Quote(id) + " in this wave";
      return false;
    }
    const LocalName& local = it->second;
    const engine::GameObject* target = local.prefab;
    // For a group there is no template to look into, so its inner path is accepted unchecked. The
    // type name below is still looked up in the registry.
    if (!sub.empty() && local.prefab) {
      target = local.prefab->Find(sub);
      if (!target) {
        why = "no such object (" + Quote(sub) + " is not inside prefab " + Quote(local.prefabName) + ")";
        return false;
      }
    }
    if (!type.empty()) {
      const engine::ComponentRegistry::Type* t = assets_.Registry().Find(type);
      if (!t) {
        why = "unknown component type " + Quote(type);
        return false;
      }
      if (target) {
        bool has = false;
        // One component that the type accepts is enough, on the named object itself; its children
        // are not searched.
        for (const auto& c : target->Components()) has = has || t->isInstance(*c);
        if (!has) {
          why = "that object has no " + type;
          return false;
        }
      }
    }
    // In wave "First", "boss/Gun#Turret" becomes "Waves/First/boss/Gun#Turret". The leading
    // "Waves" is the name of the root object that Expand creates, so the two must change together.
    out = "Waves/" + wave_ + "/" + local.path + (sub.empty() ? "" : "/" + sub) +
          (type.empty() ? "" : "#" + type);
    return true;
  }

  // Copies `v` with every "@name" string resolved ("@@" keeps a literal "@").
  json ResolveDeep(const json& v, const std::string& field) {
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      // A lone "@" is too short to name anything and is kept as text; "@@home" comes out as
      // "@home".
      if (s.size() < 2 || s[0] != '@') return v;
      if (s[1] == '@') return s.substr(1);
      std::string out, why;
      // A failed name is recorded and the copying continues, so bad names further on are reported
      // as well. The recorded error keeps Expand from writing the scene.
      if (!Resolve(s.substr(1), "", out, why)) Error(field, Quote(s) + ": " + why);
      return out;
    }
    if (v.is_array()) {
      json out = json::array();
      for (size_t i = 0; i < v.size(); ++i)
        out.push_back(ResolveDeep(v[i], field + "[" + std::to_string(i) + "]"));
      return out;
    }
    if (v.is_object()) {
      json out = json::object();
      for (auto it = v.begin(); it != v.end(); ++it)
        out[it.key()] = ResolveDeep(it.value(), field + "." + it.key());
      return out;
    }
    return v;
  }

  // "Type" (the instance's own component), "Sub/Path#Type" or "Sub/Path" (object keys) as an
  // override key of the instance named `instance`.
  std::string OverrideKey(const std::string& instance, const std::string& key) {
    // For an instance "a": "#Gun" gives "a#Gun", "Barrel#Gun" gives "a/Barrel#Gun", and a plain
    // "Gun" gives "a#Gun" if it is a registered type. Otherwise a plain word is taken for a child
    // object and gives "a/Gun".
    if (key.find('#') != std::string::npos) return key[0] == '#' ? instance + key : instance + "/" + key;
    if (key.find('/') == std::string::npos && assets_.Registry().Find(key)) return instance + "#" + key;
    return instance + "/" + key;
  }

  // Emits one list of spawns into out. parentX and parentY are the summed offsets of the groups
  // above, and riderPath is the path of the group that owns this list, or null when it has none.
  void Emit(const json& list, const std::string& parentPath, double parentX, double parentY,
            const json* riderPath, json& out, int depth) {
    if (depth > kMaxDepth) {
      Error("spawns", "nested deeper than " + std::to_string(kMaxDepth) + " groups");
      return;
    }
    for (size_t index = 0; index < list.size(); ++index) {
      const json& s = list[index];
      // Cleared so that an entry without a usable id is reported by its index and not under the
      // name of the spawn before it.
      spawn_.clear();
      if (!s.is_object()) {
        Error("spawns[" + std::to_string(index) + "]", "expected a spawn object with an \"id\"");
        continue;
      }
      auto id = s.find("id");
      if (id == s.end() || !id->is_string() || !ValidLocalName(id->get_ref<const std::string&>())) {
        Error("spawns[" + std::to_string(index) + "].id",
              id == s.end() ? "missing (every spawn has a local id)"
                            : "expected a name of letters, digits, '-' and '_' (at most 64)");
        continue;
      }
      spawn_ = id->get<std::string>();
      EmitSpawn(s, parentPath, parentX, parentY, riderPath, out, depth);
    }
  }

  // Checks a spawn's keys once and then builds its copies. Reading before the copy loop means a
  // wrong key is reported once and not once per copy; what depends on a copy's position or name is
  // checked inside the loop. A bad value falls back to a harmless default so that the remaining
  // keys can still be checked.
  void EmitSpawn(const json& s, const std::string& parentPath, double parentX, double parentY,
                 const json* riderPath, json& out, int depth) {
    // spawn_ is changed to each copy's name in the loop and put back to this id at the end.
    const std::string base = spawn_;
    for (auto it = s.begin(); it != s.end(); ++it) {
      bool known = format_.links.count(it.key()) > 0;
      for (const char* k : kSpawnKeys) known = known || it.key() == k;
      if (!known)
        Error(it.key(),
              "unknown spawn key (see assets/levels/README.md; link kinds are in assets/levels/format.json)");
    }
    int count = 1;
    if (auto c = s.find("count"); c != s.end()) {
      if (!c->is_number_integer() || c->get<int64_t>() < 1 || c->get<int64_t>() > kMaxCount)
        Error("count", "expected a whole number 1.." + std::to_string(kMaxCount));
      else
        count = static_cast<int>(c->get<int64_t>());
    }
    double x = 0, y = 0, dx = 0, dy = 0;
    if (auto a = s.find("at"); a != s.end() && !ReadPoint(*a, x, y)) Error("at", "expected [x, y]");
    if (auto st = s.find("step"); st != s.end() && !ReadPoint(*st, dx, dy))
      Error("step", "expected [dx, dy]");
    std::string prefab;
    if (auto p = s.find("prefab"); p != s.end()) {
      if (!p->is_string() || !engine::AssetDatabase::ValidName(p->get_ref<const std::string&>())) {
        Error("prefab", "expected a prefab name such as \"Enemies/Drone\"");
      } else {
        // Kept even when the prefab does not exist, so that the spawn is not also reported as
        // having none.
        prefab = p->get<std::string>();
        if (!assets_.PrefabExists(prefab))
          Error("prefab " + Quote(prefab),
                "no such prefab (assets/prefabs/" + prefab + ".json does not exist)");
      }
    }
    const auto spawns = s.find("spawns");
    // A spawn needs something to be made of: a prefab, spawns of its own, or a list of components.
    if (prefab.empty() && spawns == s.end() && !s.contains("components"))
      Error("prefab", "missing (a spawn copies a prefab, or groups \"spawns\" of its own)");
    if (riderPath && prefab.empty()) Error("prefab", "missing (a rider of a waypoint path copies a prefab)");
    if (spawns != s.end() && !spawns->is_array()) Error("spawns", "expected a list of spawns");
    const json* coins = nullptr;
    if (auto c = s.find("coins"); c != s.end()) {
      auto wholeCoins = [](const json& v) {
        return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 10000;
      };
      // An empty list is refused here, which is what makes the modulo by its size in the copy loop
      // valid.
      bool ok = wholeCoins(*c) || (c->is_array() && !c->empty());
      if (c->is_array())
        for (const json& v : *c) ok = ok && wholeCoins(v);
      if (!ok)
        Error("coins", "expected a whole number of coins, or a list of them taken in turn by the copies");
      else
        coins = &*c;
    }
    double hold = 0;
    bool hasHold = false;
    if (auto h = s.find("hold"); h != s.end()) {
      if (!h->is_number() || h->get<double>() < 0 || h->get<double>() > 300)
        Error("hold", "expected seconds 0..300");
      else if (prefab.empty())
        Error("hold", "holds back the enemy a spawn copies; this spawn copies no prefab");
      else
        hold = h->get<double>(), hasHold = true;
    }
    if (auto a = s.find("active"); a != s.end() && !a->is_boolean())
      Error("active", "expected true or false");
    double drift = 0;
    bool hasDrift = false;
    if (auto d = s.find("drift"); d != s.end()) {
      if (!d->is_number())
        Error("drift", "expected a speed in units/s (down the screen)");
      else
        drift = d->get<double>(), hasDrift = true;
    }
    if (auto st = s.find("set"); st != s.end() && !st->is_object())
      Error("set", "expected {\"Type\": {fields}, \"Sub/Path#Type\": {fields}, ...}");
    if (auto r = s.find("rotation"); r != s.end() && !r->is_number()) Error("rotation", "expected degrees");
    if (auto c = s.find("components"); c != s.end() && !c->is_array())
      Error("components", "expected a list of components");

    // The path this spawn's own spawns ride.
    const json* path = nullptr;
    if (auto p = s.find("path"); p != s.end()) {
      // The two tests are equal when both kinds are present or neither is, so this demands exactly
      // one. PathMachinery relies on that.
      if (!p->is_object() || (p->contains("bezier") == p->contains("waypoints")))
        Error("path", "expected {\"bezier\": [[x, y], ...], ...} or {\"waypoints\": [[x, y], ...], ...}");
      else if (spawns == s.end())
        Error("path", "a path is ridden by the group's \"spawns\"; this spawn has none");
      else
        path = &*p;
    }

    // The template is used only for its name, which a waypoint rider's object takes over.
    engine::GameObject* tmpl = nullptr;
    if (!prefab.empty() && assets_.PrefabExists(prefab)) {
      std::string ignored;
      tmpl = assets_.Prefab(prefab, ignored);
    }

    for (int i = 0; i < count; ++i) {
      const std::string name = CopyName(base, i, count);
      spawn_ = name;
      // With "at" [1, 5], "step" [2, 0] and a count of 3, the copies stand at x 1, 3 and 5. Tidy
      // removes the rounding noise of the multiplication.
      const double ax = Tidy(x + dx * i), ay = Tidy(y + dy * i);
      double wx = parentX + ax, wy = parentY + ay;
      if (riderPath && !s.contains("at")) {
        // Bezier riders start where their path does.
        auto pts = riderPath->find("bezier");
        double px = 0, py = 0;
        // Path points are in the group's frame, hence the parent's offset. This replaces the whole
        // position, so "step" has no effect on a Bezier rider without "at". A waypoint rider finds
        // no "bezier" here and keeps its place.
        if (pts != riderPath->end() && pts->is_array() && !pts->empty() && ReadPoint((*pts)[0], px, py))
          wx = parentX + px, wy = parentY + py;
      }
      // The limits are inclusive and apply to the sum of the offsets, while the position written
      // below is relative to the parent: a spawn at x 3 in a group at x 4 is checked as 7 and
      // written as 3.
      if (wx < format_.xMin || wx > format_.xMax || wy < format_.yMin || wy > format_.yMax)
        Error("at",
              fmt::format(
                  "[{}, {}] is outside the spawn field (x {} to {}, y {} to {}; assets/levels/format.json)",
                  Tidy(wx), Tidy(wy), format_.xMin, format_.xMax, format_.yMin, format_.yMax));

      const bool waypointRider = riderPath && riderPath->contains("waypoints");
      // Must give the same last path part as Collect, or references to this rider would lead
      // nowhere. The spawn's own name goes to the carrier instead.
      const std::string instanceName = waypointRider && tmpl ? tmpl->Name() : name;
      json obj = json::object();
      if (!prefab.empty()) obj["prefab"] = prefab;
      obj["name"] = instanceName;
      // For a waypoint rider the active flag, position and rotation belong to the carrier built
      // below, and the enemy keeps a neutral place on it.
      if (auto a = s.find("active"); a != s.end() && a->is_boolean() && !waypointRider) obj["active"] = *a;
      if (!waypointRider) {
        obj["position"] = Vec3(Tidy(wx - parentX), Tidy(wy - parentY));
        if (auto r = s.find("rotation"); r != s.end() && r->is_number()) obj["rotation"] = *r;
      } else {
        obj["position"] = Vec3(0, 0);
        obj["rotation"] = 0;
      }

      json overrides = json::object();
      if (auto st = s.find("set"); st != s.end() && st->is_object()) {
        for (auto it = st->begin(); it != st->end(); ++it) {
          if (!it->is_object()) {
            Error("set." + it.key(), "expected an object of fields");
            continue;
          }
          // Two spellings of one target share a slot: fields given under "Gun" and under "#Gun"
          // are merged, and the one read later wins for a repeated field.
          json& slot = overrides[OverrideKey(instanceName, it.key())];
          for (auto f = it->begin(); f != it->end(); ++f)
            slot[f.key()] = ResolveDeep(f.value(), "set." + it.key() + "." + f.key());
        }
      }
      if (coins) {
        // A list is dealt out in turn: [1, 2] over five copies gives 1, 2, 1, 2, 1. Written after
        // "set", so it replaces a coinsToDrop given there.
        const json& c = coins->is_array() ? (*coins)[static_cast<size_t>(i) % coins->size()] : *coins;
        overrides[instanceName + "#EnemySpaceObject"]["coinsToDrop"] = c;
      }
      // Each link kind of the format writes references into fields of this instance, one target
      // per field and in the same order.
      for (const auto& [kind, link] : format_.links) {
        auto v = s.find(kind);
        if (v == s.end()) continue;
        std::vector<std::string> targets;
        if (v->is_string())
          targets.push_back(v->get<std::string>());
        else if (v->is_array())
          for (const json& t : *v)
            if (t.is_string()) targets.push_back(t.get<std::string>());
        // Entries that are not strings were left out of targets, so the list's own length is
        // compared too: ["a", 5] for a one-field link has one target but two entries and is
        // refused.
        if (targets.size() != link.fields.size() || (v->is_array() && v->size() != targets.size())) {
          Error(kind, link.fields.size() == 1 ? "expected the local name of one spawn of this wave"
                                              : "expected a list of " + std::to_string(link.fields.size()) +
                                                    " local names of spawns of this wave");
          continue;
        }
        for (size_t k = 0; k < targets.size(); ++k) {
          const std::string& field = link.fields[k];
          // A link field is split at its last dot: "Barrel#Gun.target" writes the field "target"
          // under the key for "Barrel#Gun".
          const size_t dot = field.rfind('.');
          std::string resolved, why;
          if (!Resolve(targets[k], link.type, resolved, why)) {
            Error(kind + " " + Quote(targets[k]), why);
            continue;
          }
          overrides[OverrideKey(instanceName, field.substr(0, dot))][field.substr(dot + 1)] = resolved;
        }
      }
      if (!overrides.empty()) obj["overrides"] = std::move(overrides);

      json components = json::array();
      // The file counts drift as positive down the screen, so the sign is turned: a drift of 2
      // becomes a speedY of -2.
      if (hasDrift) components.push_back({{"type", "MoveY"}, {"speedX", 0}, {"speedY", -drift}});
      if (hasHold) {
        // EnemyEnabler switches the enemy's behaviour off at load and back on `hold` s after the
        // wave starts; the enemy stays where it is, visible.
        std::string self, why;
        // Going through Resolve also checks that the copied prefab has an EnemySpaceObject, so a
        // hold on something else is reported here.
        if (Resolve(name, "EnemySpaceObject", self, why))
          components.push_back({{"type", "EnemyEnabler"}, {"enemySpaceObject", self}, {"spawnDelay", hold}});
        else
          Error("hold", why);
      }
      if (auto c = s.find("components"); c != s.end() && c->is_array())
        for (const json& comp : *c) components.push_back(ResolveDeep(comp, "components"));

      const std::string selfPath = parentPath.empty() ? name : parentPath + "/" + name;
      json children = json::array();
      // The order matters: the path's parts come first, then the riders are emitted into children,
      // and only then can Riders read their names from it.
      if (path) PathMachinery(*path, components, children);
      if (spawns != s.end() && spawns->is_array()) {
        const std::string keep = spawn_;
        // The copy's own summed position becomes the parent offset for its spawns, and path makes
        // them riders when this group has one.
        Emit(*spawns, selfPath, wx, wy, path, children, depth + 1);
        spawn_ = keep;
        if (path) Riders(*path, selfPath, children, components);
      }
      if (!components.empty()) obj["components"] = std::move(components);
      if (!children.empty()) obj["children"] = std::move(children);

      if (waypointRider) {
        // PathFollower steers its own object, so the enemy rides on a carrier that starts facing
        // down the screen; the enemy sits unturned on it.
        const json& wp = *riderPath;
        json carrier = {{"name", name}, {"position", Vec3(Tidy(wx - parentX), Tidy(wy - parentY))}};
        // A rotation in the file turns the carrier, and 180 is the default without one.
        carrier["rotation"] = s.contains("rotation") && s["rotation"].is_number() ? s["rotation"] : json(180);
        // Points at the "Path" child that PathMachinery gives the group. parentPath cannot be
        // empty here, since a rider sits inside a group.
        carrier["components"] = json::array({{{"type", "PathFollower"},
                                              {"path", "Waves/" + wave_ + "/" + parentPath + "/Path#Path"},
                                              {"speed", NumberOr(wp, "speed", 1.0)},
                                              {"turnSpeed", NumberOr(wp, "turnSpeed", 1.0)}}});
        // On the carrier, so switching it off takes the enemy and the path follower with it.
        if (auto a = s.find("active"); a != s.end() && a->is_boolean()) carrier["active"] = *a;
        carrier["children"] = json::array({std::move(obj)});
        out.push_back(std::move(carrier));
      } else {
        out.push_back(std::move(obj));
      }
    }
    spawn_ = base;
  }

  // The group's own part of a path: a Bezier path controller, or the waypoint nodes and the drift.
  void PathMachinery(const json& path, json& components, json& children) {
    auto number = [&](const char* key, double fallback) {
      auto v = path.find(key);
      if (v == path.end()) return fallback;
      if (!v->is_number()) {
        Error(std::string("path.") + key, "expected a number");
        return fallback;
      }
      return v->get<double>();
    };
    for (auto it = path.begin(); it != path.end(); ++it) {
      static const std::set<std::string> kBezier{"bezier", "speed", "spacing", "end", "rotate"};
      static const std::set<std::string> kWaypoints{"waypoints", "speed", "turnSpeed", "drift"};
      const bool bezier = path.contains("bezier");
      // The allowed keys depend on the kind of path, so "drift" on a Bezier path or "spacing" on a
      // waypoint path is reported as unknown.
      if (!(bezier ? kBezier : kWaypoints).count(it.key()))
        Error("path." + it.key(),
              bezier ? "unknown key (a Bezier path has bezier, speed, spacing, end, rotate)"
                     : "unknown key (a waypoint path has waypoints, speed, turnSpeed, drift)");
    }
    const bool bezier = path.contains("bezier");
    const json& pts = path[bezier ? "bezier" : "waypoints"];
    json points = json::array();
    // Two points are the least that make a path. Reading continues past a bad point, but a single
    // bad one rejects the whole list with one message.
    bool ok = pts.is_array() && pts.size() >= 2;
    for (const json& p : ok ? pts : json::array()) {
      double px, py;
      if (!ReadPoint(p, px, py))
        ok = false;
      else
        points.push_back(json::array({px, py}));
    }
    if (!ok) {
      Error(bezier ? "path.bezier" : "path.waypoints",
            "expected two or more points [x, y] (in the group's frame)");
      return;
    }
    // Called only for its type check. The value is read again with NumberOr where the followers
    // are written, and the same fallback of 1 applies there.
    number("speed", 1);
    if (bezier) {
      number("spacing", 0);
      std::string end = "stop";
      if (auto e = path.find("end"); e != path.end()) {
        if (!e->is_string() || (*e != "loop" && *e != "reverse" && *e != "stop"))
          Error("path.end", "expected \"loop\", \"reverse\" or \"stop\"");
        else
          end = e->get<std::string>();
      }
      bool rotate = true;
      if (auto r = path.find("rotate"); r != path.end()) {
        if (!r->is_boolean())
          Error("path.rotate", "expected true or false");
        else
          rotate = r->get<bool>();
      }
      // The follower list stays empty for now, because the riders have not been emitted yet;
      // Riders fills it in.
      components.push_back({{"type", "FollowPathController"},
                            {"pathCreator", {{"points", points}, {"closed", false}, {"controls", "auto"}}},
                            {"endOfPathInstruction", end},
                            {"rotateAlongPath", rotate},
                            {"pathFollowers", json::array()}});
    } else {
      number("turnSpeed", 1);
      // Without "drift" the group gets no such component at all, which is not the same as one with
      // speed 0.
      if (path.contains("drift"))
        components.push_back({{"type", "PathFollowingEnemyGroup"}, {"flightSpeed", number("drift", 0)}});
      json nodes = json::array();
      for (size_t i = 0; i < points.size(); ++i)
        nodes.push_back({{"name", "Node " + std::to_string(i)},
                         {"position", Vec3(points[i][0].get<double>(), points[i][1].get<double>())},
                         {"components", json::array({{{"type", "PathNode"}}})}});
      // Riders refer to this object as "Path#Path" below their group, so both its name and its
      // component type have to stay in step with EmitSpawn.
      children.push_back(
          {{"name", "Path"}, {"components", json::array({{{"type", "Path"}}})}, {"children", nodes}});
    }
  }

  // The Bezier controller's followers: the group's riders in order, the first one furthest along.
  void Riders(const json& path, const std::string& selfPath, const json& children, json& components) {
    if (!path.contains("bezier")) return;
    std::vector<std::string> riders;
    for (const json& c : children)
      if (auto n = c.find("name"); n != c.end() && n->is_string()) riders.push_back(n->get<std::string>());
    const double spacing = NumberOr(path, "spacing", 0.0), speed = NumberOr(path, "speed", 1.0);
    json followers = json::array();
    for (size_t i = 0; i < riders.size(); ++i)
      followers.push_back(
          {{"transformToFollowPath", "Waves/" + wave_ + "/" + selfPath + "/" + riders[i]},
           {"initialDistanceOffset", Tidy(std::round(spacing * double(riders.size() - 1 - i) * 100) / 100)},
           {"speed", speed}});
    for (json& c : components) {
      if (c.is_object() && c.contains("type") && c["type"] == "FollowPathController") {
        c["pathFollowers"] = std::move(followers);
        break;
      }
    }
  }

  engine::AssetDatabase& assets_;
  const LevelFormat& format_;
  // Begins each message, so that the reader can tell which level file it is about.
  std::string label_;
  std::string wave_, spawn_;
  // Keyed by the name of the copy, not by the id in the file: "a-1" and "a-2", not "a".
  std::map<std::string, LocalName, std::less<>> names_;
};

}  // namespace

bool LevelExpander::IsLayoutKey(std::string_view key) {
  for (const char* k : kLayoutKeys)
    if (key == k) return true;
  return false;
}

// Splits the record's own values from the layout keys and loads them into out: of "duration" and
// "title" only "duration" reaches the loader. New messages are added behind those already in
// errors, and the result tells whether this call added some.
bool LevelExpander::ReadRecord(const json& doc, const std::string& label, LevelSettings& out,
                               std::vector<std::string>& errors) {
  if (!doc.is_object()) {
    errors.push_back(label +
                     ": a level file is an object with \"duration\", the record's values and \"waves\"");
    return false;
  }
  json record = json::object();
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!IsLayoutKey(it.key())) record[it.key()] = it.value();
  // Counted here so that errors left by earlier steps do not make this one fail.
  const size_t before = errors.size();
  if (!record.contains("duration"))
    errors.push_back(
        label + ": duration: missing (the seconds the level lasts before it is won by survival, 5..200)");
  engine::LoadContext ctx(label, nullptr, nullptr);
  engine::FieldTraits<LevelSettings>::Load(out, record, ctx);
  errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
  return errors.size() == before;
}

// Reads names and times without complaint, for callers that report mistakes themselves or need no
// report. A document that is no object or has no list of waves gives an empty result.
std::vector<LevelExpander::WaveMark> LevelExpander::Waves(const json& doc) {
  std::vector<WaveMark> marks;
  auto waves = doc.is_object() ? doc.find("waves") : doc.end();
  if (!doc.is_object() || waves == doc.end() || !waves->is_array()) return marks;
  for (const json& w : *waves) {
    // Even an entry that cannot be read gets a mark, so marks[i] belongs to waves[i]. Expand
    // indexes both lists together and depends on this.
    WaveMark m;
    if (w.is_object()) {
      if (auto n = w.find("name"); n != w.end() && n->is_string()) m.name = n->get<std::string>();
      if (auto a = w.find("at"); a != w.end() && a->is_number_integer())
        m.at = static_cast<int>(a->get<int64_t>());
    }
    marks.push_back(std::move(m));
  }
  return marks;
}

// Checks the autopilot's moves against the level's wave names. A level without a plan is valid,
// and a bad move does not stop the check of those after it.
bool LevelExpander::CheckPlan(const json& doc, const std::string& label, std::vector<std::string>& errors) {
  auto plan = doc.is_object() ? doc.find("autopilot") : doc.end();
  if (!doc.is_object() || plan == doc.end()) return true;
  const size_t before = errors.size();
  if (!plan->is_array()) {
    errors.push_back(label +
                     ": autopilot: expected a list of moves {\"wave\": ..., \"at\": ..., \"x\": ...}");
    return false;
  }
  std::set<std::string> waves;
  for (const WaveMark& w : Waves(doc)) waves.insert(w.name);
  for (size_t i = 0; i < plan->size(); ++i) {
    const json& m = (*plan)[i];
    const std::string where = label + ": autopilot[" + std::to_string(i) + "]";
    if (!m.is_object()) {
      errors.push_back(where + ": expected a move {\"wave\": ..., \"at\": ..., \"x\": ...}");
      continue;
    }
    for (auto it = m.begin(); it != m.end(); ++it)
      if (it.key() != "wave" && it.key() != "at" && it.key() != "x")
        errors.push_back(where + ": " + it.key() + ": unknown key (a move has \"wave\", \"at\" and \"x\")");
    auto wave = m.find("wave");
    // Names are compared exactly, and the move's time counts from the start of that wave, not of
    // the level.
    if (wave == m.end() || !wave->is_string() || !waves.count(wave->get<std::string>()))
      errors.push_back(where + ".wave: " +
                       (wave != m.end() && wave->is_string()
                            ? "no wave " + Quote(wave->get<std::string>()) + " in the level"
                            : std::string("expected the name of one of the level's waves")));
    auto at = m.find("at");
    if (at == m.end() || !at->is_number() || at->get<double>() < 0)
      errors.push_back(where + ".at: expected seconds after the wave starts (0 or more)");
    auto x = m.find("x");
    if (x == m.end() || !(x->is_number() || *x == "left" || *x == "right"))
      errors.push_back(where + ".x: expected a number or \"left\" / \"right\"");
  }
  return errors.size() == before;
}

// Builds the scene, or returns false and leaves scene untouched. With a bookmark, the waves before
// it are checked but left out, and the later ones start earlier by the bookmarked wave's time.
bool LevelExpander::Expand(const json& doc, const std::string& level, const std::string& label,
                           const LevelBookmark* bookmark, json& scene, std::vector<std::string>& errors) {
  const size_t firstWave = bookmark ? bookmark->waveIndex : 0;
  const size_t before = errors.size();
  LevelSettings record;
  // Errors in the record do not stop the expansion, so the waves' mistakes are listed in the same
  // run. Only a document that is no object ends it here, because the lookups below need one.
  if (!ReadRecord(doc, label, record, errors) && !doc.is_object()) return false;
  Expansion x(assets_, format_, label);

  json roots = json::array();
  roots.push_back({{"name", "SceneRequirer"},
                   {"components", json::array({{{"type", "SceneRequirer"}, {"scenePath", "Game"}}})}});
  roots.push_back({{"name", "LevelDebugger"},
                   {"components", json::array({{{"type", "LevelDebugger"}, {"levelSettings", level}}})}});

  json waveObjects = json::array(), entries = json::array(), kept = json::array(), skipped = json::array();
  auto waves = doc.find("waves");
  if (waves == doc.end()) {
    x.Error("waves", "missing (the level's waves in time order)");
  } else if (!waves->is_array()) {
    x.Error("waves", "expected a list of waves");
  } else {
    if (bookmark && firstWave >= waves->size())
      x.Error("waves", "the bookmark names a wave the level does not have");
    const std::vector<WaveMark> marks = Waves(doc);
    // The time taken off comes from the file's own "at" of the bookmarked wave, not from the
    // bookmark's cutSeconds. A bookmark past the last wave cuts nothing and has been reported
    // above.
    const int cut = bookmark && firstWave < marks.size() ? marks[firstWave].at : 0;
    std::set<std::string> names;
    int previous = 0;
    for (size_t i = 0; i < waves->size(); ++i) {
      const json& w = (*waves)[i];
      const std::string where = "waves[" + std::to_string(i) + "]";
      if (!w.is_object()) {
        x.Error(where, "expected a wave {\"at\": seconds, \"name\": \"...\", \"spawns\": [...]}");
        continue;
      }
      std::string name = marks[i].name;
      if (!w.contains("name")) {
        x.Error(where + ".name", "missing (every wave has a name)");
        // An emptied name marks the wave as one that cannot be expanded, since its references are
        // built from the name. A repeated name is kept, so that wave's spawns are still checked.
        name.clear();
      } else if (!ValidWaveName(name)) {
        x.Error(where + ".name", "expected a name without '/', '#' or '@' (at most 64 characters)");
        name.clear();
      } else if (!names.insert(name).second) {
        x.Error(where + ".name",
                Quote(name) + " is used by an earlier wave (wave names are unique in a level)");
      }
      for (auto it = w.begin(); it != w.end(); ++it)
        if (it.key() != "at" && it.key() != "name" && it.key() != "spawns")
          x.Error((name.empty() ? where : "wave " + Quote(name)) + ": " + it.key(),
                  "unknown wave key (a wave has \"at\", \"name\" and \"spawns\")");
      const std::string wname = name.empty() ? where : name;
      auto at = w.find("at");
      if (at == w.end() || !at->is_number_integer() || at->get<int64_t>() < 0 || at->get<int64_t>() > 80) {
        // Written to the list directly, as wave_ is set only while Wave runs and Error could not
        // name the wave here.
        x.errors.push_back(label + ": wave " + Quote(wname) + ": at: " +
                           (at == w.end() ? std::string("missing") : "expected whole seconds 0..80") +
                           " (when the wave starts, counted from the level's start)");
      } else {
        const int t = marks[i].at;
        if (t < previous)
          x.errors.push_back(label + ": wave " + Quote(wname) + ": at: " + std::to_string(t) +
                             " s comes before the previous wave's " + std::to_string(previous) +
                             " s (waves are listed in time order)");
        // A wave exactly at the level's duration is accepted; one second later is an error.
        if (t > record.duration)
          x.errors.push_back(label + ": wave " + Quote(wname) + ": at: " + std::to_string(t) +
                             " s is after the level's end (duration " + std::to_string(record.duration) +
                             " s): it would never start");
        // The highest time so far is kept: for waves at 10, 5 and 8 both the 5 and the 8 are
        // reported against 10.
        previous = std::max(previous, t);
      }
      if (name.empty()) continue;
      // Expanded before the bookmark is looked at, so a mistake in a skipped wave is reported as
      // well.
      json children = x.Wave(w, name);
      if (i < firstWave) {
        skipped.push_back(name);
        continue;
      }
      kept.push_back(name);
      // Off until the timeline switches it on, so that what a spawn does when it first wakes (an
      // EnemyEnabler holding its enemy back, a meteor shower's one log line) happens when its wave
      // starts, not at load.
      json wave = {{"name", name}, {"active", false}};
      if (!children.empty()) wave["children"] = std::move(children);
      waveObjects.push_back(std::move(wave));
      // With the bookmark on a wave at 20 s, that wave gets a delay of 0 and one at 35 s a delay
      // of 15. The lower limit keeps a wave listed out of time order from getting a negative
      // delay.
      entries.push_back({{"waveObject", "Waves/" + name}, {"delay", std::max(0, marks[i].at - cut)}});
    }
    // Records which waves were kept and skipped and how much time was cut, next to the WaveEnabler
    // that holds the start delays.
    json timeline = {{"type", "LevelTimeline"},
                     {"level", level},
                     {"waves", kept},
                     {"skippedWaves", skipped},
                     {"cutSeconds", cut}};
    roots.push_back(
        {{"name", "Waves"},
         {"components", json::array({{{"type", "WaveEnabler"}, {"wavesToEnable", entries}}, timeline})},
         {"children", waveObjects}});
  }

  // Either text brings in the title card; a subtitleColor alone does not.
  if (doc.contains("title") || doc.contains("subtitle")) {
    json overrides = json::object();
    auto text = [&](const char* key, const char* path) {
      if (auto t = doc.find(key); t != doc.end()) {
        if (!t->is_string())
          x.Error(key, "expected a text");
        else
          overrides[std::string("LevelCanvas/TitleCard/") + path + "#Text"]["text"] = *t;
      }
    };
    text("title", "Title");
    text("subtitle", "Subtitle");
    if (auto c = doc.find("subtitleColor"); c != doc.end())
      overrides["LevelCanvas/TitleCard/Subtitle#Text"]["color"] = *c;
    roots.push_back({{"prefab", kTitlePrefab}, {"name", "LevelCanvas"}, {"overrides", overrides}});
  }
  if (auto b = doc.find("backdrop"); b != doc.end()) {
    if (!b->is_array())
      x.Error("backdrop", "expected a list of scene objects");
    else
      roots.push_back({{"name", "LevelBackdrop"}, {"children", *b}});
  }
  if (auto o = doc.find("objects"); o != doc.end()) {
    if (!o->is_array())
      x.Error("objects", "expected a list of scene objects");
    else
      for (const json& obj : *o) roots.push_back(obj);
  }
  errors.insert(errors.end(), x.errors.begin(), x.errors.end());
  // Compares with the count at entry, so errors the caller already had do not block the scene,
  // while those of the record do.
  if (errors.size() != before) return false;
  scene = {{"objects", std::move(roots)}};
  return true;
}

}  // namespace game
