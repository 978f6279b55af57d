#include "RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

namespace e2e {

ProgramResult RunProgram(const std::string& args) { return RunWith("SDL_AUDIODRIVER=dummy", args); }

ProgramResult RunWith(const std::string& env, const std::string& args) { return RunIn({}, env, args); }

ProgramResult RunIn(const std::filesystem::path& dir, const std::string& env, const std::string& args) {
  ProgramResult r;
  const std::string cd = dir.empty() ? "" : "cd '" + dir.string() + "' && ";
  const std::string cmd = cd + env + " timeout 120 '" + NF_BINARY + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("nf-e2e-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& content) const {
  auto p = path_ / name;
  std::ofstream(p) << content;
  return p;
}

}  // namespace e2e
