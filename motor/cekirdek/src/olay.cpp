/*
 * Keeps the latest events in a fixed ring and passes them on to listeners, triggers and log files.
 * kayitEkle numbers each record with a rising sira, and the two file writers each remember how far
 * along that numbering they have got. Listeners and triggers are offered a record through
 * dinleyicilereDagit; typed subscriptions sit apart in aboneler_, with removal delayed while a
 * dispatch runs. The chained log adds a running hash to each line, which zincirDogrula recomputes
 * from the file. Nothing here takes a lock, so one log belongs to one thread.
 */
#include "zerka/cekirdek/olay.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka {

namespace {

// Wrapping with a mask works only while HALKA_BOYUTU is a power of two. For a ring of 8, position
// 9 becomes 9 & 7 = 1.
constexpr uint64_t HALKA_MASKE = OlayGunlugu::HALKA_BOYUTU - 1;
constexpr uint64_t FNV_BASLANGIC = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_CARPAN = 0x100000001b3ull;

// Indexed by the numeric value of OlayTuru, so the order must follow the enum. The nullptr
// entries, 83 to 86, are numbers without a name and come out as "Bilinmeyen".
constexpr const char* TUR_ADLARI[OLAY_TURU_SAYISI] = {"VarlikEklendi",
                                                      "VarlikSilindi",
                                                      "DonusumDegisti",
                                                      "BrepDegisti",
                                                      "GorunurlukDegisti",
                                                      "RenkDegisti",
                                                      "SecimDegisti",
                                                      "KipDegisti",
                                                      "DokumanAcildi",
                                                      "DokumanKaydedildi",
                                                      "VurguDegisti",
                                                      "GorevBasladi",
                                                      "GorevBitti",
                                                      "Diger",
                                                      "OlcumEklendi",
                                                      "OlcumSilindi",
                                                      "WorkbenchDegisti",
                                                      "SketchGirildi",
                                                      "SketchCikildi",
                                                      "ParametreDegisti",
                                                      "HesaplamaBitti",
                                                      "SketchCozuldu",
                                                      "CamIslemEklendi",
                                                      "CamIslemSilindi",
                                                      "CamYoluHesaplandi",
                                                      "CamOpEklendi",
                                                      "CamOpSilindi",
                                                      "CamParcaOpEklendi",
                                                      "CamParcaOpSilindi",
                                                      "FeatureEklendi",
                                                      "FeatureGuncellendi",
                                                      "FeatureSilindi",
                                                      "FeatureHesaplandi",
                                                      "TelEklendi",
                                                      "YuzeyEklendi",
                                                      "CamSecimBasladi",
                                                      "CamSecimBitti",
                                                      "CamSecimYapildi",
                                                      "CamOpYoluHesaplandi",
                                                      "AlanSecimYapildi",
                                                      "AptYazildi",
                                                      "RefSecimYapildi",
                                                      "OlcumSecimYapildi",
                                                      "AptOkundu",
                                                      "SketchSecimDegisti",
                                                      "AnalizEklendi",
                                                      "AnalizHesaplandi",
                                                      "AnalizBayatladi",
                                                      "AnalizSilindi",
                                                      "KesitEklendi",
                                                      "KesitDegisti",
                                                      "AnalizSecimYapildi",
                                                      "TemaDegisti",
                                                      "FareJestiOldu",
                                                      "HoverDegisti",
                                                      "AracCubuguGorunurlukDegisti",
                                                      "AracCubuguDocklandi",
                                                      "AracCubuguOzellestirildi",
                                                      "DokumBasladi",
                                                      "DokumBitti",
                                                      "DolumBasladi",
                                                      "DolumBitti",
                                                      "AyarDegisti",
                                                      "KomutCalisti",
                                                      "BaglamCozuldu",
                                                      "SurecKatildi",
                                                      "SurecAyrildi",
                                                      "SurecDurumDegisti",
                                                      "SurecOlayAlindi",
                                                      "SurecKomutuAlindi",
                                                      "DosyaAcildi",
                                                      "DosyaKaydedildi",
                                                      "DosyaHatasi",
                                                      "IceAktarildi",
                                                      "DisaAktarildi",
                                                      "RenderHatasi",
                                                      "GpuCihazKayboldu",
                                                      "KareDustu",
                                                      "IstisnaYakalandi",
                                                      "AssertBasarisiz",
                                                      "PencereAcildi",
                                                      "PencereKapandi",
                                                      "PanelAcildi",
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      "GuncellemeMevcut",
                                                      "GuncellemeIlerleme",
                                                      "GuncellemeIndirildi",
                                                      "GuncellemeHatasi",
                                                      "GuncellemeKuruldu"};

// Types whose records stay out of the log file unless switched on.
constexpr uint16_t DOSYAYA_KAPALI[] = {6, 10, 13, 16, 20, 21, 32, 44, 46, 50, 53, 54, 64, 68, 77, 88};

// FNV-1a: xor the byte in, then multiply. The state comes from the caller, so a hash can continue
// from one line to the next. The unsigned cast matters, since a negative char would be
// sign-extended and flip the high bits as well.
uint64_t fnvKatla(uint64_t durum, const char* veri, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    durum ^= static_cast<unsigned char>(veri[i]);
    durum *= FNV_CARPAN;
  }
  return durum;
}

}  // namespace

