/*
 * Ties each kind of event to a number and a payload struct so that the bus can route it. A
 * publisher fills a payload and hands it to OlayGunlugu::yayinla, which takes the number from the
 * payload's TUR, picks the subscriber list at that index and passes the payload itself to typed
 * subscribers. Generic listeners and triggers see only the OlayKaydi made from it, whose value
 * olayKayitDegeri extracts. A new event therefore needs an enumerator, a struct carrying that
 * enumerator as TUR, and a count that covers its number.
 */
#pragma once
// Event vocabulary of the bus: type numbers, severity, source, the fixed-size log record and the
// payload structs that publishers fill and typed subscribers receive.
#include <cstdint>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

// Numbers 83 to 86 are unused.
enum class OlayTuru : uint16_t {
  // The numbers are written out because they are more than labels: the bus indexes its arrays with
  // them, and SurecOlayAlindi carries them between instances. Renumbering would make two instances
  // disagree about the type of a record.
  VarlikEklendi = 0,
  VarlikSilindi = 1,
  DonusumDegisti = 2,
  BrepDegisti = 3,
  GorunurlukDegisti = 4,
  RenkDegisti = 5,
  SecimDegisti = 6,
  KipDegisti = 7,
  DokumanAcildi = 8,
  DokumanKaydedildi = 9,
  VurguDegisti = 10,
  GorevBasladi = 11,
  GorevBitti = 12,
  Diger = 13,
  OlcumEklendi = 14,
  OlcumSilindi = 15,
  WorkbenchDegisti = 16,
  SketchGirildi = 17,
  SketchCikildi = 18,
  ParametreDegisti = 19,
  HesaplamaBitti = 20,
  SketchCozuldu = 21,
  CamIslemEklendi = 22,
  CamIslemSilindi = 23,
  CamYoluHesaplandi = 24,
  CamOpEklendi = 25,
  CamOpSilindi = 26,
  CamParcaOpEklendi = 27,
  CamParcaOpSilindi = 28,
  FeatureEklendi = 29,
  FeatureGuncellendi = 30,
  FeatureSilindi = 31,
  FeatureHesaplandi = 32,
  TelEklendi = 33,
  YuzeyEklendi = 34,
  CamSecimBasladi = 35,
  CamSecimBitti = 36,
  CamSecimYapildi = 37,
  CamOpYoluHesaplandi = 38,
  AlanSecimYapildi = 39,
  AptYazildi = 40,
  RefSecimYapildi = 41,
  OlcumSecimYapildi = 42,
  AptOkundu = 43,
  SketchSecimDegisti = 44,
  AnalizEklendi = 45,
  AnalizHesaplandi = 46,
  AnalizBayatladi = 47,
  AnalizSilindi = 48,
  KesitEklendi = 49,
  KesitDegisti = 50,
  AnalizSecimYapildi = 51,
  TemaDegisti = 52,
  FareJestiOldu = 53,
  HoverDegisti = 54,
  AracCubuguGorunurlukDegisti = 55,
  AracCubuguDocklandi = 56,
  AracCubuguOzellestirildi = 57,
  DokumBasladi = 58,
  DokumBitti = 59,
  DolumBasladi = 60,
  DolumBitti = 61,
  AyarDegisti = 62,
  KomutCalisti = 63,
  BaglamCozuldu = 64,
  SurecKatildi = 65,
  SurecAyrildi = 66,
  SurecDurumDegisti = 67,
  SurecOlayAlindi = 68,
  SurecKomutuAlindi = 69,
  DosyaAcildi = 70,
  DosyaKaydedildi = 71,
  DosyaHatasi = 72,
  IceAktarildi = 73,
  DisaAktarildi = 74,
  RenderHatasi = 75,
  GpuCihazKayboldu = 76,
  KareDustu = 77,
  IstisnaYakalandi = 78,
  AssertBasarisiz = 79,
  PencereAcildi = 80,
  PencereKapandi = 81,
  PanelAcildi = 82,
  // Numbering resumes after the gap. The unused numbers still take up slots in the arrays that the
  // bus sizes by OLAY_TURU_SAYISI.
  GuncellemeMevcut = 87,
  GuncellemeIlerleme = 88,
  GuncellemeIndirildi = 89,
  GuncellemeHatasi = 90,
  GuncellemeKuruldu = 91
};

