#pragma once
// Recovery copies of a document with unsaved changes. A crash handler cannot write a whole
// document safely, so the copy is written from the main loop while changes stay unsaved: at the
// first change at once, then at most every few seconds, packed and written in the background; the
// idle loop wakes for a write that falls due, so no change waits longer than the interval. A
// crash or a lost device thus leaves the last copy behind (a lost device writes a fresh one before
// the program ends); a save, a document without unsaved changes and a clean end remove it. At the
// next start the program tells of each copy left by a process that no longer runs and offers to
// open it.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace zerka {

struct UygulamaBaglam;

// How often a copy is renewed while changes go on.
inline constexpr std::chrono::seconds KURTARMA_ARALIGI{5};
// How long a change may wait for a finished copy before the person is told that the copy lags:
// the interval plus time for packing and writing a large document.
inline constexpr std::chrono::seconds KURTARMA_GECIKME_SINIRI{15};

class KurtarmaKopyasi {
 public:
  using Zaman = std::chrono::steady_clock::time_point;

  // The copy "kurtarma-<process>-<sira>.zerkacad" in `klasor` (the state folder, ending in '/').
  KurtarmaKopyasi(std::string klasor, int sira);
  ~KurtarmaKopyasi();
  KurtarmaKopyasi(const KurtarmaKopyasi&) = delete;
  KurtarmaKopyasi& operator=(const KurtarmaKopyasi&) = delete;

  // After each frame, and from the idle loop when `vade` has come: renews the copy when the changes
  // moved on since it (the first at once, later ones KURTARMA_ARALIGI apart, a failed write again
  // after the interval); removes it when nothing is unsaved. A failed write and a copy that lags
  // its changes by more than KURTARMA_GECIKME_SINIRI are told in the status bar and a toast.
  // `kesin` asks the full unsaved check rather than the throttled one (no frame follows to ask
  // again). True when it told the person something (a frame should show it).
  bool tik(UygulamaBaglam& b, Zaman simdi, bool kesin = false);
  // When tik must run though no frame comes: at once when a write ended (its result is read) or a
  // throttled check said nothing is unsaved, at the end of the interval when changes wait for it,
  // at the lag limit while a change waits for a running write. None while nothing is owed.
  std::optional<Zaman> vade() const;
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
  // Reads the result of a write that ended; false when it failed (told to the person).
  bool sonucuAl(UygulamaBaglam& b);
  // The oldest change not in a finished copy, if any.
  std::optional<Zaman> enEskiYazilmamis() const;

  std::string klasor_, yol_, notYolu_;
  // The running write: its error text, empty when it succeeded.
  std::future<std::string> yazim_;
  uint64_t yazilanSayac_ = 0;
  bool denendi_ = false;  // a copy was begun since the document last had nothing unsaved
  bool yazildi_ = false;
  bool yeniden_ = false;  // the last write failed: try again after the interval
  Zaman sonYazim_{};
  // When a change not yet in any begun write was first seen, and the oldest change inside the
  // running write.
  std::optional<Zaman> bekleyen_, yazimdaki_;
  // The last tik's throttled check said nothing is unsaved: a full check is owed.
  bool kesinBorc_ = false;
  Zaman sonTik_{};
  bool gecikmeBildirildi_ = false;
  std::string sonHata_;  // the failure last told, so a repeat is not told again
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
