#pragma once
// Lets components keep an engine::BezierPath as a described field. The JSON form is the path's own:
//   {"points": [[x, y], ...], "closed": false, "controls": "auto" | [[x, y], ...]}
// A malformed path is a load error naming the field, and the field keeps its previous value.
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/paths/BezierPath.h"

namespace engine {

template <>
struct FieldTraits<BezierPath> {
  static void Load(BezierPath& dst, const nlohmann::json& value, LoadContext& ctx) {
    std::string error;
    BezierPath path;
    if (!BezierPath::FromJson(value, path, error)) {
      ctx.Error(std::string_view(error));
      return;
    }
    dst = std::move(path);
  }
  static void Copy(BezierPath& dst, const BezierPath& src, CloneContext&) { dst = src; }
};

}  // namespace engine