// One more than the highest number, 91 + 1, and not the number of enumerators, which is smaller
// because of the gap. It sizes the bus's subscriber lists and file flags. A new highest number
// must raise it, or the static_assert in abone and yayinla stops the build.
inline constexpr uint16_t OLAY_TURU_SAYISI = 92;

// Numbered in rising order of severity. The one-byte underlying type matches OlayKaydi::seviye.
// yayinla uses Bilgi when the publisher names no level.
enum class OlaySeviyesi : uint8_t { Iz = 0, Bilgi = 1, Uyari = 2, Hata = 3, Kritik = 4 };
// Fits the one-byte OlayKaydi::kaynak; yayinla assumes Sistem when no source is given.
enum class OlayKaynagi : uint8_t { Sistem = 0, Kullanici = 1, Makro = 2, Plugin = 3, Ipc = 4, Ag = 5 };

// Type name, or "Bilinmeyen" for a value without one.
const char* olayTuruAdi(OlayTuru tur);
// Accepts the raw number as OlayKaydi::tur and SurecOlayAlindi::tur store it, so no cast is
// needed.
const char* olayTuruAdi(uint16_t tur);
// "Iz" .. "Kritik"; "Bilgi" for other values.
const char* olaySeviyesiAdi(OlaySeviyesi seviye);
// "Sistem" .. "Ag"; "Sistem" for other values.
const char* olayKaynagiAdi(OlayKaynagi kaynak);

// One record of the event log ring; a plain value copied as a whole by readers.
struct OlayKaydi {
  // None of the fields has an initialiser, so a plain local OlayKaydi holds indeterminate values
  // until every field is filled; value-initialise it with {} where some may stay unset.
  uint64_t sira;
  double zaman;
  // Raw number of an OlayTuru value.
  uint16_t tur;
  // For an event published through yayinla this is the result of olayKayitDegeri: the payload's
  // varlik, or 0.
  uint32_t deger;
  // Stored inside the record and not as a pointer, so a copy stays readable after the publisher's
  // text is gone. As a C string it has room for 47 bytes and the terminator.
  char ozet[48];
  uint8_t seviye;
  uint8_t kaynak;
  // On the bus, command ids start at 1 and 0 means that no command is active.
  uint64_t komutKimligi;
};

