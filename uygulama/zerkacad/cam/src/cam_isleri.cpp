// Toolpath jobs: the record checked and its geometry extracted on the main thread, the strategy
// run on a pool worker over copies, the result applied and drawn on the main thread.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <numbers>

#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/delik.h"
#include "zerka/cam/op_yolu.h"
#include "zerka/cam/strateji.h"
#include "zerka/cam/strateji_3d.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::cam {

namespace {

// What the worker writes and the completion reads.
struct IsSonucu {
  TakimYolu yol;
  std::string hata;
  // Shown with a path that was made (the path stands).
  std::string uyari;
  // The path drills deeper than three diameters in one stroke: the peck cycle is offered.
  bool kademeliOnerisi = false;
};

StratejiBaglam baglamKur(GorevBaglam& g) {
  StratejiBaglam b;
  b.ilerleme = [&g](float oran, const char* metin) { g.ilerleme(oran, metin ? metin : ""); };
  b.iptal = [&g] { return g.iptalMi(); };
  return b;
}

// Runs the strategy and turns its exceptions into the job's error text.
template <typename F>
void korumaliCalistir(IsSonucu& s, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    s.hata = std::string("Hesap hatası: ") + e.what();
  } catch (...) {
    s.hata = "Hesap hatası (bilinmeyen)";
  }
}

// What a job takes from its record's set-up, in the axis system `c` the path is made in: the
// stock's outline, top and bottom and the safety plane's height.
struct KurulumSinirlari {
  Kutu2 stok;
  double enAzGuvenliZ = -1e300;
  double stokUstZ = -1e300;
  double stokAltZ = -1e300;
  std::shared_ptr<const StokHaritasi> kalanStok;
};

KurulumSinirlari kurulumSinirlari(const CamSistemi& cam, ProgramKaydi k, const EksenTakimi& c = {}) {
  KurulumSinirlari s;
  const PartOperasyon* p = cam.kayitParcaOpu(k);
  if (!p) return s;
  s.enAzGuvenliZ = CamSistemi::guvenlikDuzlemiZ(*p);
  if (!c.dunyaMi()) s.enAzGuvenliZ = c.icine(p->orijin + c.z * p->guvenlikDuzlemi).z;
  Vec3<double> a, b;
  if (cam.stokKutusu(*p, a, b)) {
    Kutu2& k2 = s.stok;
    for (int n = 0; n < 8; ++n) {
      const Vec3<double> q = c.icine({(n & 1) ? b.x : a.x, (n & 2) ? b.y : a.y, (n & 4) ? b.z : a.z});
      k2 = {std::min(k2.minX, q.x), std::min(k2.minY, q.y), std::max(k2.maxX, q.x), std::max(k2.maxY, q.y)};
      s.stokUstZ = std::max(s.stokUstZ, q.z);
      s.stokAltZ = n == 0 ? q.z : std::min(s.stokAltZ, q.z);
    }
  }
  return s;
}

// The warning for a path (world coordinates) whose cuts go below its set-up's stock, along the
// set-up's Z (`c`); empty when they do not or there is no stock.
std::string stokAltiUyarisi(const TakimYolu& y, const EksenTakimi& c, double stokAltZ) {
  if (!(stokAltZ > -1e299)) return {};
  double enAlt = 1e300;
  for (size_t i = 1; i < y.hamleler.size(); ++i)
    if (y.hamleler[i].tip != 0) enAlt = std::min(enAlt, c.icine(y.hamleler[i].konum).z);
  if (!(enAlt < stokAltZ - 1e-6)) return {};
  char b[160];
  std::snprintf(b, sizeof b, "Kesim stoğun tabanının %.3f mm altına iner (tabla / bağlama)",
                stokAltZ - enAlt);
  return b;
}

// Two messages as one line.
std::string ekle(std::string a, const std::string& b) {
  if (b.empty()) return a;
  return a.empty() ? b : a + " · " + b;
}

