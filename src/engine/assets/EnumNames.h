#pragma once
// Names of an enum's values for scene files and messages. An enum used as a described field
// specialises EnumNames with its names in value order 0..N-1:
//
//   template <> struct engine::EnumNames<game::UIState> {
//     static constexpr std::array<std::string_view, 3> names{"Map", "Hangar", "Settings"};
//   };
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names.size(); };

// The value's name; empty for a value outside the named range.
template <NamedEnum E>
constexpr std::string_view EnumToString(E value) {
  auto i = static_cast<std::make_signed_t<std::underlying_type_t<E>>>(value);
  if (i < 0 || static_cast<std::size_t>(i) >= EnumNames<E>::names.size()) return {};
  return EnumNames<E>::names[static_cast<std::size_t>(i)];
}

// The value named `name`; false (out unchanged) when no value has that name.
template <NamedEnum E>
constexpr bool EnumFromString(std::string_view name, E& out) {
  for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
    if (EnumNames<E>::names[i] == name) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
