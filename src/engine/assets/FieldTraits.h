#pragma once
// How each supported field type is read from JSON and copied by Instantiate. Modules add their own
// types (asset handles) by specialising FieldTraits<M> with
//   static void Load(M&, const nlohmann::json&, engine::LoadContext&);
//   static void Copy(M& dst, const M& src, engine::CloneContext&);
// Load reports problems through ctx.Error and leaves the value as it was; it never throws. Load
// reads into `dst` in place: a reference inside it is resolved later through its address.
//
// JSON forms:
//   bool true/false · int an integral number · float/double a finite number
//   std::string a string · Vec2 [x, y] · Vec3 [x, y, z] or [x, y] (z = 0)
//   Color "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with channels 0..1 · Rect [x, y, w, h]
//   enum the value's name (EnumNames<E>) or its integer · AnimationCurve its FromJson forms
//   std::vector<M> an array · std::array<M, N> an array of exactly N
//   a record with Describe an object of its fields (missing fields keep their defaults)
//   Ref<GameObject | Transform | C> "Path/In/File", "Path#Type", {"prefab": "Folder/Name"}, null or ""
#include <nlohmann/json.hpp>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/CloneContext.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class>
inline constexpr bool kUnsupportedFieldType = false;

template <class M>
struct FieldTraits {
  static_assert(kUnsupportedFieldType<M>,
                "this member type cannot be described; specialise engine::FieldTraits<M> for it");
};

namespace detail {
// Reads every member of the JSON object `value` into the described fields of `object`; keys in
// `reserved` are skipped (a component's "type" and "enabled"), unknown keys are errors.
void LoadFields(void* object, const std::vector<FieldInfo>& fields, const nlohmann::json& value,
                LoadContext& ctx, std::initializer_list<std::string_view> reserved = {});
// "unknown field (known: a, b)" at the context's place.
void ReportUnknownField(LoadContext& ctx, const std::vector<FieldInfo>& fields);
// Index of the named or numbered enum value; false after reporting the problem.
bool LoadEnumIndex(const nlohmann::json& value, const std::string_view* names, size_t count, LoadContext& ctx,
                   size_t& index);
// A reference's text; false for none (null or "") and after reporting a malformed one.
bool ReadReference(const nlohmann::json& value, LoadContext& ctx, std::string& text, bool& prefab);
void ReportWrongComponent(LoadContext& ctx, const LoadContext::Target& t, const std::type_info& wanted);
void ReportMissingComponent(LoadContext& ctx, const LoadContext::Target& t, const std::type_info& wanted);
void ReportObjectOnly(LoadContext& ctx, const LoadContext::Target& t);
bool CheckArray(const nlohmann::json& value, size_t size, LoadContext& ctx);
}  // namespace detail

#define NF_SIMPLE_FIELD(Type)                                                   \
  template <>                                                                   \
  struct FieldTraits<Type> {                                                    \
    static void Load(Type& dst, const nlohmann::json& value, LoadContext& ctx); \
    static void Copy(Type& dst, const Type& src, CloneContext&) { dst = src; }  \
  }
NF_SIMPLE_FIELD(bool);
NF_SIMPLE_FIELD(int);
NF_SIMPLE_FIELD(float);
NF_SIMPLE_FIELD(double);
NF_SIMPLE_FIELD(std::string);
NF_SIMPLE_FIELD(Vec2);
NF_SIMPLE_FIELD(Vec3);
NF_SIMPLE_FIELD(Color);
NF_SIMPLE_FIELD(Rect);
NF_SIMPLE_FIELD(AnimationCurve);
#undef NF_SIMPLE_FIELD

template <class E>
  requires std::is_enum_v<E>
struct FieldTraits<E> {
  static_assert(NamedEnum<E>, "an enum field needs a specialisation of engine::EnumNames<E>");
  static void Load(E& dst, const nlohmann::json& value, LoadContext& ctx) {
    size_t index = 0;
    if (detail::LoadEnumIndex(value, EnumNames<E>::names.data(), EnumNames<E>::names.size(), ctx, index))
      dst = static_cast<E>(index);
  }
  static void Copy(E& dst, const E& src, CloneContext&) { dst = src; }
};

