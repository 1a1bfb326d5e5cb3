#include "zerka/ui/universal_arama.h"

#include <algorithm>
#include <cctype>

#include "zerka/cekirdek/cekirdek.h"

namespace zerka::ui {

namespace {
// C-locale lower case: only ASCII letters change, UTF-8 bytes stay as they are.
std::string kucult(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}
bool asciiHarfRakam(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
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

int bulanikPuan(const std::string& sorgu, const std::string& metin) {
  if (sorgu.empty()) return 0;
  if (metin.empty()) return -1;
  const std::string q = kucult(sorgu), t = kucult(metin);
  int puan = 0, ardisik = 0;
  size_t p = 0;
  for (char c : q) {
    while (p < t.size() && t[p] != c) {
      ardisik = 0;
      ++p;
    }
    if (p >= t.size()) return -1;
    puan += p == 0 ? 9 : (!asciiHarfRakam(t[p - 1]) ? 7 : 1);
    puan += 3 * ardisik;
    ++ardisik;
    ++p;
  }
  return puan + std::max(0, 20 - static_cast<int>(t.size()));
}

std::vector<int> eslesmeKonumlari(const std::string& sorgu, const std::string& metin) {
  std::vector<int> konumlar;
  if (sorgu.empty() || metin.empty()) return konumlar;
  const std::string q = kucult(sorgu), t = kucult(metin);
  size_t p = 0;
  for (char c : q) {
    while (p < t.size() && t[p] != c) ++p;
    if (p >= t.size()) return {};
    konumlar.push_back(static_cast<int>(p));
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
    s2 = s2 >= 0 ? s2 / 2 : -1;
    const int puan = std::max(s1, s2);
    if (puan >= 0) puanlar.push_back({puan, i});
  }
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
