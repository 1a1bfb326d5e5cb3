/*
 * Turns a move list into APT text: optional banner and frame notes, then part name, tool axis,
 * cutter and spindle, then the moves and the closing records. The whole text is built in one
 * string, and one line buffer is emptied before each record that holds numbers. Feed and rapid
 * records come before the GOTO they govern, so the move loop carries the last written feed along.
 */
#include <cmath>

#include "metin_tamponu.h"
#include "zerka/cam/apt.h"
#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka::cam {

namespace {

using detay::SatirTamponu;

// A name stays on its own line: line breaks and other control characters become blanks.
std::string tekSatir(std::string_view s) {
  std::string r(s);
  // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
  // control characters.
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return r;
}

void satir(std::string& s, std::string_view metin) {
  s += metin;
  s += '\n';
}

}  // namespace

void aptUret(const std::vector<Hamle>& hamleler, const Takim& takim, const AptYazmaAyari& ayar,
             std::string& s) {
  s.clear();
  s.reserve(hamleler.size() * 42 + 512);
  const std::string cizgi = "$$ " + std::string(65, '-');
  if (ayar.baslikYaz) {
    satir(s, cizgi);
    satir(s, "$$     TOLVERA APT VERSION 1.0");
    satir(s, cizgi);
    satir(s, "$$ " + tekSatir(ayar.baslikNotu));
  }
  SatirTamponu t;
  if (ayar.cerceveYaz) {
    satir(s, "$$ KOORDINATLAR: " + tekSatir(ayar.cerceveAdi) + " ISLEME EKSENI");
    satir(s, "$$ EKSENLER DUNYADA: X, Y, Z, ORIJIN");
    // Each row holds one world coordinate of the three axes and the origin: with world axes and
    // origin (10, 20, 5) the first reads 1 0 0 10. The reader needs the three rows consecutive.
    const Vec3<double>* e[4] = {&ayar.xEkseni, &ayar.yEkseni, &ayar.zEkseni, &ayar.orijin};
    for (int k = 0; k < 3; ++k) {
      t.temizle();
      t << "$$";
      for (const Vec3<double>* v : e) {
        t << ' ';
        t.sabit((k == 0 ? v->x : k == 1 ? v->y : v->z) + 0.0, 6);  // + 0.0: no negative zero
      }
      satir(s, t.metin());
    }
  }
  satir(s, "PARTNO " + tekSatir(ayar.parcaAdi));
  t.temizle();
  t << "TLAXIS/ ";
  t.sabit(ayar.takimEkseni.x + 0.0, 6) << ", ";
  t.sabit(ayar.takimEkseni.y + 0.0, 6) << ", ";
  t.sabit(ayar.takimEkseni.z + 0.0, 6);
  satir(s, t.metin());

  t.temizle();
  t << "CUTTER/ ";
  t.sabit(takim.cap, 6) << ", ";
  t.sabit(takim.koseYaricapi, 6) << ",  0.000000, ";
  // The trailing $ continues the record, keeping the cutting length its seventh number, where the
  // reader looks for it.
  t.sabit(takim.koseYaricapi, 6) << ",  0.000000,$\n         0.000000, ";
  t.sabit(takim.kesiciBoyu, 6);
  satir(s, t.metin());

  const bool isMili = ayar.isMiliYaz && ayar.devir > 0.0;
  if (isMili) {
    t.temizle();
    t << "SPINDL/ ";
    t.sabit(ayar.devir, 4) << ",RPM,CLW";
    satir(s, t.metin());
  }

  double sonIlerleme = -1.0;
  for (const Hamle& h : hamleler) {
    // Compared with the last written feed, so small changes cannot add up unnoticed: after 1000,
    // 1000.4 writes nothing and 1000.6 does.
    if (h.tip != 0 && h.ilerleme > 0.0 && std::abs(h.ilerleme - sonIlerleme) > 0.5) {
      t.temizle();
      t << "FEDRAT/";
      t.sabit(h.ilerleme, 4) << ",MMPM";
      satir(s, t.metin());
      sonIlerleme = h.ilerleme;
    }
    // The reader applies RAPID to one GOTO only, so each rapid repeats it. A threshold of 0 or
    // less leaves the choice to the move's type.
    if (h.tip == 0 || (ayar.hizliEsik > 0.0 && h.ilerleme >= ayar.hizliEsik)) {
      satir(s, "RAPID");
      // Forces the next positive feed to be written again, even if unchanged.
      sonIlerleme = -1.0;
    }
    t.temizle();
    t << "GOTO  /";
    t.sabit(h.konum.x, 5, 11) << ',';
    t.sabit(h.konum.y, 5, 11) << ',';
    t.sabit(h.konum.z, 5, 11);
    satir(s, t.metin());
  }

  if (isMili) satir(s, "SPINDL/OFF");
  satir(s, "REWIND/0");
  satir(s, "FINI");
}

std::string aptUret(const std::vector<Hamle>& hamleler, const Takim& takim, const AptYazmaAyari& ayar) {
  std::string s;
  aptUret(hamleler, takim, ayar, s);
  return s;
}

bool aptKaydet(const std::string& yol, const std::vector<Hamle>& hamleler, const Takim& takim,
               const AptYazmaAyari& ayar, std::string* hata) {
  return guvenliYaz(yol, aptUret(hamleler, takim, ayar), hata);
}

}  // namespace zerka::cam
