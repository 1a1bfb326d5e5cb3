// Feature and shape-design element records of the document file.
#include "zerka/parca/belge_kayitlari.h"

#include <cmath>
#include <unordered_map>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::parca {

namespace {

// The least a parameter can take: 4 bytes that even an empty name needs, and 8 for the value.
constexpr size_t PARAMETRE_EN_AZ = 4 + 8;

// Writes the count, then name and value in turn; parametreleriOku must read in the same order.
void parametreleriYaz(io::Yazici& y, const ParametreHaritasi& p) {
  y.yaz<uint32_t>(static_cast<uint32_t>(p.size()));
  for (const auto& [k, v] : p) {
    y.metinYaz(k);
    y.yaz<double>(v);
  }
}

// False when the map is cut short or holds a value that is not a finite number.
bool parametreleriOku(io::Okuyucu& o, ParametreHaritasi& p) {
  const uint32_t n = o.oku<uint32_t>();
  // Checks the count against the bytes left before looping: 30 bytes hold at most 2 entries, so a
  // count of 3 is refused at once. Dividing avoids a product that could overflow.
  if (o.kesik || o.kalan() / PARAMETRE_EN_AZ < n) return false;
  for (uint32_t i = 0; i < n; ++i) {
    std::string k = o.metinOku();
    const double v = o.oku<double>();
    if (o.kesik || !std::isfinite(v)) return false;
    // A name that occurs twice keeps its last value. After a failure p may hold the entries read
    // so far, so callers drop it.
    p[std::move(k)] = v;
  }
  return true;
}

// The exact size of one trace in kenarIslemleriniYaz: two 32-bit integers and 13 doubles (four
// vectors and the radius), 112 bytes. It must change together with that layout.
constexpr size_t IZ_BAYT = 2 * 4 + 13 * 8;
// The least an edge operation takes: flag, value, the 4 bytes of an empty error text and the trace
// count, 17 bytes.
constexpr size_t KENAR_ISLEMI_EN_AZ = 1 + 8 + 4 + 4;

void vektorYaz(io::Yazici& y, const Vec3<double>& v) {
  y.yaz<double>(v.x);
  y.yaz<double>(v.y);
  y.yaz<double>(v.z);
}

Vec3<double> vektorOku(io::Okuyucu& o) {
  const double x = o.oku<double>();
  const double y = o.oku<double>();
  // The braces evaluate in order after x and y are read, so the components come back as vektorYaz
  // wrote them.
  return {x, y, o.oku<double>()};
}

// Leaves out iz.boyut, which FeatureBelgeEki writes to the KNBY chunk; adding it here would break
// the fixed trace size that the reader counts with.
void kenarIslemleriniYaz(io::Yazici& y, const std::vector<KenarIslemKaydi>& liste) {
  y.yaz<uint32_t>(static_cast<uint32_t>(liste.size()));
  for (const KenarIslemKaydi& k : liste) {
    y.yaz<uint8_t>(k.yuvarlat ? 1 : 0);
    y.yaz<double>(k.deger);
    y.metinYaz(k.hata);
    y.yaz<uint32_t>(static_cast<uint32_t>(k.izler.size()));
    for (const geometri::KenarIzi& iz : k.izler) {
      // The cast to unsigned is undone on reading, so a negative value such as -1 survives the
      // round trip.
      y.yaz<uint32_t>(static_cast<uint32_t>(iz.egriTuru));
      y.yaz<uint32_t>(static_cast<uint32_t>(iz.disbukey));
      vektorYaz(y, iz.konum);
      vektorYaz(y, iz.yon);
      y.yaz<double>(iz.yaricap);
      vektorYaz(y, iz.normal1);
      vektorYaz(y, iz.normal2);
    }
  }
}

// False when the list is cut short.
bool kenarIslemleriniOku(io::Okuyucu& o, std::vector<KenarIslemKaydi>& liste) {
  const uint32_t n = o.oku<uint32_t>();
  if (o.kesik || o.kalan() / KENAR_ISLEMI_EN_AZ < n) return false;
  for (uint32_t i = 0; i < n; ++i) {
    KenarIslemKaydi k;
    k.yuvarlat = o.oku<uint8_t>() != 0;
    k.deger = o.oku<double>();
    // A value that is zero, negative or not finite also fails the whole list, not just this
    // operation.
    if (!std::isfinite(k.deger) || !(k.deger > 0.0)) return false;
    k.hata = o.metinOku();
    const uint32_t m = o.oku<uint32_t>();
    // With 300 bytes left at most two traces of 112 bytes fit, so a larger count stops here before
    // anything is allocated for it.
    if (o.kesik || o.kalan() / IZ_BAYT < m) return false;
    for (uint32_t j = 0; j < m; ++j) {
      geometri::KenarIzi iz;
      iz.egriTuru = static_cast<int32_t>(o.oku<uint32_t>());
      iz.disbukey = static_cast<int32_t>(o.oku<uint32_t>());
      iz.konum = vektorOku(o);
      iz.yon = vektorOku(o);
      iz.yaricap = o.oku<double>();
      iz.normal1 = vektorOku(o);
      iz.normal2 = vektorOku(o);
      k.izler.push_back(iz);
    }
    // Checked before the push, so an operation whose traces ended early never enters the list.
    if (o.kesik) return false;
    liste.push_back(std::move(k));
  }
  return true;
}

// The payloads of the chunks with this tag, in file order.
template <typename F>
void herChunk(const io::HazirYukleme& hazir, uint32_t etiket, F&& f) {
  // A tag may occur more than once or not at all; without a match f is not called, which is how
  // belgedenUygula notices that edge records are absent.
  for (const io::EkChunk& c : hazir.ekler)
    if (c.etiket == etiket) f(c.yuk);
}

// Stores the features in three chunks: FEAT for the features, KNAR for their edge operations and
// KNBY for the edge sizes. Reading depends on that order, since the later chunks find their
// feature through the ids collected from FEAT, and KNBY fills in traces that KNAR created. The
// object registers with the scene while it lives, so the system and its scene must outlast it.
class FeatureBelgeEki : public io::BelgeEki {
 public:
  explicit FeatureBelgeEki(PartDesignSistemi* s) : sistem_(s) { sistem_->sahne->belgeEkiKaydet(this); }
  ~FeatureBelgeEki() override { sistem_->sahne->belgeEkiBirak(this); }

