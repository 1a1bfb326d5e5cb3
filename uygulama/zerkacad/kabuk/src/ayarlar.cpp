/*
 * Registers the program's settings with the shared AyarSistemi and brings in the values stored
 * from earlier runs. Each setting pairs a description, default and range with a getter and a
 * setter that work on the live state, so the setting has no second copy to keep in step. The order
 * in ayarlarKaydet matters: settings are registered first, then the change callback that saves and
 * announces, and last the stored values, which go directly to the setters and so bypass that
 * callback. The theme is listed with the others but is left out of both saving and loading here.
 */
#include "zerka/kabuk/ayarlar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "zerka/belge/belge_ciz.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/baglam/sketch_durumu.h"
#include "zerka/pencereler/hizli3d_durumu.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {

using ayar::AyarDeger;
using ayar::AyarSistemi;
using ayar::AyarTanim;
using ayar::AyarTuru;

// Base of the helpers below. For Int, F32 and F64, min and maks form an inclusive range when maks
// is larger; passing 0, 0 means no range, as aralikta reads it.
AyarTanim tanim(const char* anahtar, const char* kategori, const char* etiket, const char* aciklama,
                AyarTuru tur, AyarDeger varsayilan, double min, double maks, std::function<AyarDeger()> al,
                std::function<void(const AyarDeger&)> ata) {
  AyarTanim t;
  t.anahtar = anahtar;
  t.kategori = kategori;
  t.etiket = etiket;
  t.aciklama = aciklama;
  t.tur = tur;
  t.varsayilan = std::move(varsayilan);
  t.min = min;
  t.maks = maks;
  t.al = std::move(al);
  t.ata = std::move(ata);
  return t;
}

// A bool setting over a live flag.
AyarTanim bayrak(const char* anahtar, const char* kategori, const char* etiket, const char* aciklama,
                 bool* canli, bool varsayilan) {
  // The lambdas keep the pointer, not the value, so canli must point to something that outlives
  // the registered setting.
  return tanim(
      anahtar, kategori, etiket, aciklama, AyarTuru::Bool, AyarDeger(varsayilan), 0, 0,
      [canli] { return AyarDeger(*canli); }, [canli](const AyarDeger& d) { *canli = d.b; });
}

// A single-precision setting over a live float; the default is the float widened.
AyarTanim kesirli(const char* anahtar, const char* kategori, const char* etiket, const char* aciklama,
                  float* canli, float varsayilan, double min, double maks) {
  // The default is widened from float just as the getter widens the live value, so an untouched
  // setting compares equal to its default. A literal double would not: 2.71f widened is about
  // 2.7100000381, not 2.71.
  return tanim(
      anahtar, kategori, etiket, aciklama, AyarTuru::F32, AyarDeger(static_cast<double>(varsayilan)), min,
      maks, [canli] { return AyarDeger(static_cast<double>(*canli)); },
      [canli](const AyarDeger& d) { *canli = static_cast<float>(d.d); });
}

// Colours carry no range, so a stored one is applied as it was read.
AyarTanim renkAyari(const char* anahtar, const char* kategori, const char* etiket, const char* aciklama,
                    Vec3<float>* canli, const Vec3<float>& varsayilan) {
  return tanim(
      anahtar, kategori, etiket, aciklama, AyarTuru::Renk, AyarDeger(varsayilan), 0, 0,
      [canli] { return AyarDeger(*canli); }, [canli](const AyarDeger& d) { *canli = d.renk; });
}

// The four settings of one directional light.
void isikAyarlari(AyarSistemi& sistem, const char* anahtarOneki, YonselIsik& canli,
                  const YonselIsik& varsayilan, const char* etiketOneki) {
  // Setting keys are the prefix plus a suffix: "aydinlatma.isik1" gives "aydinlatma.isik1_siddet".
  // They are also the names under which values are stored, so renaming one orphans what users have
  // saved.
  const std::string a = anahtarOneki, e = etiketOneki;
  sistem.kaydet(bayrak((a + "_aktif").c_str(), "Aydınlatma", (e + " açık").c_str(), "Yönsel ışığı aç/kapa.",
                       &canli.aktif, varsayilan.aktif));
  sistem.kaydet(kesirli((a + "_siddet").c_str(), "Aydınlatma", (e + " şiddeti").c_str(),
                        "Işık parlaklık çarpanı.", &canli.siddet, varsayilan.siddet, 0, 3));
  sistem.kaydet(renkAyari((a + "_renk").c_str(), "Aydınlatma", (e + " rengi").c_str(), "Işık rengi (RGB).",
                          &canli.renk, varsayilan.renk));
  sistem.kaydet(bayrak((a + "_kamera_takip").c_str(), "Aydınlatma", (e + " kamerayı takip").c_str(),
                       "Headlight: ışık yönü kameradan türetilir.", &canli.kameraTakip,
                       varsayilan.kameraTakip));
}