const char* olayTuruAdi(uint16_t tur) {
  if (tur >= OLAY_TURU_SAYISI || TUR_ADLARI[tur] == nullptr) return "Bilinmeyen";
  return TUR_ADLARI[tur];
}

const char* olayTuruAdi(OlayTuru tur) { return olayTuruAdi(static_cast<uint16_t>(tur)); }

const char* olaySeviyesiAdi(OlaySeviyesi seviye) {
  switch (seviye) {
    case OlaySeviyesi::Iz:
      return "Iz";
    case OlaySeviyesi::Bilgi:
      return "Bilgi";
    case OlaySeviyesi::Uyari:
      return "Uyari";
    case OlaySeviyesi::Hata:
      return "Hata";
    case OlaySeviyesi::Kritik:
      return "Kritik";
  }
  // Reached when a raw number cast to the enum matches no case, as can happen with the level byte
  // kept in a record.
  return "Bilgi";
}

const char* olayKaynagiAdi(OlayKaynagi kaynak) {
  switch (kaynak) {
    case OlayKaynagi::Sistem:
      return "Sistem";
    case OlayKaynagi::Kullanici:
      return "Kullanici";
    case OlayKaynagi::Makro:
      return "Makro";
    case OlayKaynagi::Plugin:
      return "Plugin";
    case OlayKaynagi::Ipc:
      return "Ipc";
    case OlayKaynagi::Ag:
      return "Ag";
  }
  return "Sistem";
}

OlayGunlugu::OlayGunlugu() : halka_(HALKA_BOYUTU, OlayKaydi{}), zincirDurum_(FNV_BASLANGIC) {
  // A snapshot never exceeds the ring size, so filling anlik_ needs no further allocation.
  anlik_.reserve(HALKA_BOYUTU);
  dosyaBayraklari_.fill(true);
  // These numbers are OlayTuru values, for example 6 for SecimDegisti and 54 for HoverDegisti.
  // They index dosyaBayraklari_ unchecked, so each must stay below OLAY_TURU_SAYISI.
  for (uint16_t t : DOSYAYA_KAPALI) dosyaBayraklari_[t] = false;
}

// The returned reference points into the ring and its slot is reused after HALKA_BOYUTU further
// records, so copy the record to keep it. A null ozet is replaced by the type's name.
const OlayKaydi& OlayGunlugu::kayitEkle(OlayTuru tur, uint32_t deger, const char* ozet, OlaySeviyesi seviye,
                                        OlayKaynagi kaynak) {
  // In a full ring this lands on the oldest record. With 8 slots, bas_ 2 and adet_ 8, the slot is
  // 10 & 7 = 2; it is overwritten and bas_ then moves on to 3.
  OlayKaydi& k = halka_[(bas_ + adet_) & HALKA_MASKE];
  k.sira = sonrakiSira_++;
  k.zaman = zaman_;
  k.tur = static_cast<uint16_t>(tur);
  k.deger = deger;
  k.seviye = static_cast<uint8_t>(seviye);
  k.kaynak = static_cast<uint8_t>(kaynak);
  k.komutKimligi = aktifKomut_;
  const char* metin = ozet ? ozet : olayTuruAdi(tur);
  // One byte is held back for the terminator, so longer text is cut to fit. strnlen also stops
  // reading at that limit.
  const size_t n = strnlen(metin, sizeof(k.ozet) - 1);
  std::memcpy(k.ozet, metin, n);
  k.ozet[n] = '\0';
  if (adet_ == HALKA_BOYUTU) {
    bas_ = (bas_ + 1) & HALKA_MASKE;
  } else {
    ++adet_;
  }
  anlikKirli_ = true;
  return k;
}

