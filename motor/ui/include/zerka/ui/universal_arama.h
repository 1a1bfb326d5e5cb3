#pragma once
// Universal search: items from named sources (commands, scene objects, recent files, workbenches),
// ranked against a query by an in-order fuzzy match. Each item carries the action choosing it runs.
#include <functional>
#include <string>
#include <vector>

namespace zerka {

class Cekirdek;

struct KomutGirdisi {
  std::string ad;    // the command's label
  std::string grup;  // the command's group
  std::function<void()> calistir;
};

// The commands offered by one opening of the palette.
struct KomutKaydi {
  std::vector<KomutGirdisi> girdiler;
};

}  // namespace zerka

namespace zerka::ui {

struct ZerkaAramaOgesi {
  std::string baslik;
  std::string kaynak;  // scored at half weight
  std::function<void()> eylem;
};

struct ZerkaAramaKaynagi {
  std::string ad;
  std::function<std::vector<ZerkaAramaOgesi>()> saglayici;
};

class ZerkaUniversalArama {
 public:
  std::vector<ZerkaAramaKaynagi> kaynaklar;
  std::vector<ZerkaAramaOgesi> ogeler;

  void temizle();
  void kaynakEkle(ZerkaAramaKaynagi k) { kaynaklar.push_back(std::move(k)); }
  // Takes the items of every source, in source order.
  void yenile();
  // Items scoring 0 or more, best first; equal scores keep their refresh order.
  std::vector<ZerkaAramaOgesi> ara(const std::string& sorgu) const;
};

// -1 when the text does not hold the query's letters in order, else a score. Case is ignored, and
// a Turkish letter matches its ASCII spelling ("olcum" finds "Ölçüm").
int bulanikPuan(const std::string& sorgu, const std::string& metin);
// Byte positions in the text where the matched letters start; empty unless the whole query matches.
std::vector<int> eslesmeKonumlari(const std::string& sorgu, const std::string& metin);

// The enabled commands of the active workbench, each run through the executor as "palet".
void komutlariTopla(Cekirdek& cekirdek, KomutKaydi& kayit);
// The "Komut" source: gathers the index, one item per entry; choosing an item runs the first entry
// with the same label and group, so commands that share a label keep their own action.
ZerkaAramaKaynagi komutKaynagi(Cekirdek& cekirdek, KomutKaydi& kayit);

}  // namespace zerka::ui
