/*
 * Runs PostgreSQL's own programs, the game server and its tools as child processes for tests. A
 * PgCluster first clears folders left by dead runs, then makes its own, records its pid there,
 * runs initdb and starts the server through pg_ctl. These steps go through Run, which calls Spawn
 * and turns a nonzero exit into an exception carrying the logs. ServerProcess forks by itself,
 * since its child must keep running while its output is read for the port. RunTool uses Spawn
 * directly and hands the exit code back to the caller.
 */
#include "PgCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace pgtest {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "nf-pg-";

// A file that cannot be opened reads as an empty string. Run relies on this when a step fails
// before the server has written a log.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// NF_PG_BIN wins and is taken as it is, without a check. Otherwise the version folders are
// compared by name: best ends in "bin", so its parent's name is the version.
fs::path FindBinDir() {
  if (const char* env = std::getenv("NF_PG_BIN"); env && *env) return env;
  fs::path best;
  std::error_code ec;
  for (const auto& v : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    if (fs::exists(v.path() / "bin/initdb") &&
        (best.empty() || v.path().filename() > best.parent_path().filename()))
      best = v.path() / "bin";
  }
  if (best.empty())
    throw std::runtime_error(
        "PostgreSQL step \"find initdb\" failed: no /usr/lib/postgresql/*/bin/initdb (install the postgresql "
        "package with scripts/setup-deps, or set NF_PG_BIN)");
  return best;
}