  void belgeyeYaz(io::ZerkaBelge& belge) override {
    io::Yazici y;
    y.yaz<uint32_t>(static_cast<uint32_t>(sistem_->featurelar().size()));
    // An id without a feature still gets an entry of empty values, because the count written above
    // includes it.
    for (const VarlikId id : sistem_->featurelar()) {
      const Feature* f = sistem_->featureBul(id);
      y.yaz<uint32_t>(id);
      y.metinYaz(f ? f->tip() : std::string());
      y.metinYaz(f ? f->ad() : std::string());
      y.yaz<uint32_t>(f ? f->sketch() : 0);
      y.yaz<uint32_t>(f ? f->hedef() : 0);
      y.yaz<uint32_t>(f ? f->sonuc() : 0);
      y.metinYaz(f ? f->hata() : std::string());
      parametreleriYaz(y, f ? f->parametreler() : ParametreHaritasi{});
    }
    belge.ekler.push_back({FEAT_ETIKETI, std::move(y.tampon)});
    io::Yazici k;
    k.yaz<uint32_t>(static_cast<uint32_t>(sistem_->featurelar().size()));
    for (const VarlikId id : sistem_->featurelar()) {
      const Feature* f = sistem_->featureBul(id);
      k.yaz<uint32_t>(id);
      kenarIslemleriniYaz(k, f ? f->kenarIslemleri() : std::vector<KenarIslemKaydi>{});
    }
    belge.ekler.push_back({KNAR_ETIKETI, std::move(k.tampon)});
    io::Yazici b;
    b.yaz<uint32_t>(static_cast<uint32_t>(sistem_->featurelar().size()));
    for (const VarlikId id : sistem_->featurelar()) {
      const Feature* f = sistem_->featureBul(id);
      b.yaz<uint32_t>(id);
      // For a missing feature the count 0 is the entire entry, so the reader goes straight on to
      // the next id.
      b.yaz<uint32_t>(f ? static_cast<uint32_t>(f->kenarIslemleri().size()) : 0u);
      if (!f) continue;
      for (const KenarIslemKaydi& islem : f->kenarIslemleri()) {
        // Sizes carry no ids of their own: they match the KNAR traces by position, operation by
        // operation.
        b.yaz<uint32_t>(static_cast<uint32_t>(islem.izler.size()));
        for (const geometri::KenarIzi& iz : islem.izler) b.yaz<double>(iz.boyut);
      }
    }
    belge.ekler.push_back({KNBY_ETIKETI, std::move(b.tampon)});
  }

