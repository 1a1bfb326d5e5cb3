#pragma once
// Test helpers: a private runtime folder per test, child processes driven over their standard
// input and output, and connections from another user.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace kopru_test {

// Points XDG_RUNTIME_DIR at a fresh folder for the lifetime of the object, so no test sees real
// instances; removes it afterwards.
class GeciciKlasor {
 public:
  GeciciKlasor() {
    char sablon[] = "/tmp/zkXXXXXX";
    kok_ = ::mkdtemp(sablon);
    const char* eski = std::getenv("XDG_RUNTIME_DIR");
    if (eski) eski_ = eski;
    varmisti_ = eski != nullptr;
    ::setenv("XDG_RUNTIME_DIR", kok_.c_str(), 1);
  }
  ~GeciciKlasor() {
    if (varmisti_) {
      ::setenv("XDG_RUNTIME_DIR", eski_.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    std::error_code h;
    std::filesystem::remove_all(kok_, h);
  }
  const std::string& kok() const { return kok_; }
  std::string klasor() const { return kok_ + "/zerkacad"; }

 private:
  std::string kok_;
  std::string eski_;
  bool varmisti_ = false;
};

// Id of a process that has ended and been reaped.
inline uint32_t bitmisSurec() {
  const pid_t p = ::fork();
  if (p == 0) ::_exit(0);
  ::waitpid(p, nullptr, 0);
  return static_cast<uint32_t>(p);
}

// Address of the local socket at `yol`.
inline sockaddr_un soketAdresi(const std::string& yol) {
  sockaddr_un adres{};
  adres.sun_family = AF_UNIX;
  std::strncpy(adres.sun_path, yol.c_str(), sizeof(adres.sun_path) - 1);
  return adres;
}

// Connects to the socket as user "nobody" and writes the data; returns the child's exit code
// (0 connected, 20 refused by the file modes). Needs root.
inline int baskaKullanicidanYaz(const std::string& yol, const std::string& veri) {
  const sockaddr_un adres = soketAdresi(yol);
  const pid_t p = ::fork();
  if (p == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&adres), sizeof(adres)) != 0) {
      ::_exit(errno == EACCES ? 20 : 21);
    }
    // The server may refuse before the data is out; that is not this child's failure.
    (void)!::send(s, veri.data(), veri.size(), MSG_NOSIGNAL);
    ::close(s);
    ::_exit(0);
  }
  int durum = 0;
  ::waitpid(p, &durum, 0);
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

// A child process with pipes on its standard input and output. The destructor kills and reaps it
// when it is still there.
class Cocuk {
 public:
  explicit Cocuk(const std::vector<std::string>& argumanlar) {
    int girdi[2], cikti[2];
    if (::pipe2(girdi, O_CLOEXEC) != 0 || ::pipe2(cikti, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawn_file_actions_adddup2(&eylemler, girdi[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&eylemler, cikti[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : argumanlar) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &eylemler, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&eylemler);
    ::close(girdi[0]);
    ::close(cikti[1]);
    yaz_ = girdi[1];
    oku_ = cikti[0];
  }
  ~Cocuk() {
    if (yaz_ >= 0) ::close(yaz_);
    if (oku_ >= 0) ::close(oku_);
    if (pid_ > 0 && !bitti_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Cocuk(const Cocuk&) = delete;
  Cocuk& operator=(const Cocuk&) = delete;

  pid_t pid() const { return pid_; }
  uint32_t kimlik() const { return static_cast<uint32_t>(pid_); }

  void gonder(const std::string& satir) {
    const std::string s = satir + "\n";
    (void)!::write(yaz_, s.data(), s.size());
  }

  // Reads lines until one starts with `onek`; returns it, or "" after `ms` milliseconds.
  std::string bekle(const std::string& onek, int ms = 5000) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      for (size_t i = okunan_; i < satirlar_.size(); ++i) {
        if (satirlar_[i].rfind(onek, 0) == 0) {
          okunan_ = i + 1;
          return satirlar_[i];
        }
      }
      const auto kalan =
          std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now())
              .count();
      if (kalan <= 0 || !oku(static_cast<int>(kalan))) return {};
    }
  }

  // Every line read so far, and whatever arrives within `ms` milliseconds.
  const std::vector<std::string>& satirlar(int ms = 0) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const auto kalan =
          std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now())
              .count();
      if (kalan <= 0 || !oku(static_cast<int>(kalan))) break;
    }
    return satirlar_;
  }

  size_t say(const std::string& onek) {
    size_t n = 0;
    for (const std::string& s : satirlar_) n += s.rfind(onek, 0) == 0;
    return n;
  }

  // Waits for the child to end; returns its wait status, or -1 after `ms` milliseconds.
  int bitir(int ms = 5000) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < son) {
      int durum = 0;
      if (::waitpid(pid_, &durum, WNOHANG) == pid_) {
        bitti_ = true;
        return durum;
      }
      ::usleep(5000);
    }
    return -1;
  }

 private:
  bool oku(int ms) {
    pollfd p{oku_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char tampon[4096];
    const ssize_t n = ::read(oku_, tampon, sizeof(tampon));
    if (n <= 0) return false;
    parca_.append(tampon, static_cast<size_t>(n));
    size_t son;
    while ((son = parca_.find('\n')) != std::string::npos) {
      satirlar_.push_back(parca_.substr(0, son));
      parca_.erase(0, son + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int yaz_ = -1;
  int oku_ = -1;
  bool bitti_ = false;
  std::string parca_;
  std::vector<std::string> satirlar_;
  size_t okunan_ = 0;
};

}  // namespace kopru_test
