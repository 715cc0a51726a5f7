// A stand-in for the desktop opener. It writes to the file named by FAKE_OPENER_RECORD whether its
// stdin and stdout are /dev/null, then each argument it got, every entry ended by '\0'. With
// FAKE_OPENER_RELEASE set it then stays running until that file exists (20 s at most), so a test
// can see that the game does not wait for it.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

bool IsDevNull(int fd) {
  struct stat opened {};
  struct stat devNull {};
  return fstat(fd, &opened) == 0 && stat("/dev/null", &devNull) == 0 &&
         opened.st_rdev == devNull.st_rdev && S_ISCHR(opened.st_mode);
}

void WaitForRelease(const char* releasePath) {
  constexpr auto kStep = std::chrono::milliseconds(10);
  constexpr int kMaxSteps = 2000;
  for (int step = 0; step < kMaxSteps && !std::filesystem::exists(releasePath); ++step) {
    std::this_thread::sleep_for(kStep);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* recordPath = std::getenv("FAKE_OPENER_RECORD");
  if (recordPath == nullptr) return 2;
  {
    std::ofstream record(recordPath, std::ios::binary);
    const bool nullIo = IsDevNull(0) && IsDevNull(1);
    record << (nullIo ? "stdio=null" : "stdio=inherited") << '\0';
    for (int i = 1; i < argc; ++i) record << argv[i] << '\0';
  }
  if (const char* releasePath = std::getenv("FAKE_OPENER_RELEASE")) WaitForRelease(releasePath);
  return 0;
}
