#pragma once
// Collects the described fields of a component or record type R. A type's static Describe function
// lists its fields once; the registry (components) or FieldTraits (records) keeps the result.
//
//   static void Describe(engine::TypeBuilder<Gun>& t) {
//     t.Field("bullet", &Gun::bullet).Field("fireRate", &Gun::fireRate, 0.1f, 20.0f);
//   }
//
// A numeric field may carry an inclusive range; a value outside it is a load error and the field
// keeps its default.
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldInfo.h"

namespace engine {

template <class M>
struct FieldTraits;
class LoadContext;
class CloneContext;

namespace detail {
// False (and an error in the log naming the type's field) when `name` is taken already.
bool CheckNewField(const std::vector<FieldInfo>& fields, const std::string& name);
void ReportOutOfRange(LoadContext& ctx, double value, double min, double max);
size_t ErrorCountOf(const LoadContext& ctx);
}  // namespace detail

template <class R>
class TypeBuilder {
public:
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, R>, "the member must belong to the described type or a base of it");
    if (!detail::CheckNewField(fields_, name)) return *this;
    fields_.push_back(FieldInfo{
        std::move(name),
        [member](void* o, const nlohmann::json& j, LoadContext& ctx) {
          FieldTraits<M>::Load(static_cast<R*>(o)->*member, j, ctx);
        },
        [member](void* d, const void* s, CloneContext& ctx) {
          FieldTraits<M>::Copy(static_cast<R*>(d)->*member, static_cast<const R*>(s)->*member, ctx);
        }});
    return *this;
  }

  template <class M, class C, class N>
  TypeBuilder& Field(std::string name, M C::*member, N min, N max) {
    static_assert(std::is_base_of_v<C, R>, "the member must belong to the described type or a base of it");
    static_assert(std::is_arithmetic_v<M> && std::is_arithmetic_v<N>, "ranges are for numeric fields");
    if (!detail::CheckNewField(fields_, name)) return *this;
    const double lo = static_cast<double>(min), hi = static_cast<double>(max);
    fields_.push_back(FieldInfo{
        std::move(name),
        [member, lo, hi](void* o, const nlohmann::json& j, LoadContext& ctx) {
          M value = static_cast<R*>(o)->*member;
          const size_t before = detail::ErrorCountOf(ctx);
          FieldTraits<M>::Load(value, j, ctx);
          if (detail::ErrorCountOf(ctx) != before) return;
          const double v = static_cast<double>(value);
          if (v < lo || v > hi) {
            detail::ReportOutOfRange(ctx, v, lo, hi);
            return;
          }
          static_cast<R*>(o)->*member = value;
        },
        [member](void* d, const void* s, CloneContext& ctx) {
          FieldTraits<M>::Copy(static_cast<R*>(d)->*member, static_cast<const R*>(s)->*member, ctx);
        }});
    return *this;
  }

  const std::vector<FieldInfo>& Fields() const { return fields_; }
  std::vector<FieldInfo> Take() { return std::move(fields_); }

private:
  std::vector<FieldInfo> fields_;
};

}  // namespace engine
