// CAM records in the document file: one field function per record kind names its fields in
// order for both the writer and the reader.
#include "zerka/cam/cam_belge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "zerka/belge/kayit_alanlari.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::cam {

namespace {

// The path, with its moves, hole points and measures: the NC program is written from it.
template <typename V, typename T>
void yolAlanlari(V& v, T& y) {
  v.kayitListesi(y.hamleler, [](auto& a, auto& h) { a(h.tip)(h.konum)(h.ilerleme); });
  v(y.delikNoktalari)(y.kesmeUzunlugu)(y.hizliUzunluk)(y.sure)(y.delikTabanlari);
}

template <typename V, typename T>
void takimAlanlari(V& v, T& t) {
  v(t.numara)(t.ad)(t.tip)(t.cap)(t.koseYaricapi)(t.ucAcisi)(t.kesiciBoyu)(t.agiz)(t.kademeCapi2)(
      t.kademeCapi3)(t.girisCapi)(t.kademeBoyu1)(t.kademeBoyu2)(t.aci2)(t.taperAcisi)(t.ustKesimYaricapi)(
      t.sapCapi)(t.toplamBoy)(t.hatve);
}

// The running state (`hesaplaniyor`, `yolVarlik`) is not kept: a loaded record is idle and its
// path line is drawn anew.
template <typename V, typename T>
void islemAlanlari(V& v, T& i) {
  v(i.kimlik)(i.ad)(i.tip)(i.aktif)(i.kaynakGovde)(i.yuzId)(i.delikYuzleri)(i.takimNo)(i.guvenliZ)(
      i.geriCekmeZ)(i.ustZ)(i.altZ)(i.zHatvesi)(i.yanalHatve)(i.yuzeyPayi)(i.ofsetYonu)(i.girisTipi)(
      i.rampaAcisi)(i.helisCapi)(i.tabEtkin)(i.tabGenisligi)(i.tabYuksekligi)(i.tabSayisi)(i.delikDongusu)(
      i.peckDerinligi)(i.bekleme)(i.disAdimi)(i.devir)(i.ilerleme)(i.dalmaIlerlemesi)(i.ornekleme)(
      i.minOrnekleme)(i.taramaAcisi)(i.cepIciDoldur)(i.oncekiTakimCapi)(i.scallop)(i.dikEsigi)(
      i.surusKenarlari)(i.ofsetPaso)(i.kirli)(i.mesaj);
  v.altKayit([&](auto& a) { yolAlanlari(a, i.yol); });
  v(i.guvenliZKendi);
  v.kayitListesi(i.delikler, [](auto& a, auto& n) { a(n.konum)(n.cap)(n.derinlik)(n.boydan); });
  // Older files have none: their heights were taken in world coordinates.
  v.altKayit([&](auto& a) { a(i.cerceve.orijin)(i.cerceve.x)(i.cerceve.y)(i.cerceve.z); });
  v(i.delikGecisPayi);
}

template <typename V, typename T>
void geometriAlanlari(V& v, T& g) {
  v.kayitListesi(g.konturlar, [](auto& a, auto& k) { a(k); });
  v.kayitListesi(g.adalar, [](auto& a, auto& k) { a(k); });
  v.kayitListesi(g.noktalar,
                 [](auto& a, auto& n) { a(n.konum)(n.aktif)(n.baslangic)(n.cap)(n.derinlik)(n.boydan); });
  v(g.hedefCap)(g.yedekBayrak1)(g.yedekBayrak2)(g.ustZ)(g.altZ)(g.ustZYuzu)(g.altZYuzu)(g.yedekKimlik)(
      g.kaynakGovde)(g.yedekListe)(g.derinlik)(g.ofsetUst)(g.ofsetKontur)(g.ofsetTaban)(g.ofsetCheck)(
      g.ustDuzlem)(g.altDuzlem)(g.acikKenarlar)(g.acikTaban)(g.gecisPayi);
  // Older files have none: their geometry was picked in world coordinates.
  v.altKayit([&](auto& a) { a(g.cerceve.orijin)(g.cerceve.x)(g.cerceve.y)(g.cerceve.z); });
  // Older files have none: a pocket cut within its floor's outline.
  v.kayitListesi(g.acikKenarCizgileri, [](auto& a, auto& k) { a(k); });
}

template <typename V, typename T>
void stratejiAlanlari(V& v, T& s) {
  v(s.yolStili)(s.frezYonu)(s.koseTipi)(s.radyalMod)(s.eksenelMod)(s.finisMod)(s.koseYaricapi)(
      s.makineToleransi)(s.takimTarafi)(s.kompanzasyon)(s.kompanzasyonEtkin)(s.tabEtkin)(s.tabAdet)(
      s.tabGenisligi)(s.tabYuksekligi)(s.radyalPas)(s.pasMesafe)(s.yanalCapYuzde)(s.yanalHatveMm)(
      s.seviyeSayisi)(s.kesimDerinligi)(s.yanPay)(s.tabanPayi)(s.tamFinis)(s.scallopOnle)(s.rasterAcisi)(
      s.trokoidalEtkin)(s.trokoidalAdim)(s.trokoidalGenislik)(s.dongu)(s.dwellModu)(s.noktaSirasi)(
      s.peckDerinlik)(s.geriCekme)(s.dwellDeger)(s.peckAzaltma)(s.minPeck)(s.delikGecisPayi);
  // Older files have none: a spot to the hole's diameter.
  v(s.puntaPahi);
}

template <typename V, typename T>
void makroAlanlari(V& v, T& m) {
  v(m.tip)(m.aktif)(m.ozel)(m.hareket);
  v.kayitListesi(m.adimlar,
                 [](auto& a, auto& s) { a(s.tip)(s.mesafe)(s.aci)(s.yaricap)(s.hedefZ)(s.yedekDeger); });
  v(m.aci)(m.yaricap)(m.mesafe)(m.guvenliZ)(m.yaklasmaZ)(m.sicrama)(m.yedekSayi1)(m.yedekSayi2);
}

template <typename V, typename T>
void opAlanlari(V& v, T& o) {
  v(o.kimlik)(o.ad)(o.tip)(o.aciklama)(o.takimId);
  v.altKayit([&](auto& a) { geometriAlanlari(a, o.geometri); });
  v.altKayit([&](auto& a) { stratejiAlanlari(a, o.strateji); });
  v.altKayit([&](auto& a) {
    auto& f = o.ilerlemeler;
    a(f.devir)(f.kesmeHizi)(f.ilerleme)(f.dalmaIlerlemesi)(f.yaklasmaIlerlemesi)(f.geriCekmeIlerlemesi)(
        f.disBasinaIlerleme)(f.finisIlerlemesi);
  });
  v.kayitListesi(o.makrolar, [](auto& a, auto& m) { makroAlanlari(a, m); });
  v.altKayit(
      [&](auto& a) { a(o.takimEkseni.yon)(o.takimEkseni.kip)(o.takimEkseni.yuz)(o.takimEkseni.nokta); });
  v(o.yolGecerli)(o.kirli)(o.bastirildi)(o.mesaj);
  v.altKayit([&](auto& a) { yolAlanlari(a, o.yol); });
  v(o.guvenliZKendi);
}

template <typename V, typename T>
void parcaOpAlanlari(V& v, T& p) {
  v(p.kimlik)(p.ad)(p.orijin)(p.xEkseni)(p.yEkseni)(p.zEkseni)(p.makineAdi)(p.kinematik)(p.kontrolcu)(
      p.isOfseti)(p.hizliHareket)(p.takimDegisimPozisyonu)(p.devirMin)(p.devirMaks)(p.sogutma)(
      p.guvenlikDuzlemi);
  v.altKayit([&](auto& a) {
    auto& s = p.stok;
    a(s.tip)(s.boyut)(s.orijin)(s.pay)(s.kaynakGovde);
  });
  v(p.fikstur)(p.operasyonlar)(p.islemler);
}

// The system's own values beside its lists.
struct SistemDegerleri {
  int32_t malzemeIndeksi = 0;
  uint32_t programGrubu = 0;
  uint32_t aktifIslem = 0;
  uint32_t aktifOp = 0;
  uint32_t aktifParcaOp = 0;
};

struct ProgramYeri {
  uint8_t tur = 0;
  uint32_t kimlik = 0;
};

// Everything in the chunk, in file order.
struct CamKayitlari {
  SistemDegerleri sistem;
  std::vector<Takim> takimlar;
  std::vector<CamIslem> islemler;
  std::vector<CamOperasyon> operasyonlar;
  std::vector<PartOperasyon> parcaOperasyonlari;
  std::vector<ProgramYeri> program;
};

template <typename V, typename T>
void kayitAlanlari(V& v, T& k) {
  v.altKayit([&](auto& a) {
    auto& s = k.sistem;
    a(s.malzemeIndeksi)(s.programGrubu)(s.aktifIslem)(s.aktifOp)(s.aktifParcaOp);
  });
  v.kayitListesi(k.takimlar, [](auto& a, auto& t) { takimAlanlari(a, t); });
  v.kayitListesi(k.islemler, [](auto& a, auto& i) { islemAlanlari(a, i); });
  v.kayitListesi(k.operasyonlar, [](auto& a, auto& o) { opAlanlari(a, o); });
  v.kayitListesi(k.parcaOperasyonlari, [](auto& a, auto& p) { parcaOpAlanlari(a, p); });
  v.kayitListesi(k.program, [](auto& a, auto& p) { a(p.tur)(p.kimlik); });
}

// An id not in `kullanilan`: the file's own, else one above the counter.
uint32_t yeniKimlik(uint32_t dosya, std::unordered_set<uint32_t>& kullanilan, uint32_t& sayac) {
  uint32_t id = dosya;
  if (id == 0 || kullanilan.count(id)) id = sayac + 1;
  while (kullanilan.count(id)) ++id;
  kullanilan.insert(id);
  sayac = std::max(sayac, id);
  return id;
}

class CamBelgeEki : public io::BelgeEki {
 public:
  explicit CamBelgeEki(CamSistemi* s) : sistem_(s) { sistem_->sahne->belgeEkiKaydet(this); }
  ~CamBelgeEki() override { sistem_->sahne->belgeEkiBirak(this); }

