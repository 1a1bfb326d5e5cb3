// Analysis and section-plane objects: names, defaults, property rows and the legend histogram.
#include "zerka/analiz/analiz_nesnesi.h"

#include <algorithm>
#include <cmath>

namespace zerka::analiz {

namespace {

// Supplies the texts, the default mode, the result reset, the property rows and the value
// histogram for analysis and section objects. Property rows are closures over a world pointer and
// an id; reads and writes of live fields look the object up again, so a row whose object is gone
// reads a fallback and writes nothing. Writes to measuring inputs also raise the stale flag, while
// drawing inputs such as stripes or colour ramp leave it alone. The mode kept here is shared by
// the whole module: an analysis copies it at construction, so a later change reaches only analyses
// made afterwards.
AnalizModu varsayilan = analiz_modu::Hizli;

// Property rows capture the world and the id, never the object: the row outlives nothing.
template <typename T>
T* nesne(Dunya& dunya, VarlikId id) {
  // The cast gives null both for an id without an object and for an object of another type, so
  // callers need one check for both cases.
  return dynamic_cast<T*>(nesneBul(dunya, id));
}

}  // namespace

const char* analizTuruAdi(uint32_t tur) {
  // Only the low byte chooses the name; higher bits may be set without changing the text, so 0x105
  // reads like 0x05.
  switch (tur & 0xFFu) {
    case analiz_turu::CekmeAcisi:
      return "Çekme Açısı";
    case analiz_turu::Undercut:
      return "Undercut";
    case analiz_turu::EtKalinligi:
      return "Et Kalınlığı";
    case analiz_turu::Radius:
      return "Radius";
    case analiz_turu::Kurvatur:
      return "Kurvatür";
    case analiz_turu::Zebra:
      return "Zebra";
    case analiz_turu::Sureklilik:
      return "Süreklilik";
    case analiz_turu::Yansima:
      return "Yansıma";
    default:
      return "Analiz";
  }
}

const char* analizTuruSimgesi(uint32_t tur) {
  // Masked in the same way as the name, so that icon and name agree for a value with higher bits
  // set.
  switch (tur & 0xFFu) {
    case analiz_turu::CekmeAcisi:
      return "◿";
    case analiz_turu::Undercut:
      return "⛏";
    case analiz_turu::EtKalinligi:
      return "▤";
    case analiz_turu::Radius:
      return "◜";
    case analiz_turu::Kurvatur:
      return "◠";
    case analiz_turu::Zebra:
      return "▦";
    case analiz_turu::Sureklilik:
      return "⌇";
    case analiz_turu::Yansima:
      return "◎";
    default:
      return "🔬";
  }
}

const char* analizModuAdi(uint32_t mod) {
  switch (mod) {
    case analiz_modu::Hizli:
      return "Hızlı (GPU)";
    case analiz_modu::Hibrit:
      return "Hibrit (GPU + arka rapor)";
    case analiz_modu::Kesin:
      return "Kesin (tam CPU)";
    default:
      return "?";
  }
}

const char* egrilikOlcusuAdi(uint32_t olcu) {
  switch (olcu) {
    case 0:
      return "Gauss (K)";
    case 1:
      return "Ortalama (H)";
    case 2:
      return "Maks |k|";
    default:
      return "?";
  }
}

const char* egrilikIsaretiMetni(uint32_t olcu) {
  switch (olcu) {
    case 0:
      return "İşaret: + küre gibi, - eyer gibi";
    case 2:
      return "İşaretsiz: en büyük |k|";
    // Measure 1 ends here, and so does any number without a case of its own.
    default:
      return "İşaret: + tümsek (dışbükey), - çukur/delik (içbükey)";
  }
}

AnalizModu varsayilanMod() { return varsayilan; }
void varsayilanModAyarla(AnalizModu mod) { varsayilan = mod; }

void sonucSifirla(AnalizSonucu& s) {
  // State 2, like a result not yet computed, makes cizimParametreleriDoldur refuse thickness,
  // radius and curvature, so a reset result is not drawn for them.
  s.durum = 2;
  s.degerler.clear();
  s.min = 0.0f;
  s.maks = 0.0f;
  s.uyariSayisi = 0;
  s.hesaplandi = false;
  s.ornekAraligi = 0.0f;
}

AnalizNesnesi::AnalizNesnesi(VarlikId varlik, AnalizTuru t)
    : DokumanNesnesi(varlik), mod(varsayilanMod()), tur(t) {}

void AnalizNesnesi::cekimYonuAyarla(Vec3<float> v) {
  // A vector no longer than 1e-4 has no dependable direction and becomes +Z, which also avoids
  // dividing by zero. Longer ones are scaled to unit length: (0, 3, 4) is stored as (0, 0.6, 0.8).
  cekimYonu = v.uzunlukKare() <= 1e-8f ? Vec3<float>{0.0f, 0.0f, 1.0f} : v * (1.0f / v.uzunluk());
}

std::vector<Ozellik> AnalizNesnesi::ozellikler(Dunya& dunya) {
  const VarlikId id = varlik_;
  Dunya* w = &dunya;
  // The member pointer lets one helper serve several float fields. The inner closures copy what
  // they need, because the rows are used after this call has returned.
  auto sayiSatiri = [&](const char* ad, float AnalizNesnesi::*alan, bool bayatlatir) {
    return ozellikSayi(
        ad,
        [w, id, alan] {
          AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id);
          return a ? static_cast<double>(a->*alan) : 0.0;
        },
        [w, id, alan, bayatlatir](double v) {
          if (AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id)) {
            a->*alan = static_cast<float>(v);
            if (bayatlatir) a->bayat = true;
          }
        });
  };

  std::vector<Ozellik> satirlar;
  // The type is copied while the row is built and the setter does nothing, so the row displays it
  // without making it editable.
  satirlar.push_back(ozellikMetin(
      "Tip", [t = tur] { return std::string(analizTuruAdi(t)); }, [](const std::string&) {}));
  satirlar.push_back(ozellikBool(
      "Aktif",
      [w, id] {
        AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id);
        return a && a->aktif;
      },
      [w, id](bool v) {
        if (AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id)) a->aktif = v;
      }));
  if (tur == analiz_turu::CekmeAcisi || tur == analiz_turu::Undercut) {
    Ozellik o = ozellikVec3(
        "Çekim Yönü",
        [w, id] {
          AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id);
          return a ? a->cekimYonu : Vec3<float>{0.0f, 0.0f, 1.0f};
        },
        [w, id](Vec3<float> v) {
          if (AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id)) {
            // Goes through the setter so that typed input is normalised and a zero vector becomes
            // +Z.
            a->cekimYonuAyarla(v);
            a->bayat = true;
          }
        });
    o.tur = OzellikTuru::Konum;
    satirlar.push_back(std::move(o));
  }
  if (tur == analiz_turu::Radius)
    satirlar.push_back(sayiSatiri("Min Yarıçap Eşiği", &AnalizNesnesi::minYaricapEsigi, true));
  if (tur == analiz_turu::EtKalinligi)
    satirlar.push_back(sayiSatiri("İnce Eşik", &AnalizNesnesi::inceEsik, true));
  if (tur == analiz_turu::Kurvatur)
    satirlar.push_back(sayiSatiri("Egrilik Maks", &AnalizNesnesi::egrilikMaks, true));
  if (tur == analiz_turu::Sureklilik)
    satirlar.push_back(sayiSatiri("G1 Eşik (°)", &AnalizNesnesi::g1Esik, true));
  if (tur == analiz_turu::Zebra || tur == analiz_turu::Yansima) {
    // Stripe count and phase pass false: they alter the drawing, not the measured values, so the
    // result does not turn stale.
    Ozellik serit = sayiSatiri("Şerit Sayısı", &AnalizNesnesi::seritSayisi, false);
    // Replaces the helper's setter to hold the count at one or more: 0.2 and -3 are both stored as
    // 1.
    serit.sayiAyarla = [w, id](double v) {
      if (AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id))
        a->seritSayisi = std::max(1.0f, static_cast<float>(v));
    };
    satirlar.push_back(std::move(serit));
    satirlar.push_back(sayiSatiri("Faz (°)", &AnalizNesnesi::faz, false));
  }
  if (tur == analiz_turu::Radius || tur == analiz_turu::EtKalinligi || tur == analiz_turu::Kurvatur) {
    satirlar.push_back(ozellikSayi(
        "Renk Rampası (0 jet/1 turbo/3 tolerans)",
        [w, id] {
          AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id);
          return a ? static_cast<double>(a->renkRampasi) : 1.0;
        },
        [w, id](double v) {
          AnalizNesnesi* a = nesne<AnalizNesnesi>(*w, id);
          if (!a) return;
          // Decimals are cut towards zero before the choice: 3.9 selects 3, 0.7 selects 0, and
          // values such as 2 or 7 fall back to 1.
          const double k = std::trunc(v);
          a->renkRampasi = k == 0.0 ? 0u : (k == 3.0 ? 3u : 1u);
        }));
  }
  return satirlar;
}

