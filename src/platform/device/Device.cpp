/*
 * Carries out device requests such as opening an address, quitting or changing the screen
 * orientation, and records them as transcript lines through Write. The setters and Quit write only
 * when something changes. OpenAddress checks an address, records it and, only once EnableOpening
 * was called, starts the opener program or, under Emscripten, asks the browser for a tab. Started
 * programs are remembered by process id and collected later without waiting for them.
 */
#include "platform/device/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace device {
namespace {

// An allow list: a scheme missing here, such as file, is refused. Letter case is ignored in the
// comparison.
constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http", "https", "market"};

std::string_view Name(Reachability reachability) {
  switch (reachability) {
    case Reachability::NotReachable:
      return "not reachable";
    case Reachability::ReachableViaCarrierDataNetwork:
      return "carrier data network";
    case Reachability::ReachableViaLocalAreaNetwork:
      return "local area network";
  }
  return "unknown";
}

std::string_view Name(SleepTimeout timeout) {
  return timeout == SleepTimeout::NeverSleep ? "never sleep" : "system setting";
}

std::string_view Name(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::LandscapeLeft:
      return "landscape left";
    case ScreenOrientation::LandscapeRight:
      return "landscape right";
    case ScreenOrientation::Portrait:
      return "portrait";
    case ScreenOrientation::AutoRotation:
      return "auto rotation";
  }
  return "unknown";
}

bool IsControl(char c) {
  // Where char is signed, UTF-8 bytes above 0x7f are negative and would count as below 0x20
  // without the cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The scheme of "scheme:rest" as URIs define it (a letter, then letters, digits, '+', '-', '.'),
// or empty when the address has none.
std::string_view SchemeOf(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = address.substr(0, colon);
  const auto isSchemeChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  };
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return {};
  if (!std::ranges::all_of(scheme, isSchemeChar)) return {};
  return scheme;
}

// Why the address must not be opened, or empty when it may be.
std::string_view RefusalReason(std::string_view address) {
  // The first failing test decides, and this one must lead because front() needs at least one
  // character.
  if (address.empty()) return "empty address";
  if (address.front() == '-') return "starts with '-', the opener would read it as an option";
  if (std::ranges::any_of(address, IsControl)) return "contains a control character";
  const std::string_view scheme = SchemeOf(address);
  if (scheme.empty()) return "no scheme such as https:";
  const auto openable = [&](std::string_view s) { return EqualsIgnoringCase(s, scheme); };
  if (!std::ranges::any_of(kOpenableSchemes, openable))
    return "scheme is not http, https or market";
  return {};
}

// Control characters would split the transcript line; show them as \xNN.
std::string Printable(std::string_view text) {
  std::string printable;
  for (const char c : text) {
    if (!IsControl(c)) {
      printable += c;
      continue;
    }
    // Room for the backslash, the x, two hex digits and the closing NUL: a line feed becomes \x0a.
    std::array<char, 5> escaped{};
    std::snprintf(escaped.data(), escaped.size(), "\\x%02x", static_cast<unsigned char>(c));
    printable += escaped.data();
  }
  return printable;
}

// posix_spawn file actions, released on every path out.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  int OpenNull(int fd, int flags) {
    // The mode matters only for files being created, which the flags used here do not ask for.
    return posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", flags, 0);
  }
  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

Device::~Device() {
  // Does not wait: an opener that is still running is left running.
  ReapOpeners();
}

void Device::SetReachability(Reachability reachability) {
  if (reachability == reachability_) return;
  reachability_ = reachability;
  Write("reachability " + std::string(Name(reachability)));
}

void Device::Vibrate() {
  Write("vibrate");
}

// Until this is called, OpenAddress stops after recording. A program name without a slash is
// looked up on PATH when it is started.
void Device::EnableOpening(std::string program) {
  openingEnabled_ = true;
  opener_ = std::move(program);
}

Device::OpenResult Device::OpenAddress(const std::string& address) {
  // Finished openers stay as zombies until they are waited for, so each new request first clears
  // earlier ones.
  ReapOpeners();
  if (const std::string_view reason = RefusalReason(address); !reason.empty()) {
    Write("open address refused (" + std::string(reason) + "): " + Printable(address));
    return OpenResult::Refused;
  }
  // Needs no Printable, as control characters were refused above. The line comes before the
  // attempt, so a failed start shows up as a second line.
  Write("open address " + address);
  if (!openingEnabled_) return OpenResult::Recorded;
  return Spawn(address);
}

#ifdef __EMSCRIPTEN__
// A page starts no programs: the browser opens the address in a new tab, where it lets the page.
EM_JS(void, OpenInNewTab, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });

Device::OpenResult Device::Spawn(const std::string& address) {
  // Opened here means the browser was asked; whether a tab appeared is not reported back.
  OpenInNewTab(address.c_str());
  return OpenResult::Opened;
}
#else
Device::OpenResult Device::Spawn(const std::string& address) {
  FileActions actions;
  if (actions.OpenNull(STDIN_FILENO, O_RDONLY) != 0 ||
      actions.OpenNull(STDOUT_FILENO, O_WRONLY) != 0) {
    Write("open address failed (cannot redirect the opener's input and output): " +
          Printable(opener_));
    return OpenResult::Failed;
  }
  // posix_spawnp wants writable strings; the address travels as exactly one argument.
  std::string program = opener_;
  std::string argument = address;
  // No shell takes part, so & or ; in a query reaches the program as written. The closing null
  // marks the end of the arguments.
  std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error =
      posix_spawnp(&pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
  // posix_spawnp returns its error number instead of setting errno. Success means the program was
  // started, not that it showed the address.
  if (error != 0) {
    Write("open address failed (" + std::error_code(error, std::generic_category()).message() +
          "): " + Printable(opener_));
    return OpenResult::Failed;
  }
  runningOpeners_.push_back(pid);
  return OpenResult::Opened;
}
#endif

std::size_t Device::ReapOpeners() {
  std::erase_if(runningOpeners_, [](pid_t pid) {
    int status = 0;
    // WNOHANG makes this return at once. An interrupted call keeps its entry for the next pass.
    const pid_t reaped = waitpid(pid, &status, WNOHANG);
    // 0: still running. -1 with anything but EINTR: not our child any more, nothing to wait for.
    return reaped == pid || (reaped == -1 && errno != EINTR);
  });
  return runningOpeners_.size();
}

void Device::Quit() {
  if (quitRequested_) return;
  // Ends nothing by itself: it raises the flag, and later calls return above without another line.
  quitRequested_ = true;
  Write("quit");
}

void Device::SetSleepTimeout(SleepTimeout timeout) {
  // The starting value counts too: passing it on the first call writes nothing.
  if (timeout == sleepTimeout_) return;
  sleepTimeout_ = timeout;
  Write("sleep timeout " + std::string(Name(timeout)));
}

void Device::SetOrientation(ScreenOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  Write("orientation " + std::string(Name(orientation)));
}

}  // namespace device