// Payloads. Field names are read by name (macros see payloads as tables), so the type number is
// the member `TUR`, never a field. A payload's `varlik` becomes its record's value.
struct VarlikEklendi {
  // Read at compile time to select the subscriber list. It has to be unique among the payloads:
  // abone casts the untyped pointer back to its own payload type, so two structs sharing a TUR
  // would make a handler read the wrong struct.
  static constexpr OlayTuru TUR = OlayTuru::VarlikEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct VarlikSilindi {
  static constexpr OlayTuru TUR = OlayTuru::VarlikSilindi;
  VarlikId varlik = VARLIK_YOK;
};

struct DonusumDegisti {
  static constexpr OlayTuru TUR = OlayTuru::DonusumDegisti;
  VarlikId varlik = VARLIK_YOK;
};

struct BrepDegisti {
  static constexpr OlayTuru TUR = OlayTuru::BrepDegisti;
  VarlikId varlik = VARLIK_YOK;
};

struct GorunurlukDegisti {
  static constexpr OlayTuru TUR = OlayTuru::GorunurlukDegisti;
  VarlikId varlik = VARLIK_YOK;
  // Reaches typed subscribers only; the record names the entity but not its new state.
  bool gorunur = true;
};

struct RenkDegisti {
  static constexpr OlayTuru TUR = OlayTuru::RenkDegisti;
  VarlikId varlik = VARLIK_YOK;
};

// Says only that something changed. A subscriber has to fetch the current selection itself, and
// the record's value is 0.
struct SecimDegisti {
  static constexpr OlayTuru TUR = OlayTuru::SecimDegisti;
};

// The mode is not called varlik, so the record's value is 0 whichever mode was chosen.
struct KipDegisti {
  static constexpr OlayTuru TUR = OlayTuru::KipDegisti;
  uint32_t kip = 0;  // the scene's selection mode
};

struct DokumanAcildi {
  static constexpr OlayTuru TUR = OlayTuru::DokumanAcildi;
};

struct DokumanKaydedildi {
  static constexpr OlayTuru TUR = OlayTuru::DokumanKaydedildi;
};

struct VurguDegisti {
  static constexpr OlayTuru TUR = OlayTuru::VurguDegisti;
  VarlikId varlik = VARLIK_YOK;
  // alt and eleman narrow the highlight down within the entity and do not appear in the record's
  // value.
  int32_t alt = 0;
  int32_t eleman = 0;
};

struct GorevBasladi {
  static constexpr OlayTuru TUR = OlayTuru::GorevBasladi;
  // Too wide for the record's 32-bit value and not named varlik, so a generic listener cannot tell
  // from the value which task it was.
  uint64_t kimlik = 0;  // task id
};

struct GorevBitti {
  static constexpr OlayTuru TUR = OlayTuru::GorevBitti;
  uint64_t kimlik = 0;
  // One flag covers both outcomes, so the payload alone does not tell a cancelled task from a
  // failed one.
  bool hatali = false;  // error or cancellation
};

struct Diger {
  static constexpr OlayTuru TUR = OlayTuru::Diger;
};

struct OlcumEklendi {
  static constexpr OlayTuru TUR = OlayTuru::OlcumEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct OlcumSilindi {
  static constexpr OlayTuru TUR = OlayTuru::OlcumSilindi;
  VarlikId varlik = VARLIK_YOK;
};

struct WorkbenchDegisti {
  static constexpr OlayTuru TUR = OlayTuru::WorkbenchDegisti;
};

struct SketchGirildi {
  static constexpr OlayTuru TUR = OlayTuru::SketchGirildi;
  // Named sketch and not varlik, so the record's value is 0 here, as it is for SketchCikildi and
  // SketchCozuldu. Renaming the field would change both the logged value and the name macros read.
  VarlikId sketch = VARLIK_YOK;
};

struct SketchCikildi {
  static constexpr OlayTuru TUR = OlayTuru::SketchCikildi;
  VarlikId sketch = VARLIK_YOK;
};

struct ParametreDegisti {
  static constexpr OlayTuru TUR = OlayTuru::ParametreDegisti;
  VarlikId varlik = VARLIK_YOK;
};

struct HesaplamaBitti {
  static constexpr OlayTuru TUR = OlayTuru::HesaplamaBitti;
  // A count, not an entity, so it stays out of the record, whose value is 0.
  uint32_t sayi = 0;  // objects recomputed
};

struct SketchCozuldu {
  static constexpr OlayTuru TUR = OlayTuru::SketchCozuldu;
  VarlikId sketch = VARLIK_YOK;
  // Like the sketch id beside it, this is seen by typed subscribers only.
  int32_t serbestlik = 0;  // remaining degrees of freedom
};

struct CamIslemEklendi {
  static constexpr OlayTuru TUR = OlayTuru::CamIslemEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct CamIslemSilindi {
  static constexpr OlayTuru TUR = OlayTuru::CamIslemSilindi;
  VarlikId varlik = VARLIK_YOK;
};

struct CamYoluHesaplandi {
  static constexpr OlayTuru TUR = OlayTuru::CamYoluHesaplandi;
  VarlikId varlik = VARLIK_YOK;
  // The record's value is the entity; the move count has to be read from the payload.
  uint32_t hamle = 0;  // number of moves
};

struct CamOpEklendi {
  static constexpr OlayTuru TUR = OlayTuru::CamOpEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct CamOpSilindi {
  static constexpr OlayTuru TUR = OlayTuru::CamOpSilindi;
  VarlikId varlik = VARLIK_YOK;
};

struct CamParcaOpEklendi {
  static constexpr OlayTuru TUR = OlayTuru::CamParcaOpEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct CamParcaOpSilindi {
  static constexpr OlayTuru TUR = OlayTuru::CamParcaOpSilindi;
  VarlikId varlik = VARLIK_YOK;
};

struct FeatureEklendi {
  static constexpr OlayTuru TUR = OlayTuru::FeatureEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct FeatureGuncellendi {
  static constexpr OlayTuru TUR = OlayTuru::FeatureGuncellendi;
  VarlikId varlik = VARLIK_YOK;
};

struct FeatureSilindi {
  static constexpr OlayTuru TUR = OlayTuru::FeatureSilindi;
  VarlikId varlik = VARLIK_YOK;
};

struct FeatureHesaplandi {
  static constexpr OlayTuru TUR = OlayTuru::FeatureHesaplandi;
  VarlikId varlik = VARLIK_YOK;
};

struct TelEklendi {
  static constexpr OlayTuru TUR = OlayTuru::TelEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct YuzeyEklendi {
  static constexpr OlayTuru TUR = OlayTuru::YuzeyEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct CamSecimBasladi {
  static constexpr OlayTuru TUR = OlayTuru::CamSecimBasladi;
  VarlikId varlik = VARLIK_YOK;  // the operation, or the set-up of a set-up pick
  uint32_t hedef = 0;            // the pick target
};

// Does not repeat the pick target. A subscriber that needs it must remember it from
// CamSecimBasladi.
struct CamSecimBitti {
  static constexpr OlayTuru TUR = OlayTuru::CamSecimBitti;
  VarlikId varlik = VARLIK_YOK;
};

struct CamSecimYapildi {
  static constexpr OlayTuru TUR = OlayTuru::CamSecimYapildi;
  VarlikId varlik = VARLIK_YOK;  // the operation, or the set-up of a set-up pick
  uint32_t hedef = 0;            // the pick target
};

struct CamOpYoluHesaplandi {
  static constexpr OlayTuru TUR = OlayTuru::CamOpYoluHesaplandi;
  VarlikId varlik = VARLIK_YOK;
  uint32_t hamle = 0;
};

struct AlanSecimYapildi {
  static constexpr OlayTuru TUR = OlayTuru::AlanSecimYapildi;
  // Neither field is an entity, so the record's value is 0 and the result of the pick is available
  // only from the payload.
  int32_t tip = 0;
  uint32_t adet = 0;
};

struct AptYazildi {
  static constexpr OlayTuru TUR = OlayTuru::AptYazildi;
  VarlikId varlik = VARLIK_YOK;
  uint32_t hamle = 0;
};

struct RefSecimYapildi {
  static constexpr OlayTuru TUR = OlayTuru::RefSecimYapildi;
  VarlikId varlik = VARLIK_YOK;  // the requester
  // The record carries varlik, the requester, so a generic listener learns who asked but not which
  // body was picked.
  VarlikId govde = VARLIK_YOK;
  int32_t alt = 0;
  // A field of the pick itself. The source of the event is a separate argument of yayinla.
  uint32_t kaynak = 0;
};

struct OlcumSecimYapildi {
  static constexpr OlayTuru TUR = OlayTuru::OlcumSecimYapildi;
  VarlikId varlik = VARLIK_YOK;
  int32_t alt = 0;
  bool serbest = false;
};

struct AptOkundu {
  static constexpr OlayTuru TUR = OlayTuru::AptOkundu;
  VarlikId varlik = VARLIK_YOK;
  uint32_t hamle = 0;
};

struct SketchSecimDegisti {
  static constexpr OlayTuru TUR = OlayTuru::SketchSecimDegisti;
  // Unlike the sketch field of SketchGirildi, this one is called varlik, so here the record's
  // value does name the entity.
  VarlikId varlik = VARLIK_YOK;
  uint32_t adet = 0;
};

struct AnalizEklendi {
  static constexpr OlayTuru TUR = OlayTuru::AnalizEklendi;
  VarlikId varlik = VARLIK_YOK;
  // Sent only on creation; the other events about an analysis leave the kind out, so their
  // subscribers must look it up by entity.
  int32_t tip = 0;  // analysis kind
};

struct AnalizHesaplandi {
  static constexpr OlayTuru TUR = OlayTuru::AnalizHesaplandi;
  VarlikId varlik = VARLIK_YOK;
};

struct AnalizBayatladi {
  static constexpr OlayTuru TUR = OlayTuru::AnalizBayatladi;
  VarlikId varlik = VARLIK_YOK;
};

struct AnalizSilindi {
  static constexpr OlayTuru TUR = OlayTuru::AnalizSilindi;
  VarlikId varlik = VARLIK_YOK;
};

struct KesitEklendi {
  static constexpr OlayTuru TUR = OlayTuru::KesitEklendi;
  VarlikId varlik = VARLIK_YOK;
};

struct KesitDegisti {
  static constexpr OlayTuru TUR = OlayTuru::KesitDegisti;
  VarlikId varlik = VARLIK_YOK;
};

struct AnalizSecimYapildi {
  static constexpr OlayTuru TUR = OlayTuru::AnalizSecimYapildi;
  VarlikId varlik = VARLIK_YOK;
  // The record's value comes from varlik, so this second entity is visible only in the payload.
  VarlikId secilen = VARLIK_YOK;
  int32_t alt = 0;
};

struct TemaDegisti {
  static constexpr OlayTuru TUR = OlayTuru::TemaDegisti;
};

struct FareJestiOldu {
  static constexpr OlayTuru TUR = OlayTuru::FareJestiOldu;
  int32_t jest = 0;
  int32_t eleman = 0;
  // An entity id here, whereas hedef in CamSecimBasladi is a plain number for the pick target.
  // Since it is not named varlik, the record's value is 0.
  VarlikId hedef = VARLIK_YOK;
};

struct HoverDegisti {
  static constexpr OlayTuru TUR = OlayTuru::HoverDegisti;
  // The hovered entity does not reach the record, whose value is 0 for every hover change.
  VarlikId hedef = VARLIK_YOK;
  int32_t eleman = 0;
};

struct AracCubuguGorunurlukDegisti {
  static constexpr OlayTuru TUR = OlayTuru::AracCubuguGorunurlukDegisti;
};

struct AracCubuguDocklandi {
  static constexpr OlayTuru TUR = OlayTuru::AracCubuguDocklandi;
};

struct AracCubuguOzellestirildi {
  static constexpr OlayTuru TUR = OlayTuru::AracCubuguOzellestirildi;
};

struct DokumBasladi {
  static constexpr OlayTuru TUR = OlayTuru::DokumBasladi;
  VarlikId varlik = VARLIK_YOK;
};

struct DokumBitti {
  static constexpr OlayTuru TUR = OlayTuru::DokumBitti;
  VarlikId varlik = VARLIK_YOK;
  double sure = 0.0;  // s, the result's time
};

struct DolumBasladi {
  static constexpr OlayTuru TUR = OlayTuru::DolumBasladi;
  VarlikId varlik = VARLIK_YOK;
};

struct DolumBitti {
  static constexpr OlayTuru TUR = OlayTuru::DolumBitti;
  VarlikId varlik = VARLIK_YOK;
  double sure = 0.0;  // s, the result's time
};

// A subscriber that keeps the key beyond its handler must copy the text, not the pointer. The
// default is nullptr, so the pointer needs a check before it is read as a string. The record's
// value is 0.
struct AyarDegisti {
  static constexpr OlayTuru TUR = OlayTuru::AyarDegisti;
  // The changed setting's key; points into the publisher's storage, valid only during the publication.
  const char* anahtar = nullptr;
};

struct KomutCalisti {
  static constexpr OlayTuru TUR = OlayTuru::KomutCalisti;
  // Texts point into the publisher's storage, valid only during the publication.
  const char* ad = nullptr;
  const char* kategori = nullptr;
  // A text, unlike the OlayKaynagi number in the record.
  const char* kaynak = nullptr;
  // The record's value is 0 for success and failure alike, so a generic listener cannot read the
  // outcome from it.
  bool basarili = false;
};

struct BaglamCozuldu {
  static constexpr OlayTuru TUR = OlayTuru::BaglamCozuldu;
  int32_t kategori = 0;
  // Not named varlik, so the record's value is 0 even when a target is set.
  VarlikId hedef = VARLIK_YOK;
  uint32_t adet = 0;
};

struct SurecKatildi {
  static constexpr OlayTuru TUR = OlayTuru::SurecKatildi;
  // Process ids stay out of the record's value in this and the other events about a process; that
  // value is 0 unless the payload also has a varlik.
  uint32_t surec = 0;  // process id
};

struct SurecAyrildi {
  static constexpr OlayTuru TUR = OlayTuru::SurecAyrildi;
  uint32_t surec = 0;
};

struct SurecDurumDegisti {
  static constexpr OlayTuru TUR = OlayTuru::SurecDurumDegisti;
  uint32_t surec = 0;
  uint32_t durum = 0;
};

struct SurecOlayAlindi {
  static constexpr OlayTuru TUR = OlayTuru::SurecOlayAlindi;
  // A record received from another instance: its sender, sequence number, value (the entity it
  // names, which becomes this record's value too) and type.
  uint32_t surec = 0;
  // Belongs to the received record; the record made for this event has a sequence number of its
  // own.
  uint64_t sira = 0;
  VarlikId varlik = VARLIK_YOK;
  // The type of the received record, not of this event, whose own type is TUR. Being a raw
  // uint16_t it can hold numbers with no enumerator, so compare it with OLAY_TURU_SAYISI before
  // using it as an index.
  uint16_t tur = 0;
};

struct SurecKomutuAlindi {
  static constexpr OlayTuru TUR = OlayTuru::SurecKomutuAlindi;
  uint32_t gonderen = 0;  // sender's process id
};

// From here down to GuncellemeKuruldu the payloads have no fields, so each record's value is 0.
// Details such as a path or a message can travel only in the summary argument of yayinla, which
// typed subscribers do not receive, since they are handed just the payload.
struct DosyaAcildi {
  static constexpr OlayTuru TUR = OlayTuru::DosyaAcildi;
};

struct DosyaKaydedildi {
  static constexpr OlayTuru TUR = OlayTuru::DosyaKaydedildi;
};

// The type does not set the severity: yayinla defaults to Bilgi for error events too, so the
// publisher has to pass a higher level. The same goes for RenderHatasi, IstisnaYakalandi and
// GuncellemeHatasi.
struct DosyaHatasi {
  static constexpr OlayTuru TUR = OlayTuru::DosyaHatasi;
};

struct IceAktarildi {
  static constexpr OlayTuru TUR = OlayTuru::IceAktarildi;
};

struct DisaAktarildi {
  static constexpr OlayTuru TUR = OlayTuru::DisaAktarildi;
};

struct RenderHatasi {
  static constexpr OlayTuru TUR = OlayTuru::RenderHatasi;
};

struct GpuCihazKayboldu {
  static constexpr OlayTuru TUR = OlayTuru::GpuCihazKayboldu;
};

struct KareDustu {
  static constexpr OlayTuru TUR = OlayTuru::KareDustu;
};

struct IstisnaYakalandi {
  static constexpr OlayTuru TUR = OlayTuru::IstisnaYakalandi;
};

struct AssertBasarisiz {
  static constexpr OlayTuru TUR = OlayTuru::AssertBasarisiz;
};

struct PencereAcildi {
  static constexpr OlayTuru TUR = OlayTuru::PencereAcildi;
};

struct PencereKapandi {
  static constexpr OlayTuru TUR = OlayTuru::PencereKapandi;
};

struct PanelAcildi {
  static constexpr OlayTuru TUR = OlayTuru::PanelAcildi;
};

struct GuncellemeMevcut {
  static constexpr OlayTuru TUR = OlayTuru::GuncellemeMevcut;
};

// Carries no progress figure, so a typed subscriber learns only that there was progress.
struct GuncellemeIlerleme {
  static constexpr OlayTuru TUR = OlayTuru::GuncellemeIlerleme;
};

struct GuncellemeIndirildi {
  static constexpr OlayTuru TUR = OlayTuru::GuncellemeIndirildi;
};

struct GuncellemeHatasi {
  static constexpr OlayTuru TUR = OlayTuru::GuncellemeHatasi;
};

struct GuncellemeKuruldu {
  static constexpr OlayTuru TUR = OlayTuru::GuncellemeKuruldu;
};

// The value a payload's record carries: its `varlik`, else 0.
template <typename T>
constexpr uint32_t olayKayitDegeri(const T& olay) {
  // Looks for the member by name at compile time, and the branch not taken is discarded, so
  // payloads without varlik still compile. VarlikEklendi with entity 7 gives 7, while
  // SketchGirildi with sketch 7 gives 0. A misspelt field name causes no error, only a 0 in the
  // log.
  if constexpr (requires { olay.varlik; }) {
    return static_cast<uint32_t>(olay.varlik);
  } else {
    (void)olay;
    return 0;
  }
}

}  // namespace zerka
