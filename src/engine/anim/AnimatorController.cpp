/*
 * Turns a controller document into layers, states and motions that refer to each other by plain
 * indices. FromJson reads the parameters first, then the states of each layer, and links next and
 * default once all states of that layer are known. It fills a local controller and moves it to the
 * output at the very end, so a reported failure leaves the output as it was and sets a message
 * that says where the fault lies. Clips come from the caller's lookup, which receives their names.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// FromJson rejects duplicate names within a layer, so the first match is the only one; -1 means
// none.
int AnimatorController::Layer::Find(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].first == name) return static_cast<int>(i);
  return -1;
}

// Gives each distinct path one index across all layers and clips of the controller. Animator keeps
// one target per index, and its blending takes equal indices as the same object.
int AnimatorController::PathIndex(const std::string& path) {
  for (size_t i = 0; i < paths_.size(); ++i)
    if (paths_[i] == path) return static_cast<int>(i);
  paths_.push_back(path);
  return static_cast<int>(paths_.size()) - 1;
}

namespace {
// Writes out only on success. A string such as "1" is refused rather than converted.
bool Number(const json& v, float& out) {
  if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
  out = v.get<float>();
  return true;
}
}  // namespace

bool AnimatorController::FromJson(const json& doc, std::string name, const ClipLookup& clips, AnimatorController& out,
                                  std::string& error) {
  AnimatorController c;
  c.name_ = std::move(name);
  if (!doc.is_object()) {
    error = fmt::format("expected an object with \"layers\" or \"states\", got {}", doc.type_name());
    return false;
  }
  // Read before the states, so a blend that names a declared parameter finds it with its start
  // value.
  if (auto p = doc.find("parameters"); p != doc.end()) {
    if (!p->is_object()) {
      error = "parameters: expected an object of names and start values";
      return false;
    }
    for (auto it = p->begin(); it != p->end(); ++it) {
      float v = 0;
      if (!Number(*it, v)) {
        error = fmt::format("parameters.{}: expected a number", it.key());
        return false;
      }
      c.parameters_.emplace_back(it.key(), v);
    }
  }
  // Both document forms are reduced to one list of layers. The pointers refer into doc, so they
  // hold only for the duration of this call.
  std::vector<const json*> layerDocs;
  std::vector<std::string> layerPlaces;
  if (auto l = doc.find("layers"); l != doc.end()) {
    if (!l->is_array() || l->empty()) {
      error = "layers: expected a non-empty array of layers";
      return false;
    }
    for (size_t i = 0; i < l->size(); ++i) {
      layerDocs.push_back(&(*l)[i]);
      layerPlaces.push_back(fmt::format("layers[{}]", i));
    }
  } else if (doc.contains("states")) {
    // The document itself serves as the only layer. Its place is empty, so messages begin with
    // states[0] where the other form has layers[0].states[0].
    layerDocs.push_back(&doc);
    layerPlaces.emplace_back("");
  } else {
    error = "expected \"layers\" (or \"states\" for a single layer)";
    return false;
  }

  for (size_t li = 0; li < layerDocs.size(); ++li) {
    const json& lj = *layerDocs[li];
    const std::string& lat = layerPlaces[li];
    auto place = [&](const std::string& rest) { return lat.empty() ? rest : lat + "." + rest; };
    if (!lj.is_object()) {
      error = lat + ": expected a layer object";
      return false;
    }
    Layer layer;
    layer.name = lj.value("name", li == 0 ? std::string("Base") : fmt::format("Layer {}", li));
    auto states = lj.find("states");
    if (states == lj.end() || !states->is_array() || states->empty()) {
      error = place("states") + ": expected a non-empty array of states";
      return false;
    }
    // Runs parallel to layer.states; an empty string stands for no next state.
    std::vector<std::string> nextNames;
    for (size_t si = 0; si < states->size(); ++si) {
      const json& sj = (*states)[si];
      std::string sat = place(fmt::format("states[{}]", si));
      if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() || sj["name"].get<std::string>().empty()) {
        error = sat + ": a state needs a \"name\"";
        return false;
      }
      State st;
      st.name = sj["name"].get<std::string>();
      // A second state of the same name could not be reached, as Find stops at the first.
      if (layer.Find(st.name) >= 0) {
        error = fmt::format("{}: a second state named \"{}\" in this layer", sat, st.name);
        return false;
      }
      if (auto sp = sj.find("speed"); sp != sj.end() && (!Number(*sp, st.speed) || st.speed < 0)) {
        error = sat + ".speed: expected a number, 0 or more";
        return false;
      }
      std::string next;
      if (auto nx = sj.find("next"); nx != sj.end()) {
        if (!nx->is_string()) {
          error = sat + ".next: expected a state name";
          return false;
        }
        next = nx->get<std::string>();
      }
      nextNames.push_back(next);

      auto addMotion = [&](const json& clipName, float threshold, const std::string& at) {
        if (!clipName.is_string()) {
          error = at + ": expected a clip name";
          return false;
        }
        std::string e;
        const AnimationClip* clip = clips(clipName.get_ref<const std::string&>(), e);
        if (!clip) {
          error = at + ": " + e;
          return false;
        }
        Motion m;
        m.clip = clip;
        m.threshold = threshold;
        // trackPath runs parallel to the clip's tracks, and ApplyPose reads both with the same
        // index.
        for (const AnimationClip::Track& t : clip->Tracks()) m.trackPath.push_back(c.PathIndex(t.path));
        st.motions.push_back(std::move(m));
        return true;
      };
      auto clip = sj.find("clip");
      auto blend = sj.find("blend");
      // The two tests are equal when both keys are present or both are missing.
      if ((clip != sj.end()) == (blend != sj.end())) {
        error = sat + ": a state has either \"clip\" or \"blend\"";
        return false;
      }
      if (clip != sj.end()) {
        if (!addMotion(*clip, 0, sat + ".clip")) return false;
      } else {
        const json& bj = *blend;
        if (!bj.is_object() || !bj.contains("parameter") || !bj["parameter"].is_string()) {
          error = sat + ".blend: expected {\"parameter\": \"Name\", \"motions\": [...]}";
          return false;
        }
        std::string param = bj["parameter"].get<std::string>();
        st.blendParameter = c.FindParameter(param);
        if (st.blendParameter < 0) {
          // An undeclared blend parameter is created with the value 0; later blends that name it
          // share its index.
          c.parameters_.emplace_back(param, 0.0f);
          st.blendParameter = static_cast<int>(c.parameters_.size()) - 1;
        }
        auto motions = bj.find("motions");
        if (motions == bj.end() || !motions->is_array() || motions->size() < 2) {
          error = sat + ".blend.motions: expected at least two {\"clip\": ..., \"threshold\": ...}";
          return false;
        }
        for (size_t mi = 0; mi < motions->size(); ++mi) {
          const json& mj = (*motions)[mi];
          std::string mat = fmt::format("{}.blend.motions[{}]", sat, mi);
          float threshold = 0;
          if (!mj.is_object() || !mj.contains("clip") || !mj.contains("threshold") || !Number(mj["threshold"], threshold)) {
            error = mat + ": expected {\"clip\": \"Name\", \"threshold\": number}";
            return false;
          }
          if (!addMotion(mj["clip"], threshold, mat + ".clip")) return false;
        }
        // Motions may be listed in any order, but Duration needs them ascending: thresholds 2, 0,
        // 1 become 0, 1, 2.
        std::stable_sort(st.motions.begin(), st.motions.end(),
                         [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
        // After the sort equal thresholds are neighbours, so comparing pairs finds them. Two such
        // motions would have no range to blend over.
        for (size_t mi = 1; mi < st.motions.size(); ++mi) {
          if (st.motions[mi].threshold == st.motions[mi - 1].threshold) {
            error = sat + ".blend.motions: two motions share the threshold " + fmt::format("{}", st.motions[mi].threshold);
            return false;
          }
        }
      }
      layer.states.push_back(std::move(st));
    }
    // Done after all states are read, so next can name a later state or the state itself.
    for (size_t si = 0; si < layer.states.size(); ++si) {
      if (nextNames[si].empty()) continue;
      layer.states[si].next = layer.Find(nextNames[si]);
      if (layer.states[si].next < 0) {
        error = fmt::format("{}.next: no state named \"{}\" in this layer", place(fmt::format("states[{}]", si)), nextNames[si]);
        return false;
      }
    }
    if (auto d = lj.find("default"); d != lj.end()) {
      // The assignment inside the test stores the index, and Find's -1 for an unknown name makes
      // it fail. Without a default key the layer keeps its initial defaultState.
      if (!d->is_string() || (layer.defaultState = layer.Find(d->get<std::string>())) < 0) {
        error = place("default") + ": expected the name of one of the layer's states";
        return false;
      }
    }
    c.layers_.push_back(std::move(layer));
  }
  out = std::move(c);
  return true;
}

}  // namespace engine
