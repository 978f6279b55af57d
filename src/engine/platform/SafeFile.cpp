/*
 * Replaces whole files by writing a temporary sibling and renaming it over the target. Write
 * creates and opens the parent folder by path, while WriteConfined checks the text of the path and
 * then walks down from the working folder one descriptor at a time. Both end in WriteInFolder,
 * which names files relative to the open folder. Failures come back as false with a message in
 * `error`.
 */
#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace engine {

namespace {

// Reads errno, so call it before anything else that may change it.
std::string SystemError() { return std::strerror(errno); }

// Owns one file descriptor.
class Fd {
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // Swapping hands the old descriptor to the source, whose destructor closes it: `out = Fd()`
  // closes the file at once, and moving `next` into `dir` closes the parent folder when `next`
  // leaves scope.
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  int Get() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }

private:
  int fd_;
};

// Keeps empty parts, which CheckConfined needs in order to reject them: "a//b" gives "a", "", "b".
// The <= in the loop lets "a/" yield its final "". The views point into `path`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// One write may take fewer bytes than asked, so the rest is sent again. An interrupted call is
// retried; a result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `bytes` as `leaf` inside the open folder `dir` through a temporary name and a rename.
// `shown` is the path as the caller knows it, for messages.
bool WriteInFolder(int dir, const std::string& leaf, std::string_view bytes, bool refuseLink, const std::string& shown,
                   std::string& error) {
  struct stat st {};
  // When nothing can be found at that name, the write simply goes on. The folder test comes before
  // the temporary file exists, so a refusal leaves nothing to clean up.
  if (fstatat(dir, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode) && refuseLink) {
      error = shown + " is a symbolic link; it is not followed";
      return false;
    }
    if (S_ISDIR(st.st_mode)) {
      error = shown + " is a folder";
      return false;
    }
  }
  std::random_device rd;
  const std::string temp = "." + leaf + ".tmp-" + std::to_string(rd());
  // O_EXCL turns a clash of temporary names into an error instead of reusing the other file. The
  // target ends up with this new file's mode, 0644 less the umask, not the mode of the file it
  // replaces.
  Fd out(openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!out.Ok()) {
    error = "cannot create a file beside " + shown + ": " + SystemError();
    return false;
  }
  if (!WriteAll(out.Get(), bytes)) {
    // The message is built before unlinkat, which could overwrite errno.
    error = "cannot write " + shown + ": " + SystemError();
    unlinkat(dir, temp.c_str(), 0);
    return false;
  }
  out = Fd();
  if (renameat(dir, temp.c_str(), dir, leaf.c_str()) != 0) {
    error = "cannot write " + shown + ": " + SystemError();
    unlinkat(dir, temp.c_str(), 0);
    return false;
  }
  return true;
}

}  // namespace

bool SafeFile::CheckConfined(std::string_view path, std::string& error) {
  const std::string shown = "\"" + std::string(path) + "\"";
  if (path.empty()) {
    error = "the path is empty";
    return false;
  }
  // A NUL would end the C string given to the system calls early, so the path opened would differ
  // from the one checked here.
  if (path.find('\0') != std::string_view::npos) {
    error = "the path contains a NUL character";
    return false;
  }
  if (path.front() == '/') {
    error = shown + " is an absolute path; give a path relative to the working folder, like \"shot.png\"";
    return false;
  }
  for (std::string_view part : Split(path)) {
    if (part == "..") {
      error = shown + " goes up with \"..\"; it must stay inside the working folder";
      return false;
    }
    // Also catches a trailing slash, since "shots/" splits into "shots" and "".
    if (part.empty() || part == ".") {
      error = shown + " has an empty or \".\" part; write it like \"shots/shot.png\"";
      return false;
    }
  }
  return true;
}

bool SafeFile::WriteConfined(std::string_view path, std::string_view bytes, std::string& error) {
  if (!CheckConfined(path, error)) return false;
  const std::string shown = "\"" + std::string(path) + "\"";
  std::vector<std::string_view> parts = Split(path);
  Fd dir(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Ok()) {
    error = "cannot open the working folder: " + SystemError();
    return false;
  }
  std::string walked;
  // Stops before the last part: "a/b/c.png" walks through a and b and leaves c.png to
  // WriteInFolder.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string part(parts[i]);
    walked += (walked.empty() ? "" : "/") + part;
    // EEXIST is accepted whatever the existing entry is; the openat below decides whether it is a
    // real folder.
    if (mkdirat(dir.Get(), part.c_str(), 0755) != 0 && errno != EEXIST) {
      error = "cannot create the folder \"" + walked + "\" for " + shown + ": " + SystemError();
      return false;
    }
    Fd next(openat(dir.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.Ok()) {
      // Saved because fstatat may change errno. The link test comes first since opening a link
      // with these flags can report ENOTDIR too.
      const int openError = errno;
      struct stat st {};
      if (fstatat(dir.Get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        error = shown + " passes through \"" + walked + "\", which is a symbolic link; it is not followed";
      else if (openError == ENOTDIR)
        error = shown + " passes through \"" + walked + "\", which is not a folder";
      else
        error = "cannot open the folder \"" + walked + "\" for " + shown + ": " + std::strerror(openError);
      return false;
    }
    dir = std::move(next);
  }
  return WriteInFolder(dir.Get(), std::string(parts.back()), bytes, true, shown, error);
}

bool SafeFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  const std::string shown = path.string();
  if (!path.has_filename()) {
    error = shown + " names no file";
    return false;
  }
  std::filesystem::path parent = path.parent_path();
  // A bare "shot.png" has an empty parent, which could be neither created nor opened.
  if (parent.empty()) parent = ".";
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) {
    error = "cannot create the folder of " + shown + ": " + ec.message();
    return false;
  }
  Fd dir(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Ok()) {
    error = "cannot open the folder of " + shown + ": " + SystemError();
    return false;
  }
  return WriteInFolder(dir.Get(), path.filename().string(), bytes, false, shown, error);
}

}  // namespace engine