// A number read from the file, kept within the setting's range where it has one. True when it had
// to be moved.
bool aralikta(const AyarTanim& t, AyarDeger& v) {
  // Without a range the value passes untouched, which covers the switches, colours and choices
  // registered with 0, 0.
  if (!(t.maks > t.min)) return false;
  if (t.tur == AyarTuru::Int) {
    // Fractional limits are rounded inwards, so the clamped integer still lies inside the range:
    // 0.5..9.5 would allow 1 to 9.
    const int64_t enAz = static_cast<int64_t>(std::ceil(t.min)),
                  enCok = static_cast<int64_t>(std::floor(t.maks));
    if (v.i >= enAz && v.i <= enCok) return false;
    // Moves to the nearer limit: with 0..240, a stored 500 becomes 240 and -3 becomes 0.
    v.i = v.i < enAz ? enAz : enCok;
    return true;
  }
  if (t.tur == AyarTuru::F32 || t.tur == AyarTuru::F64) {
    if (v.d >= t.min && v.d <= t.maks) return false;
    v.d = v.d < t.min ? t.min : t.maks;  // NaN goes to the maximum
    if (std::isnan(v.d)) v.d = t.varsayilan.d;
    return true;
  }
  return false;
}

}  // namespace

std::string ayarSinirMesaji(const AyarTanim& t, const std::string& metin, double kullanilan) {
  char s[256];
  // snprintf cuts the message at the buffer's size, so a very long text from the file cannot
  // overrun it. A stored frame rate of 500 reads "performans.fps_tavan=500 aralık dışı (0..240),
  // 240 kullanıldı".
  std::snprintf(s, sizeof s, "Ayar dosyası: %s=%s aralık dışı (%g..%g), %g kullanıldı", t.anahtar.c_str(),
                metin.c_str(), t.min, t.maks, kullanilan);
  return s;
}

