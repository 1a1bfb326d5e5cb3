/*
 * Gathers searchable items from registered sources and ranks them against a typed query by fuzzy
 * matching. A refresh calls the sources' providers and stores their items; a search then reads
 * that stored list, so it shows the state of the last refresh. Scoring and match positions share
 * one letter folding, which lets a query typed in plain ASCII find Turkish text. The command
 * source rebuilds the command registry on each refresh, and its items look their command up there
 * when run.
 */
#include "zerka/ui/universal_arama.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "zerka/cekirdek/cekirdek.h"

namespace zerka::ui {

namespace {
bool asciiHarfRakam(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A text's letters for matching, each with where it starts in the text: `taban` is the plain lower
// ASCII letter (a Turkish letter, or a circumflexed vowel, as the ASCII letter it is spelt with),
// `tam` the lower-case letter itself. Other bytes stand for themselves.
struct Harf {
  char32_t taban, tam;
  int bayt;
};

std::vector<Harf> harfler(const std::string& s) {
  struct Cift {
    unsigned char b0, b1;
    char32_t taban, tam;
  };
  // Both cases of a letter map to the same values, so case is folded here. İ has i for both: in a
  // query it acts as a plain letter and finds ı as well.
  static constexpr Cift TURKCE[] = {
      {0xC3, 0xA7, 'c', U'ç'}, {0xC3, 0x87, 'c', U'ç'}, {0xC4, 0x9F, 'g', U'ğ'}, {0xC4, 0x9E, 'g', U'ğ'},
      {0xC4, 0xB1, 'i', U'ı'}, {0xC4, 0xB0, 'i', U'i'}, {0xC3, 0xB6, 'o', U'ö'}, {0xC3, 0x96, 'o', U'ö'},
      {0xC5, 0x9F, 's', U'ş'}, {0xC5, 0x9E, 's', U'ş'}, {0xC3, 0xBC, 'u', U'ü'}, {0xC3, 0x9C, 'u', U'ü'},
      {0xC3, 0xA2, 'a', U'â'}, {0xC3, 0x82, 'a', U'â'}, {0xC3, 0xAE, 'i', U'î'}, {0xC3, 0x8E, 'i', U'î'},
      {0xC3, 0xBB, 'u', U'û'}, {0xC3, 0x9B, 'u', U'û'}};
  std::vector<Harf> h;
  h.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    Harf harf{c, c, static_cast<int>(i)};
    size_t uz = 1;
    if (c >= 'A' && c <= 'Z') {
      harf.taban = harf.tam = c - 'A' + 'a';
    } else if (i + 1 < s.size()) {
      const auto c1 = static_cast<unsigned char>(s[i + 1]);
      for (const Cift& t : TURKCE)
        if (t.b0 == c && t.b1 == c1) {
          harf.taban = t.taban;
          harf.tam = t.tam;
          uz = 2;
        }
    }
    h.push_back(harf);
    i += uz;
  }
  return h;
}

// A plain letter of the query finds its Turkish letters too ("olcum" finds "Ölçüm"); a Turkish
// letter finds only itself, in either case.
bool eslesir(const Harf& sorgu, const Harf& metin) {
  return sorgu.taban == sorgu.tam ? sorgu.taban == metin.taban : sorgu.tam == metin.tam;
}

// A byte of another non-ASCII character counts as a word boundary, as punctuation does.
bool kelimeHarfi(char32_t c) { return c < 0x80 && asciiHarfRakam(static_cast<char>(c)); }
}  // namespace

void ZerkaUniversalArama::temizle() {
  kaynaklar.clear();
  ogeler.clear();
}

void ZerkaUniversalArama::yenile() {
  ogeler.clear();
  for (const ZerkaAramaKaynagi& k : kaynaklar) {
    if (!k.saglayici) continue;
    std::vector<ZerkaAramaOgesi> v = k.saglayici();
    for (ZerkaAramaOgesi& o : v) ogeler.push_back(std::move(o));
  }
}

// Takes the leftmost text letter that fits each query letter in turn and never goes back for a
// better place. Returns -1 when a query letter finds no place and 0 for an empty query. For "kut"
// in "Kutu": 9, then 1 + 3, then 1 + 6, plus 20 - 4 for the length, 36 in all.
int bulanikPuan(const std::string& sorgu, const std::string& metin) {
  if (sorgu.empty()) return 0;
  if (metin.empty()) return -1;
  const std::vector<Harf> q = harfler(sorgu), t = harfler(metin);
  int puan = 0, ardisik = 0;
  size_t p = 0;
  for (const Harf& c : q) {
    while (p < t.size() && !eslesir(c, t[p])) {
      ardisik = 0;
      ++p;
    }
    if (p >= t.size()) return -1;
    puan += p == 0 ? 9 : (!kelimeHarfi(t[p - 1].taban) ? 7 : 1);
    puan += 3 * ardisik;
    ++ardisik;
    ++p;
  }
  return puan + std::max(0, 20 - static_cast<int>(t.size()));
}

// Must walk the text exactly as bulanikPuan does, or the positions would not be those of the
// letters that scored. A partial match yields no positions at all.
std::vector<int> eslesmeKonumlari(const std::string& sorgu, const std::string& metin) {
  std::vector<int> konumlar;
  if (sorgu.empty() || metin.empty()) return konumlar;
  const std::vector<Harf> q = harfler(sorgu), t = harfler(metin);
  size_t p = 0;
  for (const Harf& c : q) {
    while (p < t.size() && !eslesir(c, t[p])) ++p;
    if (p >= t.size()) return {};
    konumlar.push_back(t[p].bayt);
    ++p;
  }
  return konumlar;
}

std::vector<ZerkaAramaOgesi> ZerkaUniversalArama::ara(const std::string& sorgu) const {
  if (sorgu.empty()) return ogeler;
  std::vector<std::pair<int, size_t>> puanlar;
  for (size_t i = 0; i < ogeler.size(); ++i) {
    const int s1 = bulanikPuan(sorgu, ogeler[i].baslik);
    int s2 = bulanikPuan(sorgu, ogeler[i].kaynak);
    // -1 / 2 is 0 in integer division, which would turn a miss into a match, so a miss keeps its
    // -1.
    s2 = s2 >= 0 ? s2 / 2 : -1;
    const int puan = std::max(s1, s2);
    if (puan >= 0) puanlar.push_back({puan, i});
  }
  // Equal scores stay in refresh order, which needs the stable sort.
  std::stable_sort(puanlar.begin(), puanlar.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<ZerkaAramaOgesi> sonuc;
  sonuc.reserve(puanlar.size());
  for (const auto& [p, i] : puanlar) sonuc.push_back(ogeler[i]);
  return sonuc;
}

void komutlariTopla(Cekirdek& cekirdek, KomutKaydi& kayit) {
  kayit.girdiler.clear();
  const std::string& aktif = cekirdek.workbenchler().aktif();
  for (const MenuOge& m : cekirdek.menuListesi().ogeler()) {
    if (!m.workbench.empty() && m.workbench != aktif) continue;
    if (m.etkin && !m.etkin(cekirdek)) continue;
    KomutGirdisi g;
    g.ad = m.etiket;
    g.grup = m.grup;
    Cekirdek* c = &cekirdek;
    // Holds its own copy of the menu entry but a bare pointer to the core, which must outlive the
    // registry's entries.
    g.calistir = [c, kopya = m] { komutCalistir(*c, kopya, "palet"); };
    kayit.girdiler.push_back(std::move(g));
  }
}

ZerkaAramaKaynagi komutKaynagi(Cekirdek& cekirdek, KomutKaydi& kayit) {
  Cekirdek* c = &cekirdek;
  KomutKaydi* k = &kayit;
  return {"Komut", [c, k] {
            komutlariTopla(*c, *k);
            std::vector<ZerkaAramaOgesi> v;
            for (const KomutGirdisi& g : k->girdiler) {
              ZerkaAramaOgesi o;
              o.baslik = g.ad;
              o.kaynak = "Komut";
              // Finds the command by label and group when run, because komutlariTopla may have
              // rebuilt the entries since; the label alone need not be unique. A command no longer
              // listed runs nothing.
              o.eylem = [k, ad = g.ad, grup = g.grup] {
                for (const KomutGirdisi& e : k->girdiler)
                  if (e.ad == ad && e.grup == grup) {
                    if (e.calistir) e.calistir();
                    return;
                  }
              };
              v.push_back(std::move(o));
            }
            return v;
          }};
}

}  // namespace zerka::ui
