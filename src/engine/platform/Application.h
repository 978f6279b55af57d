#pragma once
// Facts about the running program that game code asks for: which platform it runs on (phone,
// desktop, or the development "editor" mode that direct scene runs count as), and opening links.
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, Desktop, Editor, Web };

class Application {
public:
  static RuntimePlatform Platform() { return platform_; }
  static void SetPlatform(RuntimePlatform p) { platform_ = p; }
  static bool IsMobile() { return platform_ == RuntimePlatform::Android; }
  static const char* PlatformName(RuntimePlatform p);

  // Opens the URL in the system browser. Only http(s) and mailto links are opened; anything else
  // is refused with a warning, so a link from outside can never start a local program. Headless
  // runs only log the request.
  static bool OpenURL(std::string_view url);
  static void SetHeadless(bool headless) { headless_ = headless; }
  static bool Headless() { return headless_; }
  // The last URL asked for (tests and headless runs).
  static const std::string& LastOpenedUrl() { return lastUrl_; }

private:
  static inline RuntimePlatform platform_ = RuntimePlatform::Desktop;
  static inline bool headless_ = false;
  static inline std::string lastUrl_;
};

}  // namespace engine
