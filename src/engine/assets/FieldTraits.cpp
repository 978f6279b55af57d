/*
 * Turns JSON values into C++ field values and reports what does not fit through the LoadContext.
 * LoadFields matches the members of a JSON object to described fields and calls each field's load
 * function, which leads to a FieldTraits loader and, for nested records, back to LoadFields.
 * Loaders that call helpers able to report errors compare ErrorCount before and after to learn
 * whether something failed. References are only parsed here; their targets are assigned later, and
 * the ReportWrongComponent group covers targets that do not fit.
 */
#include "engine/assets/FieldTraits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

using json = nlohmann::json;

namespace {

// Works on its own copy of the text, so "-Infinity" becomes "infinity" and matches. Such strings
// are refused either way; recognising them only gives a clearer message than "expected a number".
// The unsigned char parameter matters because tolower is undefined for negative values other than
// EOF.
bool IsNonFiniteWord(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.erase(0, 1);
  return s == "nan" || s == "inf" || s == "infinity";
}

// Reads a finite number; false after reporting why not.
bool ReadFinite(const json& value, LoadContext& ctx, double& out) {
  if (value.is_number()) {
    out = value.get<double>();
    if (!std::isfinite(out)) {
      ctx.Error("non-finite number {} is not allowed", out);
      return false;
    }
    return true;
  }
  if (value.is_string() && IsNonFiniteWord(value.get_ref<const std::string&>())) {
    ctx.Error("non-finite number {} is not allowed; expected a finite number",
              LoadContext::Quote(value.get_ref<const std::string&>()));
    return false;
  }
  ctx.Error("expected a number, got {}", value.type_name());
  return false;
}

// Reads an array of minCount to maxCount numbers, all or nothing: `out` is written only if no
// element reported an error. maxCount must not exceed 4, the size of tmp. Entries of `out` beyond
// the array's length are left alone, so callers put their defaults there first.
void LoadFloats(const json& value, LoadContext& ctx, float* out, size_t minCount, size_t maxCount,
                const char* shape) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
    if (value.is_array()) ctx.Error("expected {}, got an array of {}", shape, value.size());
    else ctx.Error("expected {}, got {}", shape, value.type_name());
    return;
  }
  float tmp[4] = {};
  size_t before = ctx.ErrorCount();
  for (size_t i = 0; i < value.size(); ++i) {
    // Adds the index to the error's place; the loop goes on after a bad element, so one pass
    // reports them all.
    LoadContext::FieldScope scope(ctx, i);
    FieldTraits<float>::Load(tmp[i], value[i], ctx);
  }
  if (ctx.ErrorCount() != before) return;
  for (size_t i = 0; i < value.size(); ++i) out[i] = tmp[i];
}

}  // namespace

namespace detail {

// Only logs and answers; leaving the second description out is up to the caller.
bool CheckNewField(const std::vector<FieldInfo>& fields, const std::string& name) {
  for (const FieldInfo& f : fields) {
    if (f.name == name) {
      Log::Error("The field \"{}\" is described twice; the second description is ignored", name);
      return false;
    }
  }
  return true;
}

size_t ErrorCountOf(const LoadContext& ctx) { return ctx.ErrorCount(); }

void ReportOutOfRange(LoadContext& ctx, double value, double min, double max) {
  ctx.Error("value {} is out of range {}..{}", value, min, max);
}

// Walks the JSON members rather than the fields, so a field with no key keeps its current value
// and a key with no field can be reported. An error in one member does not stop the others from
// loading.
void LoadFields(void* object, const std::vector<FieldInfo>& fields, const json& value, LoadContext& ctx,
                std::initializer_list<std::string_view> reserved) {
  if (!value.is_object()) {
    ctx.Error("expected an object of fields, got {}", value.type_name());
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    // Skipped before the lookup, so a field with a reserved name would never be loaded;
    // AppendField refuses "type" and "enabled" for that reason.
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    const FieldInfo* field = nullptr;
    for (const FieldInfo& f : fields) {
      if (f.name == key) {
        field = &f;
        break;
      }
    }
    // Opened before the lookup result is tested, so the unknown-field error carries the key too.
    LoadContext::FieldScope scope(ctx, EscapeForLog(key));
    if (!field) {
      ReportUnknownField(ctx, fields);
      continue;
    }
    field->load(object, it.value(), ctx);
  }
}

void ReportUnknownField(LoadContext& ctx, const std::vector<FieldInfo>& fields) {
  std::string known;
  for (const FieldInfo& f : fields) known += (known.empty() ? "" : ", ") + f.name;
  ctx.Error("unknown field ({})", known.empty() ? std::string("this type has no fields") : "known: " + known);
}

// Accepts an exact, case-sensitive name or an integer below count. With three names, "2" as a
// string is an unknown value, the number 2 gives index 2, and 3 is reported as out of range 0..2.
// A number written as 1.0 is a float in JSON and is refused.
bool LoadEnumIndex(const json& value, const std::string_view* names, size_t count, LoadContext& ctx, size_t& index) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i) {
      if (names[i] == s) {
        index = i;
        return true;
      }
    }
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
    ctx.Error("unknown value {} (expected one of {})", LoadContext::Quote(s), list);
    return false;
  }
  if (value.is_number_integer()) {
    // Tested before any unsigned read, because -1 read as uint64_t would be reported as
    // 18446744073709551615.
    const bool negative = value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() < 0;
    if (negative || value.get<uint64_t>() >= count) {
      if (negative) ctx.Error("value {} is out of range 0..{}", value.get<int64_t>(), count - 1);
      else ctx.Error("value {} is out of range 0..{}", value.get<uint64_t>(), count - 1);
      return false;
    }
    index = static_cast<size_t>(value.get<uint64_t>());
    return true;
  }
  ctx.Error("expected a value name or its number, got {}", value.type_name());
  return false;
}

