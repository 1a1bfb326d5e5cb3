/*
 * Turns the state of a document's analysis system into the per-frame record used for drawing, and
 * draws the document with it. One belgeCiz overload builds that record in its own locals and
 * passes it to the other, which hands it to sahneCiz with the document's scene, selection and
 * camera. Calling the second overload directly runs no section update here, so its caller must
 * have prepared the record.
 */
#include "zerka/belge/belge.h"
#include "zerka/belge/belge_ciz.h"

namespace zerka {

void analizCizimVerisiKur(Belge& belge, AnalizCizimVerisi& veri, std::vector<AnalizSonucu>& sonuclar) {
  analiz::AnalizSistemi& a = belge.analiz;
  a.kareGuncelle();
  // The loops below only add entries, so a reused record would otherwise keep the previous frame's
  // bodies and planes.
  veri = {};
  const auto kayitlar = a.tumCizimParametreleri();
  // Reserved up front: the colourings keep pointers into it.
  sonuclar.clear();
  sonuclar.reserve(kayitlar.size());
  for (const auto& [govde, p] : kayitlar) {
    BoyamaKaydi k;
    k.tur = p.tur;
    k.analiz = p.analiz;
    // A body with no result, or one whose durum is not 1, still gets its colouring, just with no
    // result attached. At most one element is added per pass: three records never outgrow three
    // reserved slots, so the address taken below stays valid.
    if (p.sonuc && p.sonuc->durum == 1) {
      AnalizSonucu& s = sonuclar.emplace_back();
      s.durum = 1;
      s.yuzDegerleri = p.sonuc->degerler;
      s.altDeger = p.sonuc->min;
      s.ustDeger = p.sonuc->maks;
      k.sonuc = &s;
    }
    k.cekmeYonu = p.cekimYonu;
    k.esik1 = p.aralikMin;
    k.esik2 = p.aralikMaks;
    k.tolerans = p.draftEsigi;
    k.renkRampasi = static_cast<int>(p.renkRampasi);
    // Only a radius analysis colours by its classes; draft classes are the renderer's own ramp.
    if (p.siniflar && p.tur == analiz_turu::Radius)
      for (const analiz::YaricapSinifi& c : *p.siniflar) k.siniflar.push_back({c.min, c.maks, c.renk});
    k.seritSayisi = static_cast<int>(p.seritSayisi);
    k.fazDerece = p.faz;
    veri.boyamalar.emplace(govde, std::move(k));
  }
  for (const analiz::KesitKirpma& k : a.kesitKirpmaDuzlemleri())
    veri.duzlemler.push_back({k.normal, k.d, k.kesit});
  // Keyed by cap entity with the section as value; a section that cannot be found or has no cap is
  // left out.
  for (VarlikId id : a.kesitler())
    if (const analiz::KesitDuzlemi* k = a.kesit(id); k && k->kapakVarligi != VARLIK_YOK)
      veri.kapakAglari[k->kapakVarligi] = id;
  veri.kapakOpakligi = a.kapakOpakligi();
}

void belgeCiz(Belge& belge, ViewportHedef& hedef, VulkanBaglam& vb, SahneCizici& cizici,
              CizimOnbellegi& onbellek, const Isiklandirma& isik, VkCommandBuffer kb,
              const BelgeCizimGirdisi& girdi, float& aspect, float& genislik, float& yukseklik) {
  // Both locals live until the inner call returns, which keeps the result pointers in veri valid
  // throughout it.
  AnalizCizimVerisi veri;
  std::vector<AnalizSonucu> sonuclar;
  analizCizimVerisiKur(belge, veri, sonuclar);
  belgeCiz(belge, hedef, vb, cizici, onbellek, isik, kb, girdi, veri, aspect, genislik, yukseklik);
}

void belgeCiz(Belge& belge, ViewportHedef& hedef, VulkanBaglam& vb, SahneCizici& cizici,
              CizimOnbellegi& onbellek, const Isiklandirma& isik, VkCommandBuffer kb,
              const BelgeCizimGirdisi& girdi, const AnalizCizimVerisi& analiz, float& aspect, float& genislik,
              float& yukseklik) {
  sahneCiz(belge.sahne, belge.secimSistemi, belge.kamera, hedef, vb, cizici, onbellek, isik, kb, girdi,
           analiz, aspect, genislik, yukseklik);
}

}  // namespace zerka
