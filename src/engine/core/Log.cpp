/*
 * Filters each message by level, prints it through one spdlog logger, then hands it to the
 * registered listeners. Settings and listeners live in a single LogState, created on first use;
 * its mutex covers the console write and the listener list and is released before callbacks run.
 * LogCapture is itself such a listener and stores the lines it hears.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <vector>

namespace engine {
namespace {

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

struct LogState {
  LogState() {
    auto sink = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    console = std::make_shared<spdlog::logger>("nebula-ferry", sink);
    console->set_pattern("[%l] %v");
    // The logger passes everything from debug up, because Write has already filtered by
    // LogState::level; spdlog's default of info would drop debug lines.
    console->set_level(spdlog::level::debug);
    console->flush_on(spdlog::level::debug);
  }
  std::shared_ptr<spdlog::logger> console;
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool consoleOn = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Off is the highest value and would pass any threshold, so the second test keeps it from being
  // used as a message level.
  if (level < s.level || level == LogLevel::Off) return;
  std::vector<std::pair<int, Listener>> listeners;
  {
    std::lock_guard lock(s.mutex);
    // The text goes in as an argument, not as the format, so braces inside it are printed as they
    // are.
    if (s.consoleOn) s.console->log(ToSpd(level), "{}", text);
    if (s.listeners.empty()) return;
    // Callbacks run on a copy, outside the lock: a listener that logs, or adds or removes a
    // listener, would otherwise lock the non-recursive mutex twice.
    listeners = s.listeners;
  }
  for (auto& [id, fn] : listeners) fn(level, text);
}

bool Log::Enabled(LogLevel level) { return level >= State().level && level != LogLevel::Off; }
void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleOn = enabled; }

// Matches exact lower-case names, with "warn" as a second spelling of "warning"; out is untouched
// on failure.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
      {"warn", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  for (auto& [n, l] : kNames) {
    if (n == name) {
      out = l;
      return true;
    }
  }
  return false;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
  }
  return "info";
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, since a signed char would make UTF-8 bytes from 0x80 up negative, and the c < 0x20
  // test would escape them.
  for (unsigned char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) out += fmt::format("\\x{:02x}", c);
    else out += static_cast<char>(c);
  }
  return out;
}

LogCapture::LogCapture() {
  // The callback holds this, so the object must stay at one address; the view is copied into a
  // string to outlive the call.
  id_ = Log::AddListener([this](LogLevel l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}
LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}
bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
int LogCapture::CountErrors() const {
  int n = 0;
  for (auto& l : lines_) n += l.level == LogLevel::Error;
  return n;
}

}  // namespace engine