// Call it once the context is filled in: the light, sketch, camera, quick-3D and hover card
// settings appear only when their pointer is set at this moment. cekirdek and sahne are used
// without such a test and must be present. The registered lambdas keep raw pointers to these
// objects and to pencere, and AyarSistemi is a shared instance, so they have to live as long as
// settings can be read or changed. A null depo selects the global ayarOku and ayarYaz instead.
void ayarlarKaydet(UygulamaBaglam& baglam, AyarlarPencereDurum& pencere, AyarDeposu* depo) {
  AyarSistemi& sistem = AyarSistemi::ornek();
  Cekirdek* cekirdek = baglam.cekirdek;
  Sahne* sahne = baglam.sahne;

  // Görünüm.
  // The choices run dark, light, then the accent theme; a built-in theme missing from that order
  // follows at the end.
  std::vector<std::string> temalar = {"Koyu", "Açık", "Neon"};
  for (int i = 0; i < ui::temaSayisi(); ++i)
    if (std::find(temalar.begin(), temalar.end(), ui::temaAl(i).ad) == temalar.end())
      temalar.emplace_back(ui::temaAl(i).ad);
  AyarTanim tema = tanim(
      "gorunum.tema", "Görünüm", "Tema", "ZerkaUi tema seçimi (tüm pencereler anında değişir).",
      AyarTuru::Secenek, AyarDeger("Koyu"), 0, 0, [] { return AyarDeger(std::string(ui::aktifTema().ad)); },
      [cekirdek](const AyarDeger& d) {
        // A name that temaSec does not accept changes nothing and is not announced. On success the
        // event goes out after the switch, so listeners already see the new active theme.
        if (!ui::temaSec(d.metin.c_str())) return;
        cekirdek->olaylar().yayinla(TemaDegisti{}, ui::aktifTema().ad, OlaySeviyesi::Bilgi,
                                    OlayKaynagi::Sistem);
      });
  tema.secenekler = std::move(temalar);
  sistem.kaydet(std::move(tema));
  if (baglam.hoverKartiAcik)
    sistem.kaydet(bayrak("gorunum.hoverBilgi", "Görünüm", "Hover bilgi kartı",
                         "İmleç altındaki yüz/kenar/nokta/gövde B-Rep bilgi kartını göster.",
                         baglam.hoverKartiAcik, true));
  // The default is the slider position found at registration, not a constant, so this has to run
  // before the stored value is applied further down. The setting works in percent and the geometry
  // side in fractions: 75 is passed on as 0.75.
  sistem.kaydet(tanim(
      "gorunum.kalite_ince", "Görünüm", "3D gösterim kalitesi (%)",
      "Eğri/yüzey tessellation yoğunluğu: %0 = Düşük (hızlı önizleme), %100 = Ultra (pürüzsüz eğri). Yalnız "
      "görsel; B-Rep değişmez.",
      AyarTuru::F64, AyarDeger(geometri::ucgenlemeKaydiriciKonumu() * 100.0), 0, 100,
      [] { return AyarDeger(geometri::ucgenlemeKaydiriciKonumu() * 100.0); },
      [sahne](const AyarDeger& d) {
        // The new density must be set before the nodes are marked, and the marking is what makes
        // existing bodies pick it up. Without it only bodies that become dirty for some other
        // reason would change.
        geometri::ucgenlemeKaydiriciAyarla(d.d / 100.0);
        // Every body is tessellated again at the next refresh.
        for (Dugum& n : sahne->dugumler()) n.kirli = true;
      }));

  // Performans.
  sistem.kaydet(tanim(
      "performans.talep_uzerine_render", "Performans", "Talep-üzerine render (pil dostu)",
      "Boştayken GPU'yu monitör hızında (200+ FPS) koşturmaz; yalnız girdi/animasyon değişiminde çizer. "
      "Kapalı = "
      "her zaman çiz.",
      AyarTuru::Bool, AyarDeger(true), 0, 0, [] { return AyarDeger(talepUzerineRender()); },
      [](const AyarDeger& d) {
        talepUzerineRenderAyarla(d.b);
        kareIste(4);
      }));
  sistem.kaydet(tanim(
      "performans.fps_tavan", "Performans", "Kare hızı tavanı (FPS)",
      "Aktif renderde üst FPS sınırı — GPU'yu binlerce FPS'te koşturmayı önler (ısı/güç/gürültü). 0 = "
      "sınırsız.",
      AyarTuru::Int, AyarDeger(60), 0, 240, [] { return AyarDeger(fpsTavan()); },
      [](const AyarDeger& d) {
        // The negative check repeats the lower limit for callers that reach the setter without a
        // range check, and keeps 0 as the one value for no limit.
        fpsTavanAyarla(d.i < 0 ? 0 : static_cast<int32_t>(d.i));
        kareIste(4);
      }));

  // Aydınlatma: the defaults are those of a default lighting record.
  const Isiklandirma varsayilanIsik;
  // Defaults come from the fresh record above rather than the live one, so they stay the built-in
  // values even if the live lighting has already been changed.
  if (Isiklandirma* isik = baglam.isiklandirma) {
    sistem.kaydet(kesirli("aydinlatma.ortam_siddet", "Aydınlatma", "Ortam (ambient) şiddeti",
                          "Yönsüz taban aydınlatma düzeyi.", &isik->ortamSiddet, varsayilanIsik.ortamSiddet,
                          0, 1));
    sistem.kaydet(renkAyari("aydinlatma.ortam_renk", "Aydınlatma", "Ortam rengi", "Ambient ışık rengi (RGB).",
                            &isik->ortamRenk, varsayilanIsik.ortamRenk));
    isikAyarlari(sistem, "aydinlatma.isik1", isik->isik1, varsayilanIsik.isik1, "Ana ışık (key)");
    isikAyarlari(sistem, "aydinlatma.isik2", isik->isik2, varsayilanIsik.isik2, "Dolgu ışık (fill)");
  }

  // Izgara & Snap and Sketcher.
  if (SketchDurumu* s = baglam.sketchDurumu) {
    // Supplies the defaults only; the live values are reached through s. It may go out of scope
    // because the settings take its values, not its address.
    const SketchDurumu ilk;
    sistem.kaydet(bayrak("izgara.gorunur", "Izgara & Snap", "Izgara görünür",
                         "Sketch ızgarasını göster/gizle.", &s->izgaraGoster, ilk.izgaraGoster));
    sistem.kaydet(bayrak("izgara.snap", "Izgara & Snap", "Izgaraya snap",
                         "Çizim noktaları ızgara adımına yapışır.", &s->izgaraYakala, ilk.izgaraYakala));
    sistem.kaydet(kesirli("izgara.aralik", "Izgara & Snap", "Izgara aralığı", "Izgara adımı (sketch birimi).",
                          &s->izgaraAraligi, ilk.izgaraAraligi, 0.1, 100));
    // Points straight at the nested field. The angle is a double, so it is registered as F64 here
    // instead of through kesirli, which works on a float.
    double* aci = &s->yakalamaAyari.aciAdimi;
    sistem.kaydet(tanim(
        "izgara.aci_snap", "Izgara & Snap", "Açı snap (derece)",
        "0 = kapalı; örn. 15 → çizgiler 15° katlarına yapışır.", AyarTuru::F64,
        AyarDeger(ilk.yakalamaAyari.aciAdimi), 0, 90, [aci] { return AyarDeger(*aci); },
        [aci](const AyarDeger& d) { *aci = d.d; }));
    sistem.kaydet(bayrak("izgara.hizalama", "Izgara & Snap", "Hizalama önerisi (inference)",
                         "ZovozOdir yatay/dikey hizalama çizgileri.", &s->yakalamaAyari.hizaCikarimi,
                         ilk.yakalamaAyari.hizaCikarimi));
    sistem.kaydet(bayrak("sketcher.oto_geo_kisit", "Sketcher", "Otomatik geometrik kısıt",
                         "Çizim sırasında coincidence/yatay/dikey kısıtları otomatik ekle.",
                         &s->otoGeometrikKisit, ilk.otoGeometrikKisit));
    sistem.kaydet(bayrak("sketcher.oto_olcu_kisit", "Sketcher", "Otomatik boyutsal kısıt",
                         "Canlı giriş değerlerinden ölçü kısıtı üret.", &s->otoBoyutsalKisit,
                         ilk.otoBoyutsalKisit));
    // The live count has 32 bits and the setting's integer is wider. The range 3..20 keeps the
    // narrowing in the setter harmless for values loaded below, so a stored 2 arrives as 3.
    int32_t* kenar = &s->cokgenKenar;
    sistem.kaydet(tanim(
        "sketcher.poly_kenar", "Sketcher", "Çokgen kenar sayısı", "Çokgen aracının varsayılan kenar adedi.",
        AyarTuru::Int, AyarDeger(ilk.cokgenKenar), 3, 20, [kenar] { return AyarDeger(*kenar); },
        [kenar](const AyarDeger& d) { *kenar = static_cast<int32_t>(d.i); }));
  }

  // Kamera.
  if (baglam.kamera) kameraAyarlariniKaydet(sistem, *baglam.kamera);

  // Hızlı 3D.
  if (Hizli3dDurumu* h = baglam.hizli3d) {
    const Hizli3dDurumu ilk;
    sistem.kaydet(kesirli("hizli3d.ozkutle", "Hızlı 3D", "Özkütle (g/cm³)",
                          "Ağırlık hesabı varsayılan yoğunluğu (2.71 = Al döküm).", &h->ozkutle, ilk.ozkutle,
                          0.1, 25));
    // The upper limit is 0.6, so the stock box cannot be made opaque from the settings file: a
    // stored 1 is brought down to 0.6.
    sistem.kaydet(kesirli("hizli3d.kutuk_saydam", "Hızlı 3D", "Kütük dolgu saydamlığı",
                          "Sahnedeki kütük kutusunun dolgu opaklığı (0 = tel).", &h->kutukSaydam,
                          ilk.kutukSaydam, 0, 0.6));
  }

  // Döküm: the casting system keeps the value within its lattice's limits.
  sistem.kaydet(tanim(
      "dokum.cozunurluk", "Döküm", "Varsayılan çözünürlük",
      "Yeni döküm simülasyonunda en uzun eksen hücre sayısı.", AyarTuru::Int, AyarDeger(40), 10,
      dokum::AZAMI_COZUNURLUK, [] { return AyarDeger(static_cast<int64_t>(dokumCozunurlukAyari())); },
      [](const AyarDeger& d) { dokumCozunurlukAyarla(d.i); }));

  // Every later change is written to the file and announced; the theme keeps its own key "tema".
  sistem.degisimCagrisiAyarla([cekirdek, depo](const AyarTanim& t, const AyarDeger& d) {
    // The theme's setter publishes its own TemaDegisti event, so without this return a theme
    // change would be announced twice and also stored under a second key.
    if (t.anahtar == "gorunum.tema") return;
    // The prefix keeps settings apart from other entries in the same store: "izgara.snap" is saved
    // as "ayar.izgara.snap". The loading loop below must build the same key.
    const std::string anahtar = "ayar." + t.anahtar;
    std::string metin = ayar::metneCevir(t, d);
    if (depo) {
      depo->yaz(anahtar, std::move(metin));
    } else {
      ayarYaz(anahtar.c_str(), std::move(metin));
    }
    AyarDegisti olay;
    // The event borrows the text of the definition's key instead of copying it, so a listener that
    // needs the key after the call has to make its own copy.
    olay.anahtar = t.anahtar.c_str();
    cekirdek->olaylar().yayinla(olay, t.anahtar.c_str(), OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
  });

  // The stored values, straight through the setters: start-up neither rewrites the file nor
  // publishes. A number outside its range is clamped and the user is told.
  std::string sinirMesaji;
  // Goes through whatever is registered by now, including the camera's settings and anything added
  // to the shared instance earlier. A setting registered after this loop does not receive its
  // stored value here.
  for (const AyarTanim& t : sistem.tanimlar()) {
    if (t.anahtar == "gorunum.tema") continue;
    const std::string anahtar = "ayar." + t.anahtar;
    const std::string metin = depo ? depo->oku(anahtar, "") : ayarOku(anahtar.c_str(), "");
    // An empty text stands for nothing stored, and the live value is left alone.
    if (metin.empty()) continue;
    AyarDeger v = t.varsayilan;
    // An unreadable text skips the setter altogether, so the live value stays and the remaining
    // settings are still loaded.
    if (!ayar::metindenCoz(t, metin, v)) {
      gunlukUyari("Ayar dosyası: {}={} okunamadı, varsayılan kalır", t.anahtar, metin);
      continue;
    }
    // The corrected value is applied but not written back. A stored frame rate of 500 runs as 240
    // while the file still says 500, so the same message returns at the next start until the
    // setting is changed.
    if (aralikta(t, v)) {
      // Int values live in v.i and the fractional kinds in v.d, so the number shown is taken from
      // the matching member. Each corrected setting is logged, while the variable keeps the latest
      // message only.
      sinirMesaji = ayarSinirMesaji(t, metin, t.tur == AyarTuru::Int ? static_cast<double>(v.i) : v.d);
      gunlukUyari("{}", sinirMesaji);
    }
    // Calls the setter directly, with its side effects: the quality setting, for example, marks
    // the scene's nodes dirty here too.
    t.ata(v);
  }
  // Shown once after the loop, so several corrected settings lead to a single notice on screen,
  // that of the last one; the log has them all.
  if (!sinirMesaji.empty() && baglam.mesajGoster) baglam.mesajGoster(sinirMesaji);

  AyarlarPencereDurum* p = &pencere;
  MenuOge oge;
  oge.grup = "Araçlar";
  oge.etiket = "⚙ Ayarlar…";
  oge.simge = "⚙";
  // Only raises the flag in the window's state; whoever draws the settings window reads it from
  // there.
  oge.eylem = [p](Cekirdek&) { p->acik = true; };
  cekirdek->menuListesi().ekle(std::move(oge));
}

}  // namespace zerka
