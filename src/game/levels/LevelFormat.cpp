/*
 * Reads the format tables into a LevelFormat whose members already hold usable defaults. Load goes
 * through the JSON once, writing good values straight into the bounds and the link map and
 * appending a message for every problem it meets, so one run reports them all. Only an unreadable
 * file or a root that is not an object stops it early. A false result can therefore leave the
 * tables partly filled.
 */
#include "game/levels/LevelFormat.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"

namespace game {

using json = nlohmann::json;

// The result covers only problems found by this call: messages already in `errors` are kept and do
// not make it fail.
bool LevelFormat::Load(const engine::AssetDatabase& assets, std::vector<std::string>& errors) {
  const std::string label = engine::AssetDatabase::Label(kFile);
  std::error_code ec;
  if (!std::filesystem::exists(assets.Root() / kFile, ec)) return true;
  json doc;
  std::string error;
  if (!assets.ReadJson(kFile, doc, error)) {
    errors.push_back(error);
    return false;
  }
  const size_t before = errors.size();
  auto fail = [&](const std::string& where, const std::string& what) {
    errors.push_back(label + ": " + where + ": " + what);
  };
  if (!doc.is_object()) {
    errors.push_back(label + ": expected an object with \"field\" and \"links\"");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "field" && it.key() != "links")
      fail(it.key(), "unknown key (the file has \"field\" and \"links\")");
  if (auto f = doc.find("field"); f != doc.end()) {
    if (!f->is_object()) {
      fail("field", "expected {\"xMin\": .., \"xMax\": .., \"yMin\": .., \"yMax\": ..}");
    } else {
      // Once "field" is present all four bounds are required; one that is missing or not a number
      // is reported and keeps its earlier value.
      for (auto [key, target] :
           {std::pair{"xMin", &xMin}, {"xMax", &xMax}, {"yMin", &yMin}, {"yMax", &yMax}}) {
        auto v = f->find(key);
        if (v == f->end() || !v->is_number())
          fail(std::string("field.") + key, "expected a number");
        else
          *target = v->get<float>();
      }
      // The check runs on the merged bounds, so a file giving only xMin = 4 is reported for its
      // three missing keys and again here, because 4 is not below the default xMax of 3.6.
      if (xMin >= xMax || yMin >= yMax) fail("field", "the minimum must lie below the maximum");
    }
  }
  if (auto l = doc.find("links"); l != doc.end()) {
    if (!l->is_object()) {
      fail("links", "expected an object of link kinds");
    } else {
      for (auto it = l->begin(); it != l->end(); ++it) {
        const std::string where = "links." + it.key();
        Link link;
        const json& kind = it.value();
        auto set = kind.is_object() ? kind.find("set") : kind.end();
        if (!kind.is_object() || set == kind.end()) {
          fail(where, "expected {\"set\": \"Type.field\" or [\"Type.field\", ...], \"type\": \"Type\"}");
          continue;
        }
        // Splits at the last dot and needs text on both sides of it: "A.b" has its dot at 1 and
        // passes, ".b" fails on dot == 0, and "A." fails because dot + 1 equals the size.
        auto addField = [&](const json& v) {
          const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
          const size_t dot = s ? s->rfind('.') : std::string::npos;
          if (!s || dot == std::string::npos || dot == 0 || dot + 1 == s->size())
            fail(where + ".set", "each entry is \"[Sub/Path#]Type.field\"");
          else
            link.fields.push_back(*s);
        };
        if (set->is_array()) {
          for (const json& v : *set) addField(v);
        } else {
          addField(*set);
        }
        if (auto t = kind.find("type"); t != kind.end()) {
          if (t->is_string())
            link.type = t->get<std::string>();
          else
            fail(where + ".type", "expected a component type name");
        }
        for (auto k = kind.begin(); k != kind.end(); ++k)
          if (k.key() != "set" && k.key() != "type")
            fail(where + "." + k.key(), "unknown key (a link kind has \"set\" and \"type\")");
        // A kind without one valid field is not stored; one with a good and a bad entry is stored
        // with the good one, though Load still returns false.
        if (!link.fields.empty()) links.emplace(it.key(), std::move(link));
      }
    }
  }
  return errors.size() == before;
}

}  // namespace game