  void belgeyeYaz(io::ZerkaBelge& belge) override {
    belge.ekler.push_back({CAMK_ETIKETI, camKayitlariYaz(*sistem_)});
  }

  size_t belgedenUygula(const io::HazirYukleme& hazir) override {
    size_t atlanan = 0;
    for (const io::EkChunk& c : hazir.ekler) {
      if (c.etiket != CAMK_ETIKETI) continue;
      if (!camKayitlariOku(*sistem_, c.yuk, hazir)) {
        gunlukUyari(".zerkacad: CAM kayıtları okunamadı, atlandı");
        ++atlanan;
      }
    }
    // A document without CAM records (or whose records could not be read) still has tools.
    if (sistem_->takimlar().empty()) sistem_->takimlar() = varsayilanTakimlar();
    return atlanan;
  }

 private:
  CamSistemi* sistem_;
};

}  // namespace

std::string camKayitlariYaz(CamSistemi& s) {
  CamKayitlari k;
  k.sistem.malzemeIndeksi = s.malzemeIndeksi;
  k.sistem.programGrubu = s.programGrubu;
  k.sistem.aktifIslem = s.aktifIslem;
  k.sistem.aktifOp = s.aktifOp;
  k.sistem.aktifParcaOp = s.aktifParcaOp;
  k.takimlar = s.takimlar();
  k.islemler = s.islemListesi();
  k.operasyonlar = s.operasyonlar();
  k.parcaOperasyonlari = s.parcaOperasyonlari();
  for (const ProgramKaydi& p : s.programSirasi()) k.program.push_back({uint8_t(p.tur), p.kimlik});
  io::Yazici y;
  y.yaz<uint16_t>(CAMK_SURUMU);
  io::KayitYazici v(y);
  v.altKayit([&](auto& a) { kayitAlanlari(a, k); });
  return std::move(y.tampon);
}

