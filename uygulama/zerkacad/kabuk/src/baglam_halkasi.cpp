#include "zerka/kabuk/baglam_halkasi.h"

#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/uygulama_baglam.h"

namespace zerka {

namespace {

struct KomutKimligi {
  const char* kimlik;
  const char* grup;
  const char* etiket;
};

constexpr KomutKimligi KOMUT_KIMLIK_TABLOSU[] = {
    {"fillet", "İşlem", "Kenar Yuvarlat (3B)"},
    {"chamfer", "İşlem", "Pah (3B)"},
    {"olc", "Ölçüm", "Ölçüm Penceresi (M)"},
    {"pocket", "Feature", "Pocket (Cep)"},
    {"sketch_yuz", "Sketch", "Sketch Oluştur"},
    {"sil", "Düzenle", "Seçileni Sil"},
    {"cizgi", "Çizim", "Çizgi"},
    {"cember", "Çizim", "Daire"},
    {"dikdortgen", "Çizim", "Dikdörtgen"},
    {"kutu_ekle", "Geometri", "Kutu"},
    {"silindir_ekle", "Geometri", "Silindir"},
    {"tumunu_sigdir", "Görünüm", "Tümünü Sığdır"},
    {"gorunum", "Görünüm", "İzometrik"},
};

const MenuOge* ilkOge(const MenuListesi& liste, const std::string& grup, const std::string& etiket) {
  for (const MenuOge& o : liste.ogeler())
    if (o.grup == grup && o.etiket == etiket) return &o;
  return nullptr;
}

}  // namespace

const MenuOge* komutBul(const MenuListesi& liste, const std::string& kimlik) {
  const size_t ayirici = kimlik.find('\x1F');
  if (ayirici != std::string::npos) return ilkOge(liste, kimlik.substr(0, ayirici), kimlik.substr(ayirici + 1));
  for (const KomutKimligi& k : KOMUT_KIMLIK_TABLOSU)
    if (kimlik == k.kimlik) return ilkOge(liste, k.grup, k.etiket);
  return nullptr;
}

bool inlineKimlikMi(const std::string& kimlik) {
  for (const char* k : {"sec", "yakinlas", "agirlik", "gizle", "sil", "kisit"})
    if (kimlik == k) return true;
  return false;
}

bool baglamOgesiEtkin(const MenuListesi& liste, const std::string& kimlik, bool etkin) {
  return etkin && (inlineKimlikMi(kimlik) || komutBul(liste, kimlik) != nullptr);
}

void baglamKomutuCalistir(UygulamaBaglam& b, const std::string& kimlik, VarlikId e) {
  Sahne& sahne = *b.sahne;
  const Dugum* n = e != VARLIK_YOK ? sahne.dugum(e) : nullptr;
  if (kimlik == "sec" && n) {
    sahne.secimTemizle();
    sahne.sec({e, 0}, false);
    return;
  }
  if (kimlik == "yakinlas" && n) {
    b.kamera->sigdir(n->dunyaMerkezi(), n->dunyaYaricapi() + 0.4f);
    return;
  }
  if (kimlik == "gizle" && n) {
    if (b.gorunurlukAyarla) b.gorunurlukAyarla(e, !sahne.gorunurMu(e));
    return;
  }
  if (kimlik == "sil" && e != VARLIK_YOK) {
    b.cekirdek->islemUygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{e}));
    return;
  }
  if (const MenuOge* o = komutBul(b.cekirdek->menuListesi(), kimlik)) komutCalistir(*b.cekirdek, *o, "radyal");
}

}  // namespace zerka
