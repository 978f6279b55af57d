#pragma once
// Runs the game binary as a whole process and captures what it prints.
#include <filesystem>
#include <string>

namespace e2e {

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// `args` is appended to the binary path as it stands (callers quote paths themselves).
ProgramResult RunProgram(const std::string& args);
// The same with `env` assignments in front, stopped after two minutes at most.
ProgramResult RunWith(const std::string& env, const std::string& args);
// The same with `dir` as the working folder (where a play script's screenshots go).
ProgramResult RunIn(const std::filesystem::path& dir, const std::string& env, const std::string& args);

// A fresh empty folder under the system temp folder, removed when the object dies.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string Quoted() const { return "'" + path_.string() + "'"; }
  std::filesystem::path Write(const std::string& name, const std::string& content) const;

private:
  std::filesystem::path path_;
};

}  // namespace e2e
