#pragma once
// The one error type of the container and the signal bus: a wiring fault (missing or ambiguous
// binding, binding after start, undeclared signal...). Messages name the readable C++ type and say
// what to change in the installers.
#include <stdexcept>
#include <string>
#include <typeindex>

namespace engine {

class DiError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;

  // Demangled name of a type ("game::CoinWallet"), for messages.
  static std::string TypeName(std::type_index type);
};

}  // namespace engine
