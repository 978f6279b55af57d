#pragma once
// The engine's log: plain "[level] text" lines on standard output, one per line, so that tests and
// players can grep for the game's messages. Listeners see every line that passes the level filter
// (the script runner's wait_log step and the tests use them).
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);

  template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  static bool Enabled(LogLevel level);
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // Parses "debug", "info", "warning", "error", "off"; returns false for anything else.
  static bool ParseLevel(std::string_view name, LogLevel& out);
  static const char* LevelName(LogLevel level);

  // When false, nothing is printed (listeners still hear every line). Tests silence the console.
  static void SetConsoleEnabled(bool enabled);

  // Returns an id for RemoveListener. Listeners are called on the thread that logs.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

// Text that came from outside (player names, file contents) made safe for one log line:
// control characters become \n, \t or \xNN, so a name can never forge a second log line.
std::string EscapeForLog(std::string_view text);

// Keeps a listener for its own lifetime; tests use it to collect lines.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  int CountErrors() const;
  void Clear() { lines_.clear(); }

private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