// What the NC writer will judge a record's path against: its set-up's frame and stock, the cuts of
// the records before it there, its tool, its step-down and whether it pecks already.
struct YolDenetimi {
  NcCercevesi cerceve;
  std::vector<KesimKaydi> onceki;
  Takim takim;
  double dalmaSiniri = 0;
  bool gagali = false;
};

// The path (world) judged so: a cut deeper than the tool reaches refuses it; a stroke deeper than
// three diameters is said, and the peck cycle offered where the record does not peck yet.
void yoluYargila(IsSonucu& s, const YolDenetimi& d) {
  if (!s.hata.empty() || s.yol.bos()) return;
  const YolHukmu h = yoluDenetle(d.cerceve, d.onceki, s.yol.hamleler, haritaTakimi(d.takim), d.dalmaSiniri);
  if (h.erisimSayisi > 0) {
    s.hata = erisimMetni(d.takim, h);
    return;
  }
  if (h.derinDelikSayisi > 0) {
    s.uyari = ekle(s.uyari, derinDelikMetni(d.takim, h, d.gagali));
    s.kademeliOnerisi = !d.gagali;
  }
}

// A path made in the axis system `c`, back in world coordinates.
void dunyayaDondur(TakimYolu& y, const EksenTakimi& c) {
  if (c.dunyaMi()) return;
  for (Hamle& h : y.hamleler) h.konum = c.disina(h.konum);
  for (Vec3<double>& p : y.delikNoktalari) p = c.disina(p);
}

StratejiBaglam baglamKur(GorevBaglam& g, const KurulumSinirlari& s) {
  StratejiBaglam b = baglamKur(g);
  b.stokSiniri = s.stok;
  b.enAzGuvenliZ = s.enAzGuvenliZ;
  b.stokUstZ = s.stokUstZ;
  b.kalanStok = s.kalanStok;
  return b;
}

}  // namespace

bool* CamSistemi::mesgulBayragi(KayitTuru tur, uint32_t kimlik) {
  if (tur == KayitTuru::Islem) {
    CamIslem* i = islemBul(kimlik);
    return i ? &i->hesaplaniyor : nullptr;
  }
  CamOperasyon* o = opBul(kimlik);
  return o ? &o->hesaplaniyor : nullptr;
}

uint64_t CamSistemi::istekKaydet(KayitTuru tur, uint32_t kimlik) {
  const uint64_t n = ++istekSayaci_;
  sonIstek_[{uint8_t(tur), kimlik}] = n;
  return n;
}

bool CamSistemi::sonIstekMi(KayitTuru tur, uint32_t kimlik, uint64_t istek) const {
  auto it = sonIstek_.find({uint8_t(tur), kimlik});
  return it != sonIstek_.end() && it->second == istek;
}

void CamSistemi::gorevBitti(uint64_t gorev, bool hatali) {
  auto it = isler_.find(gorev);
  if (it == isler_.end()) return;  // not a CAM job
  const Is is = it->second;
  isler_.erase(it);
  if (!sonIstekMi(is.tur, is.kimlik, is.istek)) return;  // a newer job owns the record now
  sonIstek_.erase({uint8_t(is.tur), is.kimlik});
  // A failed or cancelled job never ran its completion: free only its own record.
  if (hatali)
    if (bool* b = mesgulBayragi(is.tur, is.kimlik)) *b = false;
}

