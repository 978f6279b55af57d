/*
 * Fetches random bytes from the system and writes bytes as hex; Hex joins the two steps, so
 * Hex(16) gives the 32 digits that PostRules::IsPostId accepts.
 */
#include "cloud/rules/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace cloud {

std::vector<unsigned char> SecureRandom::Bytes(size_t count) {
  std::vector<unsigned char> out(count);
  size_t got = 0;
  // getrandom may return fewer bytes than asked, so each pass requests the rest.
  while (got < count) {
    ssize_t n = getrandom(out.data() + got, count - got, 0);
    if (n < 0) {
      // A signal interrupted the call; nothing was added, so it is simply repeated.
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("the system gave no random bytes: ") + std::strerror(errno));
    }
    got += static_cast<size_t>(n);
  }
  return out;
}

std::string SecureRandom::ToHex(const unsigned char* data, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    s[2 * i] = kDigits[data[i] >> 4];
    s[2 * i + 1] = kDigits[data[i] & 0xF];
  }
  return s;
}

std::string SecureRandom::Hex(size_t count) {
  auto b = Bytes(count);
  return ToHex(b.data(), b.size());
}

}  // namespace cloud
