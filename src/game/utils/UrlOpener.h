#pragma once
// Opening links in the player's browser (store pages, the privacy policy, social links). Every
// build asks the platform to open the URL, except the web build, which has no browser of its own
// to hand the link to and does nothing.
#include <string_view>

namespace Brenvik::OpenUrlWrapper {

class UrlOpener {
public:
  static void Open(std::string_view url);
};

}  // namespace Brenvik::OpenUrlWrapper