  // Returns how many things were lost: one for each feature that could not be added and one for
  // each chunk that broke off.
  size_t belgedenUygula(const io::HazirYukleme& hazir) override {
    size_t atlanan = 0;
    std::vector<VarlikId> okunanlar;
    std::unordered_map<uint32_t, VarlikId> yeniIdler;  // saved id -> the feature's id now
    herChunk(hazir, FEAT_ETIKETI, [&](const std::string& yuk) {
      io::Okuyucu o(yuk);
      const uint32_t n = o.oku<uint32_t>();
      for (uint32_t i = 0; i < n && !o.kesik; ++i) {
        const uint32_t eskiId = o.oku<uint32_t>();
        FeatureAnlik a;
        a.tip = o.metinOku();
        a.ad = o.metinOku();
        // The file holds ids from the time of saving, so sketch, target and result are translated
        // to the loaded entities first.
        a.sketch = hazir.esle(o.oku<uint32_t>());
        a.hedef = hazir.esle(o.oku<uint32_t>());
        a.sonuc = hazir.esle(o.oku<uint32_t>());
        const std::string hata = o.metinOku();
        if (!parametreleriOku(o, a.parametreler)) {
          // Set by hand because a value that is not finite fails without the data being short. The
          // position of the next entry is then unknown, so the rest of the chunk is given up and
          // counted below.
          o.kesik = true;
          break;
        }
        const VarlikId id = sistem_->belgedenEkle(a, hata);
        // The entry has been read in full by now, so a refused feature costs only itself and
        // reading continues. It gets no entry in yeniIdler, and its edge records are later read
        // and dropped.
        if (id == VARLIK_YOK) {
          gunlukUyari(".zerkacad: feature okunamadı, atlandı ({})", a.ad);
          ++atlanan;
        } else {
          okunanlar.push_back(id);
          yeniIdler[eskiId] = id;
          hazir.siraVer(sistem_->cekirdek->dunya(), eskiId, id);
        }
      }
      if (o.kesik) {
        gunlukUyari(".zerkacad: feature kaydı kesik");
        ++atlanan;
      }
    });
    // The fillets and chamfers go onto the features as they are: the saved results hold them.
    bool kenarKaydiVar = false;
    herChunk(hazir, KNAR_ETIKETI, [&](const std::string& yuk) {
      // Set as soon as the chunk is seen, even if it turns out to be cut; the rebuild at the end
      // is only for documents without this chunk.
      kenarKaydiVar = true;
      io::Okuyucu o(yuk);
      const uint32_t n = o.oku<uint32_t>();
      for (uint32_t i = 0; i < n && !o.kesik; ++i) {
        const uint32_t eskiId = o.oku<uint32_t>();
        std::vector<KenarIslemKaydi> liste;
        if (!kenarIslemleriniOku(o, liste)) {
          o.kesik = true;
          break;
        }
        // The list is read before the lookup, so an unknown id still moves the reader to the next
        // entry.
        const auto it = yeniIdler.find(eskiId);
        if (Feature* f = it == yeniIdler.end() ? nullptr : sistem_->featureBul(it->second))
          f->kenarIslemleri() = std::move(liste);
      }
      if (o.kesik) {
        gunlukUyari(".zerkacad: kenar işlemi kaydı kesik");
        ++atlanan;
      }
    });
    // The edges' sizes, where the lists they belong to came back whole.
    herChunk(hazir, KNBY_ETIKETI, [&](const std::string& yuk) {
      io::Okuyucu o(yuk);
      const uint32_t n = o.oku<uint32_t>();
      for (uint32_t i = 0; i < n && !o.kesik; ++i) {
        const uint32_t eskiId = o.oku<uint32_t>();
        const uint32_t islemSayisi = o.oku<uint32_t>();
        const auto it = yeniIdler.find(eskiId);
        Feature* f = it == yeniIdler.end() ? nullptr : sistem_->featureBul(it->second);
        // Sizes are used only if the feature has as many operations as the entry; this also keeps
        // the index j below in range. If KNAR broke off before this feature, its list is empty and
        // an entry with two operations is skipped.
        const bool uyar = f && f->kenarIslemleri().size() == islemSayisi;
        for (uint32_t j = 0; j < islemSayisi && !o.kesik; ++j) {
          const uint32_t m = o.oku<uint32_t>();
          // Each size is one double of 8 bytes, so 20 bytes left allow a count of at most 2.
          if (o.kesik || o.kalan() / 8 < m) {
            o.kesik = true;
            break;
          }
          std::vector<geometri::KenarIzi>* izler = uyar ? &f->kenarIslemleri()[j].izler : nullptr;
          // Values are read even when there is nowhere to put them, to stay in step with the data.
          // The length comparison keeps k inside the traces, and a negative or non-finite size
          // leaves the trace's own value.
          for (uint32_t k = 0; k < m; ++k) {
            const double boyut = o.oku<double>();
            if (izler && izler->size() == m && std::isfinite(boyut) && boyut >= 0.0)
              (*izler)[k].boyut = boyut;
          }
        }
      }
      if (o.kesik) {
        gunlukUyari(".zerkacad: kenar boyutu kaydı kesik");
        ++atlanan;
      }
    });
    // A document saved before the fillets were kept may hold results made from chords.
    if (!kenarKaydiVar) sistem_->egriliSonuclariYenile(okunanlar);
    return atlanan;
  }

