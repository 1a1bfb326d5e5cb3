/*
 * Converts messages, commands and event lists to bytes and back, field by field in little-endian
 * order, so the format depends on neither struct padding nor the host. A message is a fixed header
 * followed by a payload, which for commands and event lists has its own encoding and is decoded
 * separately once the type is known. Input without the magic bytes is accepted as plain text. The
 * fixed-width readers check no bounds, so the decoders compare lengths before calling them.
 */
#include "zerka/kopru/mesaj.h"

#include <algorithm>
#include <cstring>

namespace zerka::kopru {

namespace {
constexpr char SIHIR[4] = {'Z', 'R', 'P', 'C'};
// The largest count or length that fits the 16-bit prefixes.
constexpr size_t KISA_SINIR = 65535;

// Little-endian unsigned integers of every width.
template <typename T>
void kucukSonluYaz(std::string& hedef, T deger) {
  // The lowest byte goes first: 0x1234 as 16 bits becomes 34 12.
  for (size_t i = 0; i < sizeof(T); ++i) hedef.push_back(static_cast<char>((deger >> (8 * i)) & 0xFF));
}

template <typename T>
T kucukSonluOku(const char* veri, size_t konum) {
  // Read as unsigned, because a negative char would spread its sign bits over the higher bytes.
  const auto* b = reinterpret_cast<const unsigned char*>(veri + konum);
  T d = 0;
  // Starts at the highest byte: 34 12 gives 0x12, then 0x1234.
  for (size_t i = sizeof(T); i-- > 0;) d = static_cast<T>((d << 8) | b[i]);
  return d;
}
}  // namespace

void u16Yaz(std::string& hedef, uint16_t deger) { kucukSonluYaz(hedef, deger); }
void u32Yaz(std::string& hedef, uint32_t deger) { kucukSonluYaz(hedef, deger); }
void u64Yaz(std::string& hedef, uint64_t deger) { kucukSonluYaz(hedef, deger); }

void kisaMetinYaz(std::string& hedef, const std::string& metin) {
  // Longer text is cut, so the prefix always matches the bytes that follow it.
  const size_t n = std::min(metin.size(), KISA_SINIR);
  u16Yaz(hedef, static_cast<uint16_t>(n));
  hedef.append(metin.data(), n);
}

uint16_t u16Oku(const char* veri, size_t konum) { return kucukSonluOku<uint16_t>(veri, konum); }
uint32_t u32Oku(const char* veri, size_t konum) { return kucukSonluOku<uint32_t>(veri, konum); }
uint64_t u64Oku(const char* veri, size_t konum) { return kucukSonluOku<uint64_t>(veri, konum); }

bool kisaMetinOku(const std::string& veri, size_t& konum, std::string& metin) {
  // The position is compared first, so the subtraction cannot wrap. On failure neither the
  // position nor the text changes.
  if (konum > veri.size() || veri.size() - konum < 2) return false;
  const size_t n = u16Oku(veri.data(), konum);
  if (veri.size() - konum - 2 < n) return false;
  metin.assign(veri.data() + konum + 2, n);
  // "ab" is stored as 2 0 a b, so the position moves on by 4.
  konum += 2 + n;
  return true;
}

// Header offsets: magic 0, version 4, type 6, sender 8, recipient 12, value 16, payload length 24,
// with the payload from 28. mesajCoz and borudanOku read at these fixed offsets, so a change here
// must be made there too.
std::string mesajYaz(const SurecMesaji& mesaj) {
  std::string s;
  s.reserve(MESAJ_BASLIK_BOYU + mesaj.veri.size());
  s.append(SIHIR, 4);
  u16Yaz(s, 1);
  u16Yaz(s, mesaj.tur);
  u32Yaz(s, mesaj.gonderen);
  u32Yaz(s, mesaj.alici);
  u64Yaz(s, mesaj.deger);
  u32Yaz(s, static_cast<uint32_t>(mesaj.veri.size()));
  s += mesaj.veri;
  return s;
}

bool ikiliMesajMi(const char* veri, size_t uzunluk) {
  return uzunluk >= 4 && std::memcmp(veri, SIHIR, 4) == 0;
}

bool mesajCoz(const char* veri, size_t uzunluk, SurecMesaji& mesaj) {
  if (uzunluk > MESAJ_SINIRI) return false;
  if (ikiliMesajMi(veri, uzunluk)) {
    if (uzunluk < MESAJ_BASLIK_BOYU) return false;
    // The version field at offset 4 is not looked at.
    const uint32_t n = u32Oku(veri, 24);
    // The header size is taken from the limit rather than added to n, which could overflow in 32
    // bits.
    if (n > MESAJ_SINIRI - MESAJ_BASLIK_BOYU) return false;
    mesaj.tur = u16Oku(veri, 6);
    mesaj.gonderen = u32Oku(veri, 8);
    mesaj.alici = u32Oku(veri, 12);
    mesaj.deger = u64Oku(veri, 16);
    // A payload shorter than announced is what arrived.
    mesaj.veri.assign(veri + MESAJ_BASLIK_BOYU, std::min<size_t>(n, uzunluk - MESAJ_BASLIK_BOYU));
    return true;
  }
  // Plain text from simple tools: everything after the first TAB, or all of it.
  mesaj.tur = 1;
  // Plain text names no sender; the bridge uses the process id reported by the socket instead.
  mesaj.gonderen = 0;
  mesaj.alici = 0;
  mesaj.deger = 0;
  // An empty message may come with a null pointer (an empty vector's data()), which memchr must
  // not be given even for zero bytes.
  if (uzunluk == 0) {
    mesaj.veri.clear();
    return true;
  }
  // The search is bounded by the length because the bytes need not end in a zero. "7\tabc" yields
  // "abc".
  const auto* sekme = static_cast<const char*>(std::memchr(veri, '\t', uzunluk));
  if (sekme) {
    mesaj.veri.assign(sekme + 1, veri + uzunluk);
  } else {
    mesaj.veri.assign(veri, uzunluk);
  }
  return true;
}

std::string komutYukuYaz(const std::string& komut, const ParametreListesi& parametreler) {
  std::string s;
  kisaMetinYaz(s, komut);
  // The count written and the pairs that follow use the same capped number, or the decoder would
  // run out of data.
  const size_t c = std::min(parametreler.size(), KISA_SINIR);
  u16Yaz(s, static_cast<uint16_t>(c));
  for (size_t i = 0; i < c; ++i) {
    kisaMetinYaz(s, parametreler[i].first);
    kisaMetinYaz(s, parametreler[i].second);
  }
  return s;
}

// On false the outputs may already be partly filled, so the caller must discard them. Bytes after
// the last pair are ignored.
bool komutYukuCoz(const std::string& yuk, std::string& komut, ParametreListesi& parametreler) {
  size_t konum = 0;
  if (!kisaMetinOku(yuk, konum, komut)) return false;
  if (yuk.size() - konum < 2) return false;
  const uint16_t c = u16Oku(yuk.data(), konum);
  konum += 2;
  parametreler.clear();
  for (uint16_t i = 0; i < c; ++i) {
    std::string anahtar, deger;
    if (!kisaMetinOku(yuk, konum, anahtar) || !kisaMetinOku(yuk, konum, deger)) return false;
    parametreler.emplace_back(std::move(anahtar), std::move(deger));
  }
  return true;
}

std::string olayListesiYaz(const std::vector<SurecOlayi>& olaylar) {
  const size_t c = std::min(olaylar.size(), KISA_SINIR);
  std::string s;
  s.reserve(2 + c * OLAY_KAYDI_BOYU);
  u16Yaz(s, static_cast<uint16_t>(c));
  for (size_t i = 0; i < c; ++i) {
    const SurecOlayi& o = olaylar[i];
    u64Yaz(s, o.sira);
    uint64_t zaman = 0;
    // The time travels as its raw 64-bit pattern, which the decoder copies back the same way.
    std::memcpy(&zaman, &o.zaman, 8);
    u64Yaz(s, zaman);
    u16Yaz(s, o.tur);
    u32Yaz(s, o.deger);
    char ozet[OZET_BOYU];
    std::memcpy(ozet, o.ozet, OZET_BOYU);
    // Forces an end on the summary, even when the source fills the whole field.
    ozet[OZET_BOYU - 1] = 0;
    s.append(ozet, OZET_BOYU);
  }
  return s;
}

std::vector<SurecOlayi> olayListesiCoz(const std::string& yuk, uint32_t gonderen) {
  std::vector<SurecOlayi> olaylar;
  if (yuk.size() <= 1) return olaylar;
  const uint16_t c = u16Oku(yuk.data(), 0);
  size_t konum = 2;
  const char* v = yuk.data();
  // Stops at the announced count or at the first incomplete record: a count of 3 with two and a
  // half records yields two.
  while (olaylar.size() < c && yuk.size() - konum >= OLAY_KAYDI_BOYU) {
    SurecOlayi o;
    // The process id comes from the caller, as the records do not carry one.
    o.surec = gonderen;
    o.sira = u64Oku(v, konum);
    const uint64_t zaman = u64Oku(v, konum + 8);
    std::memcpy(&o.zaman, &zaman, 8);
    o.tur = u16Oku(v, konum + 16);
    o.deger = u32Oku(v, konum + 18);
    // The summary starts after 8 + 8 + 2 + 4 = 22 bytes of fixed fields.
    std::memcpy(o.ozet, v + konum + 22, OZET_BOYU);
    o.ozet[OZET_BOYU - 1] = 0;
    olaylar.push_back(o);
    konum += OLAY_KAYDI_BOYU;
  }
  return olaylar;
}

}  // namespace zerka::kopru
