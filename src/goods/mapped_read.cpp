#include "goods/mapped_read.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#endif

namespace k720::goods {

#ifndef _WIN32
namespace {

// Plain data only: the signal handler reads and writes it.
struct GuardState {
  int depth;
  unsigned long hits;
};
thread_local GuardState t_state;

struct sigaction g_previous;
size_t g_page_size = 4096;

void OnSigbus(int sig, siginfo_t* info, void* context) {
  // A mapped page past the file's end: an empty page in its place, so that
  // the read sees zeros (a damaged page to SQLite) instead of the signal.
  if (t_state.depth > 0 && info && info->si_code == BUS_ADRERR) {
    const uintptr_t page =
        reinterpret_cast<uintptr_t>(info->si_addr) & ~static_cast<uintptr_t>(g_page_size - 1);
    void* p = ::mmap(reinterpret_cast<void*>(page), g_page_size, PROT_READ,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (p != MAP_FAILED) {
      ++t_state.hits;
      return;
    }
  }
  if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
    g_previous.sa_sigaction(sig, info, context);
    return;
  }
  if (!(g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_handler != SIG_DFL &&
      g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(sig);
    return;
  }
  // As without us: the access runs again and the signal ends the program.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
}

void InstallOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page > 0) g_page_size = static_cast<size_t>(page);
    struct sigaction sa {};
    sa.sa_sigaction = OnSigbus;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGBUS, &sa, &g_previous);
  });
}

}  // namespace

MappedReadGuard::MappedReadGuard() {
  InstallOnce();
  hits_at_start_ = t_state.hits;
  ++t_state.depth;
}

MappedReadGuard::~MappedReadGuard() {
  --t_state.depth;
}

bool MappedReadGuard::cut_short() const {
  return t_state.hits != hits_at_start_;
}

#else

MappedReadGuard::MappedReadGuard() = default;
MappedReadGuard::~MappedReadGuard() = default;
bool MappedReadGuard::cut_short() const {
  return false;
}

#endif

}  // namespace k720::goods
