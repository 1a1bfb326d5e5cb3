#pragma once
// Messages between instances: the binary "ZRPC" record, its command and event-list payloads,
// and the little-endian helpers they are written with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zerka::kopru {

// Largest message a receiver accepts (header and payload together); beyond it the connection is dropped.
inline constexpr size_t MESAJ_SINIRI = 16u * 1024u * 1024u;
inline constexpr size_t MESAJ_BASLIK_BOYU = 28;
inline constexpr size_t OLAY_KAYDI_BOYU = 70;
inline constexpr size_t OZET_BOYU = 48;

enum class SurecMesajTuru : uint16_t {
  Metin = 1,
  Komut = 2,
  Kapat = 4,
  OlayListesi = 5,
  OlayAbone = 9,
  OlayAboneBitir = 10,
};

using ParametreListesi = std::vector<std::pair<std::string, std::string>>;

// A message to send, or one just decoded.
struct SurecMesaji {
  uint16_t tur = 1;
  uint32_t gonderen = 0;
  uint32_t alici = 0;
  uint64_t deger = 0;
  std::string veri;
};

// A received message waiting for the main thread.
struct IpcMesaj {
  int16_t tur = 1;  // 1, 2 or 4
  std::string metin;
  ParametreListesi parametreler;
  uint32_t gonderen = 0;
  uint64_t deger = 0;
  bool zorla = false;
};

// An event record forwarded from another instance.
struct SurecOlayi {
  uint32_t surec = 0;
  uint16_t tur = 0;
  uint32_t deger = 0;
  double zaman = 0.0;
  uint64_t sira = 0;
  char ozet[OZET_BOYU] = {};
};

void u16Yaz(std::string& hedef, uint16_t deger);
void u32Yaz(std::string& hedef, uint32_t deger);
void u64Yaz(std::string& hedef, uint64_t deger);
// u16 byte length and the bytes; a longer text is cut to its first 65,535 bytes.
void kisaMetinYaz(std::string& hedef, const std::string& metin);

// Readers take the byte position; the caller checks that the bytes are there.
uint16_t u16Oku(const char* veri, size_t konum);
uint32_t u32Oku(const char* veri, size_t konum);
uint64_t u64Oku(const char* veri, size_t konum);
// Reads a short string at konum and advances it; false when the bytes run out.
bool kisaMetinOku(const std::string& veri, size_t& konum, std::string& metin);

// 28-byte header ("ZRPC", version 1, type, sender, target, value, payload length) and the payload.
std::string mesajYaz(const SurecMesaji& mesaj);
// Whether the data starts with the "ZRPC" magic of the binary form.
bool ikiliMesajMi(const char* veri, size_t uzunluk);
// Binary form, or plain text (a type 1 message). Fails for a "ZRPC" record shorter than its header
// and for data beyond MESAJ_SINIRI or a header announcing more than that.
bool mesajCoz(const char* veri, size_t uzunluk, SurecMesaji& mesaj);

std::string komutYukuYaz(const std::string& komut, const ParametreListesi& parametreler);
bool komutYukuCoz(const std::string& yuk, std::string& komut, ParametreListesi& parametreler);

std::string olayListesiYaz(const std::vector<SurecOlayi>& olaylar);
std::vector<SurecOlayi> olayListesiCoz(const std::string& yuk, uint32_t gonderen);

}  // namespace zerka::kopru