// A false result means either no reference or a malformed one; only the second adds an error. The
// caller needs no distinction, because FieldTraits<Ref<T>>::Load has already reset the reference.
bool ReadReference(const json& value, LoadContext& ctx, std::string& text, bool& prefab) {
  prefab = false;
  if (value.is_null()) return false;
  if (value.is_string()) {
    text = value.get<std::string>();
    return !text.empty();
  }
  if (value.is_object()) {
    auto it = value.find("prefab");
    // The size test refuses extra keys, so {"prefab": "A/B", "x": 1} is an error rather than a
    // reference with "x" ignored.
    if (value.size() == 1 && it != value.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
      text = it->get<std::string>();
      prefab = true;
      return true;
    }
    ctx.Error("a prefab reference is {\"prefab\": \"Folder/Name\"} and nothing else");
    return false;
  }
  ctx.Error("expected a reference (\"Path/In/File\", \"Path#Type\", {{\"prefab\": ...}} or null), got {}",
            value.type_name());
  return false;
}

// Called from FieldTraits<Ref<T>>::Assign when a deferred target is known. Assign sets nothing in
// this case, so the reference stays empty as Load left it.
void ReportWrongComponent(LoadContext& ctx, const LoadContext::Target& t, const std::type_info& wanted) {
  ctx.Error("{} is a {}, expected a {}", t.text, t.typeName, ctx.TypeLabel(wanted));
}

void ReportMissingComponent(LoadContext& ctx, const LoadContext::Target& t, const std::type_info& wanted) {
  ctx.Error("{} has no {}", t.text, ctx.TypeLabel(wanted));
}

void ReportObjectOnly(LoadContext& ctx, const LoadContext::Target& t) {
  ctx.Error("{} names a {} component; a GameObject reference names an object only", t.text, t.typeName);
}

bool CheckArray(const json& value, size_t size, LoadContext& ctx) {
  if (!value.is_array()) {
    ctx.Error("expected an array, got {}", value.type_name());
    return false;
  }
  // A size of -1 cast to size_t means any length, which is what std::vector fields pass;
  // std::array fields pass N.
  if (size != static_cast<size_t>(-1) && value.size() != size) {
    ctx.Error("expected an array of {}, got {} elements", size, value.size());
    return false;
  }
  return true;
}

}  // namespace detail

void FieldTraits<bool>::Load(bool& dst, const json& value, LoadContext& ctx) {
  if (value.is_boolean()) dst = value.get<bool>();
  else ctx.Error("expected a boolean, got {}", value.type_name());
}