std::vector<Ozellik> KesitDuzlemi::ozellikler(Dunya& dunya) {
  const VarlikId id = varlik_;
  Dunya* w = &dunya;
  // These setters change the field alone. Outline and cap are rebuilt by
  // AnalizSistemi::kesitGuncelle or by a pending refresh in kareGuncelle, not from here.
  auto boolSatiri = [&](const char* ad, bool KesitDuzlemi::*alan) {
    return ozellikBool(
        ad,
        [w, id, alan] {
          KesitDuzlemi* k = nesne<KesitDuzlemi>(*w, id);
          return k && k->*alan;
        },
        [w, id, alan](bool v) {
          if (KesitDuzlemi* k = nesne<KesitDuzlemi>(*w, id)) k->*alan = v;
        });
  };
  std::vector<Ozellik> satirlar;
  satirlar.push_back(boolSatiri("Aktif", &KesitDuzlemi::aktif));
  satirlar.push_back(boolSatiri("Ters", &KesitDuzlemi::ters));
  satirlar.push_back(ozellikSayi(
      "Mesafe",
      [w, id] {
        KesitDuzlemi* k = nesne<KesitDuzlemi>(*w, id);
        return k ? static_cast<double>(k->mesafe) : 0.0;
      },
      [w, id](double v) {
        if (KesitDuzlemi* k = nesne<KesitDuzlemi>(*w, id)) k->mesafe = static_cast<float>(v);
      }));
  return satirlar;
}

std::array<uint32_t, HISTOGRAM_KUTU> degerHistogrami(const std::vector<float>& degerler, float min,
                                                     float maks, uint32_t& sayilan) {
  std::array<uint32_t, HISTOGRAM_KUTU> kutular{};
  // The count starts again on each call, so whatever the caller had in it is dropped.
  sayilan = 0;
  for (float v : degerler) {
    // Skipped values are missing from the bins and from sayilan alike, so the bins always add up
    // to sayilan.
    if (v < -900.0f || std::isnan(v)) continue;
    ++sayilan;
    // The last bin is the one of the values at or above the maximum, the maximum included.
    if (v >= maks) {
      ++kutular[HISTOGRAM_KUTU - 1];
      continue;
    }
    // The small addend keeps the divisor above zero when min equals maks, and the clamp puts
    // values below min into bin 0. With min 0 and maks 10, a value of 5 gives d of about 0.5 and
    // falls about halfway along the bins.
    const float d = std::clamp((v - min) / (maks - min + 1e-6f), 0.0f, 1.0f);
    ++kutular[std::min(HISTOGRAM_KUTU - 1, static_cast<int>(d * (HISTOGRAM_KUTU - 1)))];
  }
  return kutular;
}

}  // namespace zerka::analiz
