#pragma once
// One described field of a component or record: its JSON key and how to read it from JSON and copy
// it between two objects of the describing type. `object`, `dst` and `src` point at an object of the
// type whose TypeBuilder made the field (the registry adapts them to components).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace engine {

class LoadContext;
class CloneContext;

struct FieldInfo {
  std::string name;
  std::function<void(void* object, const nlohmann::json& value, LoadContext& ctx)> load;
  std::function<void(void* dst, const void* src, CloneContext& ctx)> copy;
};

}  // namespace engine