void FieldTraits<int>::Load(int& dst, const json& value, LoadContext& ctx) {
  // Must come before the is_number_integer branch, which is also true for unsigned values.
  // 3000000000 is compared here as uint64_t with 2147483647 and reported instead of wrapping to a
  // negative int.
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) ctx.Error("value {} does not fit an int", v);
    else dst = static_cast<int>(v);
    return;
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      ctx.Error("value {} does not fit an int", v);
    else dst = static_cast<int>(v);
    return;
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Whole numbers written as floats are accepted: 3.0 loads as 3, while 3.5 is an error. The
    // range is tested before the cast, since converting an out-of-range double to int is
    // undefined.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
      dst = static_cast<int>(d);
    } else {
      ctx.Error("expected an integer, got {}", d);
    }
    return;
  }
  ctx.Error("expected an integer, got {}", value.type_name());
}

void FieldTraits<float>::Load(float& dst, const json& value, LoadContext& ctx) {
  double d = 0;
  if (!ReadFinite(value, ctx, d)) return;
  const float f = static_cast<float>(d);
  // A second check is needed after narrowing: 1e39 is a finite double but lies above the largest
  // float, about 3.4e38.
  if (!std::isfinite(f)) {
    ctx.Error("number {} is too large for a float (non-finite values are not allowed)", d);
    return;
  }
  dst = f;
}

void FieldTraits<double>::Load(double& dst, const json& value, LoadContext& ctx) {
  double d = 0;
  if (ReadFinite(value, ctx, d)) dst = d;
}

void FieldTraits<std::string>::Load(std::string& dst, const json& value, LoadContext& ctx) {
  if (value.is_string()) dst = value.get<std::string>();
  else ctx.Error("expected a string, got {}", value.type_name());
}

void FieldTraits<Vec2>::Load(Vec2& dst, const json& value, LoadContext& ctx) {
  // Starts from the current value, so when LoadFloats refuses the input the assignment below
  // writes the same numbers back.
  float v[4] = {dst.x, dst.y};
  LoadFloats(value, ctx, v, 2, 2, "[x, y]");
  dst = {v[0], v[1]};
}

void FieldTraits<Vec3>::Load(Vec3& dst, const json& value, LoadContext& ctx) {
  // z starts at 0 so that [1, 2] gives (1, 2, 0) instead of keeping the old z. A failed load would
  // then also leave that 0 in v, hence the error count test before dst is assigned.
  float v[4] = {dst.x, dst.y, 0};
  if (value.is_array() && value.size() == 3) v[2] = dst.z;
  size_t before = ctx.ErrorCount();
  LoadFloats(value, ctx, v, 2, 3, "[x, y, z] or [x, y]");
  if (ctx.ErrorCount() == before) dst = {v[0], v[1], v[2]};
}

void FieldTraits<Color>::Load(Color& dst, const json& value, LoadContext& ctx) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    Color c;
    // FromHex takes a C string and would see only the part before an embedded NUL, so such text is
    // refused first. Parsing into `c` keeps dst unchanged on failure.
    if (s.find('\0') == std::string::npos && Color::FromHex(s.c_str(), c)) dst = c;
    else ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got {}", LoadContext::Quote(s));
    return;
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    ctx.Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a], got {}", value.type_name());
    return;
  }
  // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour.
  float v[4] = {0, 0, 0, 1};
  size_t before = ctx.ErrorCount();
  LoadFloats(value, ctx, v, 3, 4, "[r, g, b] or [r, g, b, a]");
  if (ctx.ErrorCount() != before) return;
  // The range test covers only channels present in the array and stops at the first bad one,
  // leaving dst unchanged.
  for (size_t i = 0; i < value.size(); ++i) {
    if (v[i] < 0 || v[i] > 1) {
      LoadContext::FieldScope scope(ctx, i);
      ctx.Error("colour channel {} is outside 0..1", v[i]);
      return;
    }
  }
  dst = {v[0], v[1], v[2], v[3]};
}

void FieldTraits<Rect>::Load(Rect& dst, const json& value, LoadContext& ctx) {
  float v[4] = {dst.x, dst.y, dst.width, dst.height};
  LoadFloats(value, ctx, v, 4, 4, "[x, y, width, height]");
  dst = {v[0], v[1], v[2], v[3]};
}

void FieldTraits<AnimationCurve>::Load(AnimationCurve& dst, const json& value, LoadContext& ctx) {
  std::string error;
  if (!AnimationCurve::FromJson(value, dst, error)) ctx.Error(std::string_view(error));
}

}  // namespace engine
