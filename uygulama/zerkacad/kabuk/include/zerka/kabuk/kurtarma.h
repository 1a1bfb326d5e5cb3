#pragma once
// Recovery copies of a document with unsaved changes. A crash handler cannot write a whole
// document safely, so the copy is written from the main loop while changes stay unsaved: at the
// first change at once, then at most every few seconds, packed and written in the background. A
// crash or a lost device thus leaves the last copy behind (a lost device writes a fresh one before
// the program ends); a save, a document without unsaved changes and a clean end remove it. At the
// next start the program tells of each copy left by a process that no longer runs and offers to
// open it.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <future>
#include <string>
#include <vector>

namespace zerka {

struct UygulamaBaglam;

// How often a copy is renewed while changes go on.
inline constexpr std::chrono::seconds KURTARMA_ARALIGI{5};

class KurtarmaKopyasi {
 public:
  // The copy "kurtarma-<process>-<sira>.zerkacad" in `klasor` (the state folder, ending in '/').
  KurtarmaKopyasi(std::string klasor, int sira);
  ~KurtarmaKopyasi();
  KurtarmaKopyasi(const KurtarmaKopyasi&) = delete;
  KurtarmaKopyasi& operator=(const KurtarmaKopyasi&) = delete;

  // Once per frame: renews the copy when the changes moved on since it (the first at once, later
  // ones KURTARMA_ARALIGI apart); removes it when nothing is unsaved.
  void tik(UygulamaBaglam& b, std::chrono::steady_clock::time_point simdi);
  // Writes the copy now and waits for it, when anything is unsaved (the program must end). True
  // when a copy is on disk afterwards.
  bool hemenYaz(UygulamaBaglam& b);
  // Removes the copy (the program ends cleanly).
  void sil();
  const std::string& yol() const { return yol_; }
  bool var() const;

 private:
  // Takes the document's snapshot now; packs and writes it in the background.
  void yazmayaBasla(UygulamaBaglam& b);
  void bekle();

  std::string klasor_, yol_, notYolu_;
  std::future<bool> yazim_;
  uint64_t yazilanSayac_ = 0;
  bool denendi_ = false;  // a copy was begun since the document last had nothing unsaved
  bool yazildi_ = false;
  std::chrono::steady_clock::time_point sonYazim_{};
};

// A copy found at start: its file, the document's own path (empty for a new document) and when it
// was written.
struct KalanKurtarma {
  std::string kopya;
  std::string belgeYolu;
  std::time_t zaman = 0;
};

// The copies in `klasor` left by processes that no longer run (or by this one before this start),
// newest first.
std::vector<KalanKurtarma> kalanKurtarmalar(const std::string& klasor);
// Removes a copy found at start with its note.
void kurtarmaSil(const KalanKurtarma& k);
// Tells of each copy found at start, one question at a time: "Aç" opens it as the unsaved state of
// its document (the copy goes once it is open), "Sil" removes it, "İptal" keeps it for the next start.
void kurtarmalariSor(UygulamaBaglam& b, std::vector<KalanKurtarma> kalanlar);

}  // namespace zerka