// Runs argv (as the postgres user when we are root) with output to `log`; returns the exit status.
int Spawn(const std::vector<std::string>& argv, const fs::path& log, bool asPostgres) {
  struct passwd* pw = asPostgres ? getpwnam("postgres") : nullptr;
  if (asPostgres && !pw)
    throw std::runtime_error("running as root, but there is no \"postgres\" user to run PostgreSQL as");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  if (pid == 0) {
    // The log is opened before the switch of user, so the child needs no rights of its own on the
    // file.
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    if (pw) {
      // The group has to change first: once the user id is no longer root, the process may not
      // change its group. If either call fails the program is not run at all.
      if (setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) _exit(126);
      setenv("HOME", pw->pw_dir, 1);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    const std::string why = std::string("cannot run ") + args[0] + ": " + std::strerror(errno) + "\n";
    if (write(2, why.data(), why.size()) < 0) _exit(127);
    // _exit leaves the child at once, without flushing stdio buffers or running exit handlers
    // copied from the parent.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program killed by a signal gets 128 plus its number, as shells report it, so SIGKILL (9)
  // gives 137 and cannot pass for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Binding to port 0 lets the system choose a free port, and getsockname reads back which. The
// socket is closed before returning, so the port is not reserved and should be used soon.
int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (s >= 0) close(s);
    throw std::runtime_error("no free loopback port");
  }
  int port = ntohs(a.sin_port);
  close(s);
  return port;
}

void PgCluster::RemoveAbandoned() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
    if (e.path().filename().string().rfind(kPrefix, 0) != 0) continue;
    std::ifstream owner(e.path() / "owner.pid");
    pid_t pid = 0;
    // Signal 0 only asks whether the process exists. The folder is kept unless the answer is
    // ESRCH: EPERM, for instance, means a live process of another user, and a missing pid may mean
    // a folder still being set up.
    if (!(owner >> pid) || pid <= 0 || kill(pid, 0) == 0 || errno != ESRCH) continue;
    // The owner is gone: stop its postmaster (if any) and remove the folder.
    std::ifstream pm(e.path() / "data/postmaster.pid");
    pid_t postmaster = 0;
    if (pm >> postmaster && postmaster > 0) {
      // SIGQUIT is PostgreSQL's immediate shutdown. The loop waits up to 5 s (100 times 50 ms) so
      // the server is normally gone before its files are.
      kill(postmaster, SIGQUIT);
      for (int i = 0; i < 100 && kill(postmaster, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fs::remove_all(e.path(), ec);
  }
}

PgCluster::PgCluster(Options options) {
  RemoveAbandoned();
  bin_ = FindBinDir();
  std::string pattern = (fs::temp_directory_path() / (std::string(kPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("PostgreSQL step \"make the temp folder\" failed");
  dir_ = pattern;
  // Written before the slow steps, so a run that dies during initdb can already be recognised by a
  // later one.
  std::ofstream(dir_ / "owner.pid") << getpid() << "\n";
  const bool root = geteuid() == 0;
  try {
    if (root) {
      struct passwd* pw = getpwnam("postgres");
      if (!pw)
        throw std::runtime_error(
            "PostgreSQL step \"find the postgres user\" failed: running as root, and initdb refuses root");
      // mkdtemp makes the folder accessible to its owner only, so the postgres user could not
      // create the data folder in it without this.
      if (chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0)
        throw std::runtime_error("PostgreSQL step \"hand the temp folder to postgres\" failed");
    }
    Run("initdb", {(bin_ / "initdb").string(), "-D", (dir_ / "data").string(), "-U", "nf", "--auth=trust",
                   "-E", "UTF8", "--no-locale", "--no-sync"});
    port_ = FreePort();
    std::string settings = "-p " + std::to_string(port_) + " -c listen_addresses=127.0.0.1 -k " +
                           dir_.string() + " -c max_connections=" + std::to_string(options.maxConnections);
    // These settings trade crash protection for speed, which costs nothing when the data is thrown
    // away after the run.
    if (!options.durable) settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    Run("pg_ctl start", {(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-o", settings, "-l",
                         (dir_ / "server.log").string(), "-w", "-t", "60", "start"});
    started_ = true;
    url_ = "host=127.0.0.1 port=" + std::to_string(port_) + " user=nf dbname=postgres";
  } catch (...) {
    // A constructor that throws gets no destructor call, so the server and the folder are cleaned
    // up here before the error goes on.
    Stop();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    throw;
  }
}

PgCluster::~PgCluster() {
  Stop();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string PgCluster::Run(const std::string& step, const std::vector<std::string>& argv) {
  // The hash turns a step name, which may contain spaces, into a plain file name. Running the same
  // step again overwrites its log.
  const fs::path log = dir_ / ("step-" + std::to_string(std::hash<std::string>{}(step)) + ".log");
  int rc = Spawn(argv, log, geteuid() == 0);
  std::string out = ReadFile(log);
  if (rc != 0) {
    std::string serverLog = ReadFile(dir_ / "server.log");
    throw std::runtime_error("PostgreSQL step \"" + step + "\" failed (exit " + std::to_string(rc) + "):\n" +
                             out + (serverLog.empty() ? "" : "\nserver log:\n" + serverLog));
  }
  return out;
}

void PgCluster::Stop() {
  if (!started_) return;
  // Cleared before the attempt, so a second call does nothing even if this one fails. Errors end
  // here because the destructor calls this method.
  started_ = false;
  try {
    Run("pg_ctl stop",
        {(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-m", "immediate", "-w", "stop"});
  } catch (const std::exception&) {
    // Removing the folder below is all that is left to do.
  }
}

ServerProcess::ServerProcess(const std::string& binary, const std::string& configFile,
                             const std::string& url) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    setenv("NF_DATABASE_URL", url.c_str(), 1);
    execl(binary.c_str(), binary.c_str(), "serve", "--config", configFile.c_str(), "--port", "0", nullptr);
    _exit(127);
  }
  // The parent must drop its copy of the write end, or reading would never report the end of
  // output when the child dies.
  close(out[1]);
  std::string seen;
  const std::regex listening(R"(Listening on [^:]+:(\d+))");
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::smatch m;
  // Output arrives in pieces of arbitrary size, so the search runs over everything seen so far.
  // The loop also ends after 30 s in total, or when the child closes its output.
  while (!std::regex_search(seen, m, listening)) {
    pollfd p{out[0], POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buf[512];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
  }
  // The server keeps writing to the pipe; a thread drains it so it never blocks on a full pipe.
  int fd = out[0];
  // The thread holds only its copy of the descriptor, not this object, so it may outlive it. It
  // ends and closes the pipe once the writers are gone.
  std::thread([fd] {
    char buf[512];
    while (read(fd, buf, sizeof buf) > 0) {
    }
    close(fd);
  }).detach();
  // The loop may have ended without a match, so the search is repeated; it also fills m for the
  // port below. On failure the child is killed and reaped here, as the destructor will not run.
  if (!std::regex_search(seen, m, listening)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("nebula-ferry-server did not start; it printed:\n" + seen);
  }
  port_ = std::stoi(m[1]);
}

// Asks politely first and polls for up to 5 s (200 times 25 ms), reaping the child as soon as it
// has ended. After that it is killed, and the last wait keeps it from staying a zombie.
ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

// The child inherits NF_DATABASE_URL from this process, so the variable is changed here and stays
// changed after the call. An empty url removes it, which lets a test run the tool with no database
// configured.
int RunTool(const std::string& binary, const std::vector<std::string>& args, const std::string& url,
            std::string& output) {
  char logName[] = "/tmp/nf-tool-XXXXXX";
  int fd = mkstemp(logName);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  if (!url.empty())
    setenv("NF_DATABASE_URL", url.c_str(), 1);
  else
    unsetenv("NF_DATABASE_URL");
  int rc = Spawn(argv, logName, false);
  output = ReadFile(logName);
  unlink(logName);
  return rc;
}

}  // namespace pgtest
