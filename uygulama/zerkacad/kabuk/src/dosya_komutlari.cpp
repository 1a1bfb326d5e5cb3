// Export to STEP, STL, OBJ and IGES, APT/CL import and export, open by extension, and the file
// menu's items for them.
#include "zerka/kabuk/dosya_komutlari.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include <xxhash.h>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka {

namespace {

constexpr const char* APT_GOREVI = "APT İçe Aktar";

void bildir(UygulamaBaglam& b, const std::string& metin) {
  if (b.mesajGoster) b.mesajGoster(metin);
}

bool seciliVar(UygulamaBaglam& b) { return !b.sahne->seciliVarliklar().empty(); }

// Says why nothing is written when the scene holds nothing an export takes.
bool yazilacakVar(UygulamaBaglam& b, const std::string& yol, bool secili) {
  if (b.sahne->disaAktarilacakVar(yol, secili)) return true;
  bildir(b, secili ? "Seçimde dışa aktarılacak katı gövde yok" : "Dışa aktarılacak görünür katı gövde yok");
  return false;
}

// A digest of the records the systems keep in the document (CAM, casting, features): their edits
// publish no scene event, so a change of the digest counts as a change of the document.
uint64_t ekOzeti(Sahne& sahne) {
  io::ZerkaBelge b;
  for (io::BelgeEki* e : sahne.belgeEkleri()) e->belgeyeYaz(b);
  // Computed paths and casting results make these records large: a fast hash keeps the digest cheap.
  XXH3_state_t* durum = XXH3_createState();
  XXH3_64bits_reset(durum);
  for (const io::EkChunk& c : b.ekler) {
    const uint64_t n = c.yuk.size();
    XXH3_64bits_update(durum, &c.etiket, sizeof c.etiket);
    XXH3_64bits_update(durum, &n, sizeof n);
    XXH3_64bits_update(durum, c.yuk.data(), c.yuk.size());
  }
  const uint64_t h = XXH3_64bits_digest(durum);
  XXH3_freeState(durum);
  return h;
}

// Changes since the last save or open: scene events counted as they come, the systems' records
// by their digest whenever the count is asked for.
struct DegisiklikSayaci {
  Sahne* sahne = nullptr;
  uint64_t sayac = 0;
  uint64_t kayitli = 0;
  uint64_t ozet = 0;
  std::chrono::steady_clock::time_point sonDenetim{};

  void ozetiDenetle() {
    sonDenetim = std::chrono::steady_clock::now();
    if (!sahne) return;
    const uint64_t yeni = ekOzeti(*sahne);
    if (yeni != ozet) ++sayac;
    ozet = yeni;
  }
  // Unsaved changes; a count that already differs needs no digest (the count only grows), and
  // without `zorla` the digest is taken at most every 250 ms.
  bool kaydedilmemis(bool zorla) {
    if (sayac != kayitli) return true;
    if (zorla || std::chrono::steady_clock::now() - sonDenetim >= std::chrono::milliseconds(250))
      ozetiDenetle();
    return sayac != kayitli;
  }
};

// Before the file dialog: when not even STEP, which takes surfaces too, has anything to write,
// the person learns it now rather than after choosing a name.
bool diyalogdanOnceYazilacakVar(UygulamaBaglam& b) {
  return yazilacakVar(b, "disa_aktarim.step", seciliVar(b));
}

}  // namespace

bool yenidenKurulamayanUyar(UygulamaBaglam& b, const std::vector<VarlikId>& govdeler, const char* is) {
  if (!b.partDesign || !b.sahne) return false;
  std::vector<std::string> adlar;
  for (const VarlikId g : govdeler)
    for (std::string& ad : b.partDesign->basarisizOncekiler(g))
      if (std::find(adlar.begin(), adlar.end(), ad) == adlar.end()) adlar.push_back(std::move(ad));
  if (adlar.empty()) return false;
  std::string liste;
  for (const std::string& ad : adlar) liste += (liste.empty() ? "" : ", ") + ad;
  bildir(b,
         "⚠ Parça yeniden kurulamadı (" + liste + " başarısız): " + is + " bu feature'lar olmadan yapılıyor");
  return true;
}