bool camKayitlariOku(CamSistemi& s, const std::string& yuk, const io::HazirYukleme& hazir) {
  io::Okuyucu o(yuk);
  const uint16_t surum = o.oku<uint16_t>();
  if (o.kesik || surum == 0 || surum > CAMK_SURUMU) return false;
  CamKayitlari k;
  // One root record holds everything.
  io::KayitOkuyucu kok(o);
  if (!kok.kesik) kayitAlanlari(kok, k);
  if (kok.kesik) return false;
  const bool sistemBos =
      s.islemListesi().empty() && s.operasyonlar().empty() && s.parcaOperasyonlari().empty();

  // Tools by number: the file's replace those of the same number.
  for (const Takim& t : k.takimlar) {
    if (Takim* v = s.takimBul(t.numara))
      *v = t;
    else
      s.takimlar().push_back(t);
  }

  auto esle = [&](uint32_t id) { return id == 0 ? 0u : hazir.esle(id); };
  // The saved path group came back as a group: the path lines go into it.
  if (const uint32_t grup = esle(k.sistem.programGrubu); grup != 0) {
    if (s.programGrubu == 0 || !s.sahne->dunya().yasiyor(s.programGrubu)) s.programGrubu = grup;
  }

  // New ids where the file's are taken; the maps carry the program and the set-ups' lists along.
  std::unordered_set<uint32_t> islemIdleri, opIdleri, parcaIdleri;
  for (const CamIslem& i : s.islemListesi()) islemIdleri.insert(i.kimlik);
  for (const CamOperasyon& op : s.operasyonlar()) opIdleri.insert(op.kimlik);
  for (const PartOperasyon& p : s.parcaOperasyonlari()) parcaIdleri.insert(p.kimlik);
  std::unordered_map<uint32_t, uint32_t> islemEslem, opEslem, parcaEslem;
  for (CamIslem& i : k.islemler) {
    const uint32_t yeni = yeniKimlik(i.kimlik, islemIdleri, s.islemSayaci);
    islemEslem.emplace(i.kimlik, yeni);
    i.kimlik = yeni;
  }
  for (CamOperasyon& op : k.operasyonlar) {
    const uint32_t yeni = yeniKimlik(op.kimlik, opIdleri, s.opSayaci);
    opEslem.emplace(op.kimlik, yeni);
    op.kimlik = yeni;
  }

  // Places in the saved program, by record.
  std::vector<ProgramKaydi> program;
  for (const ProgramYeri& p : k.program) {
    const auto& eslem = p.tur == uint8_t(KayitTuru::Islem) ? islemEslem : opEslem;
    if (p.tur > 1) continue;
    if (auto it = eslem.find(p.kimlik); it != eslem.end()) program.push_back({KayitTuru(p.tur), it->second});
  }
  const size_t programBasi = s.programSirasi().size();
  std::vector<ProgramKaydi> eklenen;
  // Each record goes to the place its saved rank gives among the records added so far.
  auto programYeri = [&](ProgramKaydi r) {
    const auto kendi = std::find(program.begin(), program.end(), r);
    size_t once = 0;
    for (const ProgramKaydi& e : eklenen)
      if (std::find(program.begin(), kendi, e) != kendi) ++once;
    if (kendi == program.end()) once = eklenen.size();
    eklenen.push_back(r);
    return programBasi + once;
  };

  for (CamIslem& i : k.islemler) {
    i.kaynakGovde = esle(i.kaynakGovde);
    const bool kirli = i.kirli;
    s.islemGeriEkle(i, kSonaEkle, programYeri({KayitTuru::Islem, i.kimlik}));
    // Put back as saved: a path that was up to date stays so and is drawn.
    if (CamIslem* e = s.islemBul(i.kimlik)) {
      e->kirli = kirli;
      if (!e->yol.bos()) s.yolGorselGuncelle(*e);
    }
  }
  for (CamOperasyon& op : k.operasyonlar) {
    op.geometri.kaynakGovde = esle(op.geometri.kaynakGovde);
    s.opGeriEkle(op, kSonaEkle, programYeri({KayitTuru::Operasyon, op.kimlik}));
  }
  for (PartOperasyon& p : k.parcaOperasyonlari) {
    const uint32_t eski = p.kimlik;
    p.kimlik = yeniKimlik(p.kimlik, parcaIdleri, s.parcaOpSayaci);
    parcaEslem.emplace(eski, p.kimlik);
    p.fikstur = esle(p.fikstur);
    p.stok.kaynakGovde = esle(p.stok.kaynakGovde);
    std::vector<uint32_t> oplar;
    for (uint32_t id : p.operasyonlar)
      if (auto it = opEslem.find(id); it != opEslem.end()) oplar.push_back(it->second);
    p.operasyonlar = std::move(oplar);
    std::vector<uint32_t> islemler;
    for (uint32_t id : p.islemler)
      if (auto it = islemEslem.find(id); it != islemEslem.end()) islemler.push_back(it->second);
    p.islemler = std::move(islemler);
    s.parcaOperasyonlari().push_back(std::move(p));
  }
  // Records saved in no set-up's list (documents from before the lists held işlemler) stay
  // where they were machined then: the active set-up, else the first (CamSistemi::kayitParcaOpu).

  if (sistemBos) {
    const SistemDegerleri& d = k.sistem;
    s.malzemeIndeksi = d.malzemeIndeksi;
    auto bul = [](const auto& eslem, uint32_t id) {
      auto it = eslem.find(id);
      return it == eslem.end() ? 0u : it->second;
    };
    s.aktifIslem = bul(islemEslem, d.aktifIslem);
    s.aktifOp = bul(opEslem, d.aktifOp);
    s.aktifParcaOp = bul(parcaEslem, d.aktifParcaOp);
  }
  // Exactly one set-up is active while there is one (the saved one, else the first): the one new
  // records go to and whose window says so.
  if (!s.parcaOpBul(s.aktifParcaOp) && !s.parcaOperasyonlari().empty())
    s.aktifParcaOp = s.parcaOperasyonlari().front().kimlik;
  return true;
}

std::unique_ptr<io::BelgeEki> camBelgeEkiKur(CamSistemi* sistem) {
  return std::make_unique<CamBelgeEki>(sistem);
}

}  // namespace zerka::cam