bool CamSistemi::hesapla(uint32_t kimlik) {
  CamIslem* islem = islemBul(kimlik);
  if (!islem || islem->hesaplaniyor) return false;
  const Takim* takim = takimBul(int32_t(islem->takimNo));
  if (!takim) {
    islem->mesaj = takimlar_.empty() ? "Takım kütüphanesi boş"
                                     : "Takım bulunamadı (#" + std::to_string(islem->takimNo) + ")";
    return false;
  }
  const Dugum* d = sahne->dugum(islem->kaynakGovde);
  if (!d || !d->govde || !d->govde->gecerli()) {
    islem->mesaj = "Kaynak gövde geçersiz — Geometri sekmesinden seçim yapın";
    return false;
  }
  // The path is made in the axis system its heights were taken in, the set-up's.
  const EksenTakimi c = hesapCercevesi({KayitTuru::Islem, kimlik});
  if (!(islem->cerceve == c)) {
    islem->mesaj =
        "Yükseklikler parça operasyonunun şimdiki eksenlerinde alınmadı (eksenler değişti) — "
        "geometriyi yeniden atayın";
    return false;
  }
  islem->mesaj.clear();
  KurulumSinirlari sinir = kurulumSinirlari(*this, {KayitTuru::Islem, kimlik}, c);
  // A finishing pass comes down by rapid to just over what the records before it left (their tools
  // taken 0.15 mm thinner: the map counts a cell cut when its centre comes within half a cell of the
  // tool, and material beside a cut must stay in it).
  if (islem->tip == 4 || islem->tip == 6 || islem->tip == 7 || islem->tip == 8)
    sinir.kalanStok = oncekiStok(*islem, 0.15);
  // The job's copy crosses at the set-up's safety plane unless the işlem sets its own.
  CamIslem kopya = *islem;
  kopya.guvenliZ = gecisYuksekligi(kopya.guvenliZ, kopya.guvenliZKendi, sinir.enAzGuvenliZ);
  const DonusumBilesen& tf = d->donusum;
  const geometri::BrepGovde& govde = *d->govde;
  auto sonuc = std::make_shared<IsSonucu>();
  std::function<void(GorevBaglam&)> is;
  const uint8_t tip = islem->tip;

  if (tip == 0 || tip == 1) {
    if (islem->yuzId == 0) {
      islem->mesaj = "Yüz seçilmedi (Geometri sekmesi → Seçimden Al)";
      return false;
    }
    const auto konturlar = govde.yuzKonturlari(int(islem->yuzId), 0.02);
    if (konturlar.empty()) {
      islem->mesaj = "Yüz konturu çıkarılamadı";
      return false;
    }
    BolgeListesi bolge;
    double zmin = 1e300, zmax = -1e300;
    for (const auto& k : konturlar) {
      std::vector<Vec2<double>> p;
      p.reserve(k.size());
      for (const Vec3<double>& q : k) {
        const Vec3<double> w = c.icine(tf.noktaDonustur(q));
        zmin = std::min(zmin, w.z);
        zmax = std::max(zmax, w.z);
        p.push_back({w.x, w.y});
      }
      bolge.push_back(std::move(p));
    }
    if (zmax - zmin > 0.5) {
      islem->mesaj = c.dunyaMi()
                         ? "Yüz yatay (XY düzlemine paralel) değil — 2.5D operasyon için yatay yüz gerekli"
                         : "Yüz parça operasyonunun XY düzlemine paralel değil — 2.5D operasyon için "
                           "takım eksenine dik yüz gerekli";
      return false;
    }
    is = [sonuc, i = kopya, t = *takim, bolge = std::move(bolge), cep = tip == 1, sinir, c](GorevBaglam& g) {
      korumaliCalistir(*sonuc, [&] {
        sonuc->yol = cep ? cepYoluOlustur(i, t, bolge, baglamKur(g, sinir)) : profilYoluOlustur(i, t, bolge);
        if (sonuc->yol.bos()) sonuc->hata = "Takım yolu üretilemedi (takım bu geometriye sığmıyor olabilir)";
        dunyayaDondur(sonuc->yol, c);
      });
    };
  } else if (tip == 2) {
    // Each hole down to the bottom its pick read (its depth below the işlem's top here; a through
    // hole past its exit by the drill's point and the breakthrough margin), the işlem's bottom
    // where none was read; centres and heights in the set-up's axis system, whose Z every hole
    // must run along.
    std::vector<Vec3<double>> merkezler;
    std::vector<double> derinlikler;
    const std::vector<uint32_t>& yuzler = islem->delikYuzleri;
    const bool okunmus = islem->delikler.size() == yuzler.size();
    for (size_t k = 0; k < yuzler.size(); ++k) {
      geometri::YuzBilgisi b;
      if (!govde.yuzBilgisi(int(yuzler[k]), b) || !b.silindir) continue;
      const Vec3<double> o = tf.noktaDonustur(b.eksenMerkezi);
      const Vec3<double> eksen = tf.noktaDonustur(b.eksenMerkezi + b.eksen) - o;
      if (std::abs(eksen.nokta(c.z)) < std::cos(0.5 * std::numbers::pi / 180) * eksen.uzunluk()) {
        islem->mesaj = "Delik ekseni takım eksenine paralel değil — bu delik bu kurulumda delinemez";
        return false;
      }
      merkezler.push_back(c.icine(o));
      const DelikNoktasi* n = okunmus ? &islem->delikler[k] : nullptr;
      // The spot cycle centres a hole whose diameter was read: to where the point is that wide.
      const PuntaOlcusu punta =
          n && kopya.delikDongusu == 0 ? puntaOlcusu(*takim, n->cap, 0.0, 0.0) : PuntaOlcusu{};
      if (punta.derinlik > 1e-6)
        derinlikler.push_back(kopya.ustZ - c.icine(n->konum).z + punta.derinlik);
      else
        derinlikler.push_back(n && n->derinlik > 1e-6
                                  ? kopya.ustZ - (c.icine(n->konum).z - n->derinlik) +
                                        delikTasmasi(*takim, n->boydan, kopya.delikGecisPayi)
                                  : 0.0);
    }
    if (merkezler.empty()) {
      islem->mesaj = "Delik merkezi bulunamadı (silindirik yüz seçin)";
      return false;
    }
    if (kopya.delikDongusu != 0) sonuc->uyari = matkapCapiUyarisi(*takim, islem->delikler);
    is = [sonuc, i = kopya, m = std::move(merkezler), d = std::move(derinlikler), c](GorevBaglam&) {
      korumaliCalistir(*sonuc, [&] {
        sonuc->yol = delikYoluOlustur(i, m, true, false, &d);
        dunyayaDondur(sonuc->yol, c);
      });
    };
  } else {
    if (d->konumlar.empty() || d->indeksler.empty()) {
      islem->mesaj = "Gövdenin üçgen mesh verisi yok";
      return false;
    }
    YuzeyAgi ag;
    ag.kosesler.reserve(d->konumlar.size());
    for (const Vec3<float>& p : d->konumlar)
      ag.kosesler.push_back(c.icine(tf.noktaDonustur(Vec3<double>{p.x, p.y, p.z})));
    ag.indeksler = d->indeksler;
    BolgeListesi surus;
    if (tip == 6 || tip == 8) {
      for (uint32_t k : islem->surusKenarlari) {
        const auto noktalar = govde.kenarNoktalari(int(k));
        if (noktalar.size() < 2) continue;
        std::vector<Vec2<double>> p;
        for (const Vec3<double>& q : noktalar) {
          const Vec3<double> w = c.icine(tf.noktaDonustur(q));
          p.push_back({w.x, w.y});
        }
        surus.push_back(std::move(p));
      }
      if (surus.empty()) {
        islem->mesaj = "Sürüş kenarı çıkarılamadı (Geometri → Seçimden Al ile kenar seçin)";
        return false;
      }
    }
    is = [sonuc, i = kopya, t = *takim, ag = std::move(ag), s = std::move(surus), tip, sinir,
          c](GorevBaglam& g) {
      korumaliCalistir(*sonuc, [&] {
        StratejiBaglam b = baglamKur(g, sinir);
        b.uyari = &sonuc->uyari;
        sonuc->yol = ucBoyutluYolOlustur(tip, i, t, ag, s, b);
        if (sonuc->yol.bos()) sonuc->hata = "Takım yolu üretilemedi (OpenCAMLib boş sonuç)";
        dunyayaDondur(sonuc->yol, c);
      });
    };
  }

  // The path, once made, is judged on the stock the records before it leave in its set-up.
  const ProgramKaydi kayit{KayitTuru::Islem, kimlik};
  auto denetim = std::make_shared<const YolDenetimi>(
      YolDenetimi{kurulumCercevesi(kayitParcaOpu(kayit)), oncekiKesimler(kayit), *takim, dalmaSiniri(*islem),
                  islem->delikDongusu == 2});
  is = [is = std::move(is), sonuc, denetim](GorevBaglam& g) {
    is(g);
    korumaliCalistir(*sonuc, [&] { yoluYargila(*sonuc, *denetim); });
  };
  islem->hesaplaniyor = true;
  const uint64_t istek = istekKaydet(KayitTuru::Islem, kimlik);
  auto bitince = [c = canli_, sonuc, kimlik, istek, cerceve = c, stokAlt = sinir.stokAltZ] {
    CamSistemi* s = *c;
    if (!s || !s->sonIstekMi(KayitTuru::Islem, kimlik, istek)) return;  // superseded: dropped
    CamIslem* i = s->islemBul(kimlik);
    if (!i) return;
    i->hesaplaniyor = false;
    i->kademeliOnerisi = sonuc->hata.empty() && sonuc->kademeliOnerisi;
    if (!sonuc->hata.empty()) {
      i->mesaj = sonuc->hata;
      return;
    }
    i->yol = std::move(sonuc->yol);
    i->kirli = false;
    i->mesaj = ekle(ekle(s->derinFinisUyarisi(*i), sonuc->uyari), stokAltiUyarisi(i->yol, cerceve, stokAlt));
    s->yolGorselGuncelle(*i);
    s->cekirdek->olaylar().yayinla(CamYoluHesaplandi{kimlik, uint32_t(i->yol.hamleler.size())},
                                   i->ad.c_str());
  };
  const uint64_t gorev =
      cekirdek->gorevHavuzu().gonder("CAM: " + islem->ad, std::move(is), std::move(bitince));
  isler_[gorev] = {KayitTuru::Islem, kimlik, istek};
  return true;
}