template <class M>
struct FieldTraits<std::vector<M>> {
  static void Load(std::vector<M>& dst, const nlohmann::json& value, LoadContext& ctx) {
    if (!detail::CheckArray(value, static_cast<size_t>(-1), ctx)) return;
    // Elements are read in place: deferred references keep their addresses until resolution.
    dst.clear();
    dst.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      LoadContext::FieldScope scope(ctx, i);
      if constexpr (std::is_same_v<M, bool>) {
        bool b = false;
        FieldTraits<bool>::Load(b, value[i], ctx);
        dst[i] = b;
      } else {
        FieldTraits<M>::Load(dst[i], value[i], ctx);
      }
    }
  }
  static void Copy(std::vector<M>& dst, const std::vector<M>& src, CloneContext& ctx) {
    if constexpr (std::is_same_v<M, bool>) {
      dst = src;
    } else {
      dst.clear();
      dst.resize(src.size());
      for (size_t i = 0; i < src.size(); ++i) FieldTraits<M>::Copy(dst[i], src[i], ctx);
    }
  }
};

template <class M, size_t N>
struct FieldTraits<std::array<M, N>> {
  static void Load(std::array<M, N>& dst, const nlohmann::json& value, LoadContext& ctx) {
    if (!detail::CheckArray(value, N, ctx)) return;
    for (size_t i = 0; i < N; ++i) {
      LoadContext::FieldScope scope(ctx, i);
      FieldTraits<M>::Load(dst[i], value[i], ctx);
    }
  }
  static void Copy(std::array<M, N>& dst, const std::array<M, N>& src, CloneContext& ctx) {
    for (size_t i = 0; i < N; ++i) FieldTraits<M>::Copy(dst[i], src[i], ctx);
  }
};

template <class R>
concept DescribedRecord = std::is_class_v<R> && requires(TypeBuilder<R>& b) { R::Describe(b); };

// Nested records (Settings structs): only described fields are read and copied.
template <class R>
  requires(DescribedRecord<R> && !std::is_base_of_v<Component, R>)
struct FieldTraits<R> {
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      TypeBuilder<R> b;
      R::Describe(b);
      return b.Take();
    }();
    return fields;
  }
  static void Load(R& dst, const nlohmann::json& value, LoadContext& ctx) {
    detail::LoadFields(&dst, Fields(), value, ctx);
  }
  static void Copy(R& dst, const R& src, CloneContext& ctx) {
    for (const FieldInfo& f : Fields()) f.copy(&dst, &src, ctx);
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                "Ref fields point at a GameObject or a component type");

  static void Load(Ref<T>& dst, const nlohmann::json& value, LoadContext& ctx) {
    dst.Reset();
    std::string text;
    bool prefab = false;
    if (!detail::ReadReference(value, ctx, text, prefab)) return;
    auto fix = [&dst](const LoadContext::Target& t, LoadContext& c) { Assign(dst, t, c); };
    if (prefab) ctx.DeferPrefab(std::move(text), fix);
    else ctx.DeferPath(std::move(text), fix);
  }

  static void Assign(Ref<T>& dst, const LoadContext::Target& t, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
      if (t.component) {
        detail::ReportObjectOnly(ctx, t);
        return;
      }
      dst = t.object;
    } else {
      if (t.component) {
        if (T* c = dynamic_cast<T*>(t.component)) dst = c;
        else detail::ReportWrongComponent(ctx, t, typeid(T));
      } else if (T* c = t.object->template GetComponent<T>()) {
        dst = c;
      } else {
        detail::ReportMissingComponent(ctx, t, typeid(T));
      }
    }
  }

  // Targets inside the copied tree become their copies; anything else is kept as it is.
  static void Copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) {
    if (T* s = src.Get()) dst = ctx.Remap(s);
    else dst = src;
  }
};

}  // namespace engine