 private:
  PartDesignSistemi* sistem_;
};

// Stores the shape-design elements in one chunk: the set's id, the count, then the elements.
// Unlike FEAT it holds no result ids; an element is added again from its type, name, sketch,
// parameters and visibility. It is registered with the scene for its whole life, as
// FeatureBelgeEki is.
class GsdBelgeEki : public io::BelgeEki {
 public:
  explicit GsdBelgeEki(gsd::GsdSistemi* s) : sistem_(s) { sistem_->sahne->belgeEkiKaydet(this); }
  ~GsdBelgeEki() override { sistem_->sahne->belgeEkiBirak(this); }

  void belgeyeYaz(io::ZerkaBelge& belge) override {
    io::Yazici y;
    y.yaz<uint32_t>(sistem_->geometrikSet);
    y.yaz<uint32_t>(static_cast<uint32_t>(sistem_->featurelar().size()));
    for (const VarlikId id : sistem_->featurelar()) {
      const gsd::GsdFeature* f = sistem_->featureBul(id);
      const Dugum* d = sistem_->dugumBul(id);
      y.yaz<uint32_t>(id);
      y.metinYaz(f ? f->tip() : std::string());
      y.metinYaz(f ? f->ad() : std::string());
      y.yaz<uint32_t>(f ? f->sketch() : 0);
      // Only a node that exists and is hidden gives 0; an element without a node is stored as
      // visible.
      y.yaz<uint8_t>(d && !d->gorunur ? 0 : 1);
      parametreleriYaz(y, f ? f->parametreler() : ParametreHaritasi{});
    }
    belge.ekler.push_back({GSDE_ETIKETI, std::move(y.tampon)});
  }

  size_t belgedenUygula(const io::HazirYukleme& hazir) override {
    size_t atlanan = 0;
    herChunk(hazir, GSDE_ETIKETI, [&](const std::string& yuk) {
      io::Okuyucu o(yuk);
      // The loaded set group takes the elements when this scene has none alive.
      const VarlikId set = hazir.esle(o.oku<uint32_t>());
      // Settled before the loop, because belgedenEkle is not told which set to use. A set that is
      // still alive is kept.
      if (set != VARLIK_YOK &&
          (sistem_->geometrikSet == VARLIK_YOK || !sistem_->cekirdek->dunya().yasiyor(sistem_->geometrikSet)))
        sistem_->geometrikSet = set;
      const uint32_t n = o.oku<uint32_t>();
      for (uint32_t i = 0; i < n && !o.kesik; ++i) {
        const uint32_t eskiId = o.oku<uint32_t>();
        const std::string tip = o.metinOku();
        const std::string ad = o.metinOku();
        const VarlikId sketch = hazir.esle(o.oku<uint32_t>());
        const bool gorunur = o.oku<uint8_t>() != 0;
        ParametreHaritasi p;
        if (!parametreleriOku(o, p)) {
          // As with the features, a bad parameter map ends the chunk, while elements added before
          // it stay.
          o.kesik = true;
          break;
        }
        const VarlikId id = sistem_->belgedenEkle(tip, ad, sketch, p, gorunur);
        if (id == VARLIK_YOK) {
          gunlukUyari(".zerkacad: GSD öğesi okunamadı, atlandı ({})", ad);
          ++atlanan;
        } else {
          // Uses the saved id to give the new entity its place in the order, so it is called only
          // for elements that were added.
          hazir.siraVer(sistem_->cekirdek->dunya(), eskiId, id);
        }
      }
      if (o.kesik) {
        gunlukUyari(".zerkacad: GSD kaydı kesik");
        ++atlanan;
      }
    });
    return atlanan;
  }

 private:
  gsd::GsdSistemi* sistem_;
};

}  // namespace

// The constructor has already registered the object, so the caller must keep the pointer for as
// long as features are to be saved and loaded; destroying it unregisters.
std::unique_ptr<io::BelgeEki> featureBelgeEkiKur(PartDesignSistemi* sistem) {
  return std::make_unique<FeatureBelgeEki>(sistem);
}

std::unique_ptr<io::BelgeEki> gsdBelgeEkiKur(gsd::GsdSistemi* sistem) {
  return std::make_unique<GsdBelgeEki>(sistem);
}

}  // namespace zerka::parca