void CamSistemi::kirliIslemleriHesapla() {
  // By id: a queued job may not grow the list, but the ids are what stays valid.
  std::vector<uint32_t> adaylar;
  for (const CamIslem& i : islemler_)
    if (i.aktif && i.kirli && !i.hesaplaniyor && i.kaynakGovde != 0) adaylar.push_back(i.kimlik);
  for (uint32_t k : adaylar) hesapla(k);
}

bool CamSistemi::opHesapla(uint32_t kimlik) {
  CamOperasyon* op = opBul(kimlik);
  if (!op || op->hesaplaniyor) return false;
  const Takim* takim = takimBul(int32_t(op->takimId));
  if (!takim) {
    op->mesaj = takimlar_.empty() ? "Takım kütüphanesi boş"
                                  : "Takım bulunamadı (#" + std::to_string(op->takimId) + ")";
    return false;
  }
  // The path is made in the set-up's axis system, where the geometry was picked, and kept in
  // world coordinates; an axis left at "Z Ekseni" is the set-up's Z.
  const EksenTakimi cerceve = hesapCercevesi({KayitTuru::Operasyon, kimlik});
  if (!(op->geometri.cerceve == cerceve) && !op->geometriEksik()) {
    op->mesaj =
        "Geometri parça operasyonunun şimdiki eksenlerinde seçilmedi (eksenler değişti) — geometriyi "
        "yeniden seçin";
    return false;
  }
  op->takimEkseni.yon = takimEkseniYonu(*op);
  op->mesaj.clear();
  auto sonuc = std::make_shared<IsSonucu>();
  const KurulumSinirlari sinir = kurulumSinirlari(*this, {KayitTuru::Operasyon, kimlik}, cerceve);
  // The path, once made, is judged on the stock the records before it leave in its set-up.
  const ProgramKaydi kayit{KayitTuru::Operasyon, kimlik};
  auto denetim = std::make_shared<const YolDenetimi>(
      YolDenetimi{kurulumCercevesi(kayitParcaOpu(kayit)), oncekiKesimler(kayit), *takim, dalmaSiniri(*op),
                  delikDongusuBul(*op) == 2});
  auto is = [sonuc, o = *op, t = *takim, sinir, cerceve, denetim](GorevBaglam& g) {
    korumaliCalistir(*sonuc, [&] {
      sonuc->yol = opYoluOlustur(o, t, baglamKur(g, sinir), sonuc->hata, &sonuc->uyari);
      dunyayaDondur(sonuc->yol, cerceve);
      yoluYargila(*sonuc, *denetim);
    });
  };
  op->hesaplaniyor = true;
  const uint64_t istek = istekKaydet(KayitTuru::Operasyon, kimlik);
  auto bitince = [c = canli_, sonuc, kimlik, istek, cerceve, stokAlt = sinir.stokAltZ] {
    CamSistemi* s = *c;
    if (!s || !s->sonIstekMi(KayitTuru::Operasyon, kimlik, istek)) return;
    CamOperasyon* o = s->opBul(kimlik);
    if (!o) return;
    o->hesaplaniyor = false;
    o->kademeliOnerisi = sonuc->hata.empty() && sonuc->kademeliOnerisi;
    if (!sonuc->hata.empty()) {
      o->mesaj = sonuc->hata;
      o->yolGecerli = false;
      return;
    }
    o->yol = std::move(sonuc->yol);
    o->mesaj = ekle(sonuc->uyari, stokAltiUyarisi(o->yol, cerceve, stokAlt));
    o->yolGecerli = true;
    o->kirli = false;
    s->yolGorselGuncelle(*o);
    s->cekirdek->olaylar().yayinla(CamOpYoluHesaplandi{kimlik, uint32_t(o->yol.hamleler.size())},
                                   o->ad.c_str());
  };
  const uint64_t gorev =
      cekirdek->gorevHavuzu().gonder("CAM Op: " + op->ad, std::move(is), std::move(bitince));
  isler_[gorev] = {KayitTuru::Operasyon, kimlik, istek};
  return true;
}

