#pragma once
// Random bytes from the operating system (getrandom), for tokens, player ids and post ids. Never
// seeded, never reproducible: nothing that must be guessable-proof comes from the game's seeded
// random source.
#include <cstddef>
#include <string>
#include <vector>

namespace cloud {

class SecureRandom {
public:
  // Throws std::runtime_error when the system has no randomness to give.
  static std::vector<unsigned char> Bytes(size_t count);
  // `count` random bytes as 2 * count lowercase hex digits.
  static std::string Hex(size_t count);
  static std::string ToHex(const unsigned char* data, size_t size);
};

}  // namespace cloud