void OlayGunlugu::dinleyicilereDagit(const OlayKaydi& kayit) {
  for (size_t i = 0, n = dinleyiciler_.size(); i < n; ++i) {
    const OlayDinleyici& d = dinleyiciler_[i];
    if (d.filtre && d.geriCagir && d.filtre(kayit)) d.geriCagir(kayit);
  }
  // A trigger's action may add records and so come back here. At the depth limit such records
  // still reach the listeners but fire no triggers, which ends a trigger that keeps setting itself
  // off.
  if (tetikleyiciler_.empty() || derinlik_ >= TETIK_DERINLIK_SINIRI) return;
  ++derinlik_;
  const size_t baslangic = tetikleyiciler_.size();
  // The starting count leaves out triggers added by an action during this pass, and the live size
  // stops the loop when an action has shortened the list.
  for (size_t i = 0; i < baslangic && i < tetikleyiciler_.size(); ++i) {
    const OlayTetikleyici& t = tetikleyiciler_[i];
    if (t.filtre && t.aksiyon && t.filtre(kayit)) {
      // A copy, so the action keeps running even when it changes the trigger list.
      std::function<void()> aksiyon = t.aksiyon;
      try {
        aksiyon();
      } catch (...) {
        // Without this step each throwing action would leave the depth one too high, until
        // triggers stopped firing for good.
        --derinlik_;
        throw;
      }
    }
  }
  --derinlik_;
}

// Searches aboneler_ alone, so listeners and triggers are not removed through it. Returns false
// for an unknown id and for one already marked as removed.
bool OlayGunlugu::aboneligiKaldir(uint64_t kimlik) {
  for (auto& liste : aboneler_) {
    for (auto it = liste.begin(); it != liste.end(); ++it) {
      if (it->kimlik != kimlik || it->kaldirildi) continue;
      // A running dispatch indexes the list and may be inside this very handler: mark only.
      if (dagitim_ > 0) {
        it->kaldirildi = true;
        kaldirilanVar_ = true;
      } else {
        // Erasing invalidates the iterator and the loop's end, which is fine only because the
        // function returns at once.
        liste.erase(it);
      }
      return true;
    }
  }
  return false;
}

// Visits the live subscriptions whose id is at least enAz. f may edit the Abonelik it is given but
// must not add or erase subscriptions, since the lists are being iterated.
void OlayGunlugu::abonelikleriGez(uint64_t enAz, const std::function<void(OlayTuru, Abonelik&)>& f) {
  for (size_t tur = 0; tur < aboneler_.size(); ++tur)
    for (Abonelik& a : aboneler_[tur])
      if (a.kimlik >= enAz && !a.kaldirildi) f(static_cast<OlayTuru>(tur), a);
}

// Does the erasing that aboneligiKaldir put off. It shifts the entries that a dispatch walks by
// index, so it may run only when dagitim_ is back at 0.
void OlayGunlugu::kaldirilanlariSil() {
  kaldirilanVar_ = false;
  for (auto& liste : aboneler_) std::erase_if(liste, [](const Abonelik& a) { return a.kaldirildi; });
}

uint64_t OlayGunlugu::dinleyiciEkle(std::function<bool(const OlayKaydi&)> filtre,
                                    std::function<void(const OlayKaydi&)> geriCagir) {
  // Listeners and triggers draw from the same counter, so an id given to one is not given to the
  // other.
  const uint64_t kimlik = sonrakiAbonelik_++;
  dinleyiciler_.push_back({kimlik, std::move(filtre), std::move(geriCagir)});
  return kimlik;
}

uint64_t OlayGunlugu::tetikleyiciEkle(std::function<bool(const OlayKaydi&)> filtre,
                                      std::function<void()> aksiyon) {
  const uint64_t kimlik = sonrakiAbonelik_++;
  tetikleyiciler_.push_back({kimlik, std::move(filtre), std::move(aksiyon)});
  return kimlik;
}

// Unrolls the ring into one vector, oldest record first, and rebuilds it only after a new record.
// The caller gets the same vector each time, so a later call may replace the contents behind an
// earlier reference.
const std::vector<OlayKaydi>& OlayGunlugu::kayitlar() {
  if (anlikKirli_) {
    anlik_.clear();
    for (uint64_t i = 0; i < adet_; ++i) anlik_.push_back(halka_[(bas_ + i) & HALKA_MASKE]);
    anlikKirli_ = false;
  }
  return anlik_;
}

bool OlayGunlugu::dosyayaYazilir(OlayTuru tur) const {
  const auto t = static_cast<uint16_t>(tur);
  // The range check comes first, because a type number cast from outside the enum would read past
  // the flags.
  return t < OLAY_TURU_SAYISI && dosyaBayraklari_[t];
}

void OlayGunlugu::dosyayaYazilirAyarla(OlayTuru tur, bool acik) {
  const auto t = static_cast<uint16_t>(tur);
  if (t < OLAY_TURU_SAYISI) dosyaBayraklari_[t] = acik;
}

