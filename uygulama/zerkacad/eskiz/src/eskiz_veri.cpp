#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

namespace {
// A coincidence holds two equations, every other constraint one.
int denklemSayisi(const EskizKisit& k) { return k.tip == 0 ? 2 : 1; }
}  // namespace

int EskizVeri::parametreEkle(double deger) {
  parametreler_.push_back(deger);
  return static_cast<int>(parametreler_.size()) - 1;
}

IndisCifti EskizVeri::noktaParametreleri(double x, double y) {
  IndisCifti p;
  p.x = parametreEkle(x);
  p.y = parametreEkle(y);
  return p;
}

uint32_t EskizVeri::geometriEkle(EskizGeometri g) {
  g.id = static_cast<uint32_t>(sonrakiGeometriId_++);
  geometriler_.push_back(g);
  return g.id;
}

uint32_t EskizVeri::noktaEkle(double x, double y) {
  EskizGeometri g;
  g.tip = Nokta;
  g.baslangic = noktaParametreleri(x, y);
  return geometriEkle(g);
}

uint32_t EskizVeri::cizgiEkle(double x1, double y1, double x2, double y2) {
  EskizGeometri g;
  g.tip = Cizgi;
  g.baslangic = noktaParametreleri(x1, y1);
  g.bitis = noktaParametreleri(x2, y2);
  return geometriEkle(g);
}

uint32_t EskizVeri::daireEkle(double cx, double cy, double r) {
  EskizGeometri g;
  g.tip = Daire;
  g.merkez = noktaParametreleri(cx, cy);
  g.yaricap = parametreEkle(r);
  return geometriEkle(g);
}

uint32_t EskizVeri::kisitEkle(uint32_t tip, const std::vector<uint32_t>& elemanlar, double deger) {
  EskizKisit k;
  k.tip = tip;
  k.elemanlar = elemanlar;
  k.deger = deger;
  k.id = static_cast<uint32_t>(sonrakiKisitId_++);
  kisitlar_.push_back(k);
  return k.id;
}

CozumSonucu EskizVeri::coz() {
  // Every parameter is free; driving constraints give the equations.
  const int n = static_cast<int>(parametreler_.size());
  int m = 0;
  for (const EskizKisit& k : kisitlar_)
    if (k.surucu) m += denklemSayisi(k);

  CozumSonucu s;
  if (m == 0) {
    // Nothing to satisfy: the sketch keeps its parameters, every one of them is a degree of freedom.
    s.durum = n == 0 ? TamBelirli : AzBelirli;
    s.dof = n;
  } else {
    // The numerical solver is not part of this build: equations stay unsolved and say so.
    s.durum = Yakinsamadi;
    s.dof = n > m ? n - m : 0;
  }
  sonSonuc_ = s;
  return s;
}

}  // namespace zerka::eskiz
