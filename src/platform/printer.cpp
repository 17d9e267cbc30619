#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/run_error.h"
#include "platform/cp437.h"

extern char** environ;

namespace vexo {

namespace {

const std::string kPrinterName = "LPT1:";

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// `program` as a path to run: itself when it holds a slash, else the first
// executable of that name in the folders of `searchPath`.
std::string ResolveProgram(const std::string& program, const std::string& searchPath) {
  // A name with a slash is not looked for in the search path; an empty result means nothing can be
  // run.
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : "";
  std::string dir;
  std::istringstream folders(searchPath);
  while (std::getline(folders, dir, ':')) {
    // An empty entry in the search path means the current folder: "/bin::/usr/bin" tries /bin/lp,
    // then ./lp, then /usr/bin/lp.
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return "";
}

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The report on its way to the print command's standard input.
class CommandPrintStream : public OutputStream {
 public:
  // Takes over the child and the write end of the pipe. Finish() must run once for them, and an
  // fd_ of -1 marks that it has.
  CommandPrintStream(pid_t child, int fd, std::string program, struct sigaction oldPipe)
      : child_(child), fd_(fd), program_(std::move(program)), oldPipe_(oldPipe) {}
  ~CommandPrintStream() override {
    if (fd_ >= 0) Finish();
  }

  void Write(std::string_view data) override {
    if (fd_ < 0) throw RunError(kPrinterName + " written after the report was closed");
    std::string utf8 = Cp437TextToUtf8(data);
    size_t done = 0;
    // A pipe may take only part of the text at a time, so `done` counts the UTF-8 bytes already
    // gone.
    while (done < utf8.size()) {
      ssize_t n = ::write(fd_, utf8.data() + done, utf8.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        // Kept before Finish(), whose system calls may overwrite errno.
        int e = errno;
        Finish();
        throw RunError(kPrinterName + " the print command \"" + program_ +
                       "\" stopped taking the report (" + std::strerror(e) + ")");
      }
      done += static_cast<size_t>(n);
    }
  }

  void Close() override {
    if (fd_ < 0) return;
    int status = Finish();
    if (status != 0)
      throw RunError(kPrinterName + " the print command \"" + program_ + "\" failed (" +
                     (status > 0 ? "exit status " + std::to_string(status)
                                 : std::string("ended by a signal")) +
                     ")");
  }

  const std::string& Name() const override { return kPrinterName; }

 private:
  // Closes the pipe, waits for the command and puts SIGPIPE back; the
  // command's exit status, or -1 when a signal ended it.
  int Finish() {
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    // The pipe is already closed, so the command can see the end of its input; waiting first could
    // leave both sides waiting on each other.
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGPIPE, &oldPipe_, nullptr);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
  }

  pid_t child_;
  int fd_;
  std::string program_;
  struct sigaction oldPipe_;
};

}  // namespace

CommandPrinter::CommandPrinter(std::string environmentCommand, std::string searchPath)
    : environmentCommand_(std::move(environmentCommand)), searchPath_(std::move(searchPath)) {}

CommandPrinter CommandPrinter::FromEnvironment() {
  const char* command = std::getenv("VEXO_PRINT_COMMAND");
  const char* path = std::getenv("PATH");
  return CommandPrinter(command ? command : "", path ? path : "");
}

int CommandPrinter::Status(int) {
  return kNoPrinterPort;
}

std::vector<std::string> CommandPrinter::Command() const {
  std::vector<std::string> words = SplitAtBlanks(environmentCommand_);
  if (words.empty()) words = {"lp"};
  std::string program = ResolveProgram(words[0], searchPath_);
  if (program.empty()) return {};
  words[0] = program;
  return words;
}

bool CommandPrinter::Available(std::string& why) {
  if (!Command().empty()) return true;
  std::vector<std::string> words = SplitAtBlanks(environmentCommand_);
  if (words.empty())
    why = "No printer is available: lp is not installed and VEXO_PRINT_COMMAND is not set.";
  else
    why = "No printer is available: the print command " + words[0] + " cannot be found.";
  return false;
}

std::unique_ptr<OutputStream> CommandPrinter::Open(std::string& why) {
  if (!Available(why)) return nullptr;
  std::vector<std::string> words = Command();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    why = std::string("No printer is available: ") + std::strerror(errno) + ".";
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  // The command's own messages ("request id is ...") would land on the screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);  // ignored here (IgnoreFileSizeSignal), not there
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int rc = posix_spawn(&child, words[0].c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    why =
        "No printer is available: " + words[0] + " cannot be started (" + std::strerror(rc) + ").";
    return nullptr;
  }
  // A command that ends early must give a RunError on the next write, not
  // end this program through SIGPIPE.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &old);
  return std::make_unique<CommandPrintStream>(child, fds[1], words[0], old);
}

}  // namespace vexo