namespace {

// The log is appended to by its fixed name: never through a link or a FIFO planted there.
std::FILE* gunlugeEkle(std::string_view yol) {
  const int fd = duzenliDosyaYazmayaAc(std::string(yol), true);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "a");
  // fdopen takes over the descriptor only when it succeeds. On failure it must be closed here;
  // otherwise the caller's fclose closes both.
  if (!f) ::close(fd);
  return f;
}

}  // namespace

bool OlayGunlugu::dosyayaYaz(std::string_view yol) {
  // dosyaSira_ is the first sequence number not yet handled. With dosyaSira_ 5 and sonrakiSira_ 9,
  // records 5 to 8 are considered and the mark then moves to 9. With nothing new the file is not
  // even opened.
  if (dosyaSira_ >= sonrakiSira_) return true;
  std::FILE* f = gunlugeEkle(yol);
  if (!f) return false;
  for (uint64_t i = 0; i < adet_; ++i) {
    const OlayKaydi& k = halka_[(bas_ + i) & HALKA_MASKE];
    // Records held back by level or type still count as handled once the write succeeds, so
    // switching their type on later does not bring them back.
    if (k.sira < dosyaSira_ || k.seviye < minSeviye_) continue;
    if (!dosyayaYazilir(static_cast<OlayTuru>(k.tur))) continue;
    std::fprintf(f, "%llu\t%.6f\t%s\t%u\t%s\n", static_cast<unsigned long long>(k.sira), k.zaman,
                 olayTuruAdi(k.tur), k.deger, k.ozet);
  }
  const bool hatali = std::fflush(f) != 0 || std::ferror(f) != 0;
  // fclose stands first in the condition so that it runs even after an earlier error; the other
  // way round, the stream would leak. It can also fail itself when the last data is written out.
  if (std::fclose(f) != 0 || hatali) return false;  // the records stay pending for the next try
  dosyaSira_ = sonrakiSira_;
  return true;
}

// Has its own mark, zincirSira_, so the chained log and the plain one advance independently. Each
// line ends in a tab and the hash of all line texts so far, which makes a line's hash depend on
// those before it.
void OlayGunlugu::zincirliYaz(std::string_view yol) {
  if (zincirSira_ >= sonrakiSira_) return;
  std::FILE* f = gunlugeEkle(yol);
  if (!f) return;
  char satir[256];
  for (uint64_t i = 0; i < adet_; ++i) {
    const OlayKaydi& k = halka_[(bas_ + i) & HALKA_MASKE];
    if (k.sira < zincirSira_ || k.seviye < minSeviye_) continue;
    if (!dosyayaYazilir(static_cast<OlayTuru>(k.tur))) continue;
    const int n = std::snprintf(satir, sizeof(satir), "%llu\t%.6f\t%s\t%u\t%s\t%s",
                                static_cast<unsigned long long>(k.sira), k.zaman, olayTuruAdi(k.tur), k.deger,
                                olaySeviyesiAdi(static_cast<OlaySeviyesi>(k.seviye)), k.ozet);
    if (n < 0) continue;
    // snprintf returns the length the full text would have had. For n = 300 the buffer holds 255
    // characters, and only those may be hashed, since only those reach the file.
    const size_t uzunluk = std::min<size_t>(static_cast<size_t>(n), sizeof(satir) - 1);
    zincirDurum_ = fnvKatla(zincirDurum_, satir, uzunluk);
    std::fprintf(f, "%s\t%016llx\n", satir, static_cast<unsigned long long>(zincirDurum_));
  }
  std::fflush(f);
  std::fclose(f);
  zincirSira_ = sonrakiSira_;
}

// Recomputes the chain from the starting value, so the file has to hold it from its first line.
// False means the file could not be opened, a line has no tab or a hash differs; a file without
// lines passes.
bool OlayGunlugu::zincirDogrula(std::string_view yol) {
  std::ifstream f{std::string(yol)};
  if (!f) return false;
  uint64_t durum = FNV_BASLANGIC;
  std::string satir;
  // Sixteen hex digits plus the terminator.
  char beklenen[17];
  while (std::getline(f, satir)) {
    if (satir.empty()) continue;
    // The hash is the last field, so searching from the end finds the right tab even when the
    // summary text contains tabs.
    const size_t sekme = satir.rfind('\t');
    if (sekme == std::string::npos) return false;
    durum = fnvKatla(durum, satir.data(), sekme);
    // Must keep the format zincirliYaz uses, zero padding and lower case included, because the
    // hashes are compared as text.
    std::snprintf(beklenen, sizeof(beklenen), "%016llx", static_cast<unsigned long long>(durum));
    if (satir.compare(sekme + 1, std::string::npos, beklenen) != 0) return false;
  }
  return true;
}

}  // namespace zerka