void CamSistemi::yolCizgisiGuncelle(const TakimYolu& yol, const std::string& ad, uint32_t& yolVarlik) {
  std::vector<geometri::CizgiKosesi> cizgiler;
  for (size_t i = 1; i < yol.hamleler.size(); ++i) {
    if (yol.hamleler[i].tip == 0) continue;
    const Vec3<double>&a = yol.hamleler[i - 1].konum, &b = yol.hamleler[i].konum;
    cizgiler.push_back({{float(a.x), float(a.y), float(a.z)}, 0});
    cizgiler.push_back({{float(b.x), float(b.y), float(b.z)}, 0});
  }
  const SinirKutusu kutu = yol.sinirKutusu();
  if (cizgiler.empty() || !kutu.gecerli()) {
    if (yolVarlik != 0) {
      const uint32_t eski = yolVarlik;
      yolVarlik = 0;
      sahne->sil(eski);
    }
    return;
  }
  if (yolVarlik != 0 && sahne->dugum(yolVarlik)) {
    sahne->cizgiDugumuGuncelle(yolVarlik, std::move(cizgiler), kutu);
  } else {
    yolVarlik =
        sahne->cizgiDugumuEkle(ad + " Yolu", yolGrubu(), {0.1f, 0.85f, 1.0f}, std::move(cizgiler), kutu);
  }
  // The lines are there to be seen: a pick of the part's faces, edges or bodies passes them.
  if (Dugum* d = sahne->dugum(yolVarlik)) d->secilmez = true;
}

void CamSistemi::yolGorselGuncelle(CamIslem& islem) {
  yolCizgisiGuncelle(islem.yol, islem.ad, islem.yolVarlik);
}
void CamSistemi::yolGorselGuncelle(CamOperasyon& op) { yolCizgisiGuncelle(op.yol, op.ad, op.yolVarlik); }

uint32_t CamSistemi::yolGrubu() {
  if (programGrubu == 0 || !sahne->dunya().yasiyor(programGrubu))
    programGrubu = sahne->grupEkle("CAM Programı", VARLIK_YOK);
  return programGrubu;
}

}  // namespace zerka::cam