bool disaAktarmaUyarisi(UygulamaBaglam& b) {
  if (!b.sahne) return false;
  const bool secili = seciliVar(b);
  std::vector<VarlikId> govdeler;
  for (const Dugum& d : b.sahne->dugumler())
    if (secili ? b.sahne->seciliMi(d.varlik) : b.sahne->gorunurMu(d.varlik)) govdeler.push_back(d.varlik);
  return yenidenKurulamayanUyar(b, govdeler, "dışa aktarma");
}

std::string disaAktarmaYolu(const std::string& yol, int filtre) {
  const size_t ayrac = yol.find_last_of('/');
  const std::string ad = ayrac == std::string::npos ? yol : yol.substr(ayrac + 1);
  // "parca." has an extension only in name: a trailing dot asks for the filter's too.
  const size_t nokta = ad.find_last_of('.');
  if (nokta != std::string::npos && nokta + 1 < ad.size()) return yol;
  static const char* const uzantilar[4] = {".step", ".stl", ".obj", ".iges"};
  const char* u = filtre >= 0 && filtre < 4 ? uzantilar[filtre] : ".step";
  return (nokta == std::string::npos ? yol : yol.substr(0, yol.size() - 1)) + u;
}

void stepDisaAktarKomut(UygulamaBaglam& baglam) {
  if (!diyalogdanOnceYazilacakVar(baglam)) return;
  UygulamaBaglam* b = &baglam;
  disaAktarmaUyarisi(baglam);
  stepDosyasiSec(true, [b](const std::string& yol) {
    if (yol.empty()) return;
    const bool secili = seciliVar(*b);
    if (!yazilacakVar(*b, disaAktarmaYolu(yol, 0), secili)) return;
    std::string hata;
    if (b->sahne->stepDisaAktar(disaAktarmaYolu(yol, 0), secili, &hata)) {
      if (b->sonDosyaEkle) b->sonDosyaEkle(disaAktarmaYolu(yol, 0));
      bildir(*b, "STEP kaydedildi");
    } else {
      bildir(*b, "STEP kaydedilemedi" + (hata.empty() ? std::string() : " — " + hata));
    }
  });
}

void disaAktarKomut(UygulamaBaglam& baglam) {
  if (!diyalogdanOnceYazilacakVar(baglam)) return;
  DosyaSecimIstegi i;
  i.kaydet = true;
  i.filtreler = {{"STEP (*.step)", {"step"}},
                 {"STL (*.stl)", {"stl"}},
                 {"Wavefront OBJ (*.obj)", {"obj"}},
                 {"IGES (*.iges)", {"iges"}}};
  i.filtreUzantisi = true;
  UygulamaBaglam* b = &baglam;
  disaAktarmaUyarisi(baglam);
  dosyaSecFiltreli(std::move(i), [b](const std::string& secilen, int filtre) {
    if (secilen.empty()) return;
    const std::string yol = disaAktarmaYolu(secilen, filtre);
    const bool secili = seciliVar(*b);
    if (!yazilacakVar(*b, yol, secili)) return;
    std::string hata;
    if (b->sahne->disaAktar(yol, secili, &hata)) {
      if (b->sonDosyaEkle) b->sonDosyaEkle(yol);
      bildir(*b, "Dışa aktarıldı: " + yol);
    } else {
      bildir(*b, "Dışa aktarılamadı" + (hata.empty() ? std::string() : " — " + hata));
    }
  });
}

void aptIceAktarKomut(UygulamaBaglam& baglam) {
  UygulamaBaglam* b = &baglam;
  aptDosyasiSec(false, [b](const std::string& yol) { aptYol(*b, yol); });
}

void aptYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc) {
  if (yol.empty() || !baglam.cekirdek || !baglam.cam) {
    if (sonuc) sonuc(false);
    return;
  }
  if (baglam.sonDosyaEkle) baglam.sonDosyaEkle(yol);
  auto apt = std::make_shared<cam::AptSonuc>();
  UygulamaBaglam* b = &baglam;
  baglam.cekirdek->gorevHavuzu().gonder(
      APT_GOREVI,
      [apt, yol](GorevBaglam& g) {
        g.ilerleme(0.1f, "APT okunuyor");
        *apt = cam::aptOku(yol);
        g.ilerleme(1.0f, "Bitti");
      },
      [b, apt, sonuc] {
        bool tamam = false;
        if (apt->basarili) {
          std::string neden;
          uint32_t kimlik = 0;
          // One undo step: Geri Al takes the imported operation (and the tool it brought) away.
          b->cekirdek->islemUygula(std::make_unique<cam::CamAptIceAktarIslem>(b->cam, *apt, &kimlik, &neden));
          if (kimlik != 0) {
            b->cam->programPaneliAcik = true;
            if (b->tumunuSigdir) b->tumunuSigdir();
            bildir(*b, cam::aptIceAktarmaMetni(*apt));
            tamam = true;
          } else {
            bildir(*b, neden.empty() ? std::string("APT yolu boş / yüklenemedi") : neden);
          }
        } else {
          bildir(*b, apt->hata.empty() ? std::string("APT okunamadı") : "APT: " + apt->hata);
        }
        if (sonuc) sonuc(tamam);
      });
}

void aptDisaAktarKomut(UygulamaBaglam& baglam) {
  if (!baglam.cam) return;
  const bool op = baglam.cam->aktifOp != 0;
  const uint32_t id = op ? baglam.cam->aktifOp : baglam.cam->aktifIslem;
  if (id == 0) {
    bildir(baglam, "Önce üretim ağacından bir operasyon seçin");
    return;
  }
  // The file holds one record's path: which one is said before the dialog opens and after.
  const cam::CamOperasyon* o = op ? baglam.cam->opBul(id) : nullptr;
  const cam::CamIslem* i = op ? nullptr : baglam.cam->islemBul(id);
  const std::string ad = o ? o->ad : i ? i->ad : std::string();
  bildir(baglam, "APT: yalnız seçili \"" + ad + "\" dışa aktarılır");
  UygulamaBaglam* b = &baglam;
  aptDosyasiSec(true, [b, op, id, ad](const std::string& yol) {
    if (yol.empty()) return;
    std::string hata;
    const bool yazildi =
        b->cam->aptYaz(op ? cam::KayitTuru::Operasyon : cam::KayitTuru::Islem, id, yol, &hata);
    bildir(*b, yazildi        ? "APT dışa aktarıldı: \"" + ad + "\" (.apt)"
               : hata.empty() ? std::string("APT aktarılamadı (yol hesaplı mı?)")
                              : "APT aktarılamadı — " + hata);
  });
}

std::string dosyaUzantisi(const std::string& yol) {
  const size_t nokta = yol.find_last_of('.');
  if (nokta == std::string::npos) return {};
  std::string u = yol.substr(nokta);
  for (char& c : u)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return u;
}

namespace {

enum class AcmaTuru { Yok, Belge, Step, Apt };

AcmaTuru acmaTuru(const std::string& yol) {
  const std::string u = dosyaUzantisi(yol);
  if (u == ".zerkacad") return AcmaTuru::Belge;
  if (u == ".step" || u == ".stp") return AcmaTuru::Step;
  if (u == ".apt" || u == ".zerkaapt" || u == ".cl") return AcmaTuru::Apt;
  return AcmaTuru::Yok;
}

}  // namespace

bool acilabilirDosya(const std::string& yol) { return acmaTuru(yol) != AcmaTuru::Yok; }

std::vector<DosyaFiltresi> acilabilirFiltreler() {
  return {{"Desteklenen Dosyalar (*.zerkacad;*.step;*.stp;*.apt;*.ZerkaApt;*.cl)",
           {"zerkacad", "step", "stp", "apt", "ZerkaApt", "cl"}},
          {"ZerkaCAD Belgesi (*.zerkacad)", {"zerkacad"}},
          {"STEP Dosyaları (*.step;*.stp)", {"step", "stp"}},
          {"APT / CL (*.ZerkaApt;*.apt;*.cl)", {"ZerkaApt", "apt", "cl"}}};
}

void dosyaYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc) {
  if (yol.empty()) {
    if (sonuc) sonuc(false);
    return;
  }
  switch (acmaTuru(yol)) {
    case AcmaTuru::Belge:
      zerkaYol(baglam, yol, std::move(sonuc));
      break;
    case AcmaTuru::Apt:
      aptYol(baglam, yol, std::move(sonuc));
      break;
    case AcmaTuru::Step:
      stepYol(baglam, yol, std::move(sonuc));
      break;
    case AcmaTuru::Yok:
      bildir(baglam, "Desteklenmeyen dosya türü — .zerkacad, STEP (.step/.stp) ve .ZerkaApt açılabilir");
      if (sonuc) sonuc(false);
      break;
  }
}

void dosyaKomutlariniKur(UygulamaBaglam& baglam) {
  UygulamaBaglam* b = &baglam;
  Sahne* sahne = baglam.sahne;
  const auto govdeVar = [sahne](Cekirdek&) { return sahnedeGovdeVar(*sahne); };
  auto oge = [](const char* etiket, const char* simge, std::function<void(Cekirdek&)> eylem,
                std::function<bool(Cekirdek&)> etkin) {
    MenuOge o;
    o.grup = "Dosya";
    o.etiket = etiket;
    o.simge = simge;
    o.eylem = std::move(eylem);
    o.etkin = std::move(etkin);
    return o;
  };
  std::vector<MenuOge> yeni;
  yeni.push_back(oge("STEP İçe Aktar (sahneye ekler)...", "", [b](Cekirdek&) { stepIceAktarKomut(*b); }, {}));
  yeni.push_back(oge(
      "STEP Dışa Aktar...", "", [b](Cekirdek&) { stepDisaAktarKomut(*b); }, govdeVar));
  yeni.push_back(oge(
      "Dışa Aktar (STL/OBJ/IGES)...", "⭳", [b](Cekirdek&) { disaAktarKomut(*b); }, govdeVar));
  yeni.push_back(oge("APT Aç...", "⭱", [b](Cekirdek&) { aptIceAktarKomut(*b); }, {}));
  yeni.push_back(oge(
      "APT Aktar...", "⭳", [b](Cekirdek&) { aptDisaAktarKomut(*b); }, govdeVar));
  // After open and save; at the end of the group when they are not there.
  std::vector<MenuOge>& v = baglam.cekirdek->menuListesi().ogeler();
  auto it = std::find_if(v.begin(), v.end(), [](const MenuOge& o) {
    return o.grup == "Dosya" && o.etiket == "Farklı Kaydet (.zerkacad)...";
  });
  if (it == v.end())
    it = std::find_if(v.rbegin(), v.rend(), [](const MenuOge& o) { return o.grup == "Dosya"; }).base();
  else
    ++it;
  v.insert(it, std::make_move_iterator(yeni.begin()), std::make_move_iterator(yeni.end()));

  // Changes since the last save or open: entities made, removed, moved or edited, and every edit
  // of the CAM, casting and feature records (records, tools, points, parameters, computed paths
  // and results).
  auto d = std::make_shared<DegisiklikSayaci>();
  d->sahne = baglam.sahne;
  if (d->sahne) d->ozet = ekOzeti(*d->sahne);
  OlayGunlugu& o = baglam.cekirdek->olaylar();
  o.abone<VarlikEklendi>([d](const VarlikEklendi&) { ++d->sayac; });
  o.abone<VarlikSilindi>([d](const VarlikSilindi&) { ++d->sayac; });
  o.abone<DonusumDegisti>([d](const DonusumDegisti&) { ++d->sayac; });
  o.abone<ParametreDegisti>([d](const ParametreDegisti&) { ++d->sayac; });
  baglam.degisiklikSayaci = [d] {
    d->ozetiDenetle();
    return d->sayac;
  };
  baglam.kayitNoktasiAyarla = [d](uint64_t n) { d->kayitli = n; };
  baglam.kaydedilmemisDegisiklikVar = [d] { return d->kaydedilmemis(true); };
  baglam.kaydedilmemisIsareti = [d] { return d->kaydedilmemis(false); };
}

}  // namespace zerka
