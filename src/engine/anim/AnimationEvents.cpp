/*
 * Maps animation event names to methods of component types and calls them on an object. Add puts
 * entries in one shared table that already holds "AnimationEnded"; Fire walks the object's
 * components and tries the entries with the wanted name on each. An invoker returns whether the
 * component was of its type, and that answer drives the search.
 */
#include "engine/anim/AnimationEvents.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/AnimationEndedNotifier.h"

namespace engine {

namespace {

struct Entry {
  std::string name;
  std::type_index type;
  std::function<bool(Component&)> invoke;
};

std::vector<Entry>& Table() {
  // Built on first use, so Add works even when called during static initialisation.
  static std::vector<Entry> table = [] {
    std::vector<Entry> t;
    t.push_back({"AnimationEnded", typeid(AnimationEndedNotifier), [](Component& c) {
                   if (auto* n = dynamic_cast<AnimationEndedNotifier*>(&c)) {
                     n->AnimationEnded();
                     return true;
                   }
                   return false;
                 }});
    return t;
  }();
  return table;
}

}  // namespace

void AnimationEvents::Add(std::string name, std::type_index type, Invoker invoker) {
  // The first invoker for a name and type stays; a repeated registration is ignored.
  for (const Entry& e : Table())
    if (e.name == name && e.type == type) return;
  Table().push_back({std::move(name), type, std::move(invoker)});
}

bool AnimationEvents::IsRegistered(std::string_view name) {
  for (const Entry& e : Table())
    if (e.name == name) return true;
  return false;
}

int AnimationEvents::Fire(GameObject& object, std::string_view name) {
  Ref<GameObject> keep(&object);
  int calls = 0;
  const auto& comps = object.Components();
  // Index loops: a method may add components, deactivate or destroy the object.
  for (size_t i = 0; i < comps.size() && keep.Get(); ++i) {
    Component* c = comps[i].get();
    // Asked just before each call, so a component disabled by an earlier method is skipped.
    if (!c->IsActiveAndEnabled()) continue;
    for (const Entry& e : Table()) {
      if (e.name != name) continue;
      bool called = false;
      try {
        called = e.invoke(*c);
      } catch (const std::exception& ex) {
        // A method that threw still counts as called: the error is logged and the remaining
        // components get their turn.
        called = true;
        Log::Error("Animation event {} on {} failed: {}", name, object.Path(), ex.what());
      }
      if (called) {
        calls++;
        break;
      }
    }
  }
  return calls;
}

}  // namespace engine
