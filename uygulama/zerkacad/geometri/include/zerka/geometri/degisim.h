#pragma once
// Moving bodies between the program and exchange files or byte buffers: STEP import (flat with
// colours, or as the assembly tree), STEP / STL / IGES / OBJ export, deep copies and the
// kernel's binary B-rep bytes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri {

// Progress report: fraction 0..1 and a step text. Called on the reading thread with the
// reader's lock held; may be empty.
using IlerlemeGeriCagrisi = std::function<void(float, std::string_view)>;

// One node of an imported assembly tree. Move-only like its body; members are destroyed in
// reverse order: children, body, name.
struct IthalDugum {
  std::string ad;                    // label name as UTF-8, "" without one
  bool govdeVar = false;             // the node carries a valid body
  RenkliGovde govde;                 // placed in world position; empty for an assembly
  std::vector<IthalDugum> cocuklar;  // components of an assembly, in document order
};

// Body list of the writers: not owned; null pointers and invalid bodies are skipped.
using GovdeListesi = std::vector<const BrepGovde*>;

// STEP import runs in the reader program beside this one (`zerka_okuyucu`), so that a file the
// kernel crashes on cannot take the program down: such a file gives nothing and a logged reason.
// A STEP file is never read inside this program: without the reader nothing comes back
// (`okuyucuEksikMetni` says why). A file with a number that is not finite (NAN, INF, a value
// beyond the double range) is refused before the kernel sees it, and `neden` gets
// STEP_SONLU_OLMAYAN_SAYI, the person's text of why. `iptal` is asked every 50 ms while the reader
// works, parsing included: once it says so the reader is ended and nothing comes back.
std::vector<RenkliGovde> stepOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                 const std::function<bool()>& iptal = {}, std::string* neden = nullptr);
std::vector<IthalDugum> stepHiyerarsiOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                         const std::function<bool()>& iptal = {},
                                         std::string* neden = nullptr);
inline constexpr const char* STEP_SONLU_OLMAYAN_SAYI =
    "dosyada sonlu olmayan bir sayı var (NAN, INF ya da double aralığını aşan bir değer); dosya bütünüyle "
    "reddedildi";

// `adlar[i]` (UTF-8) names body i in the file; a body without a name keeps the writer's default.
// Every writer reaches the file through the program's one safe writer; when that refuses or
// fails, `hata` gets the person's text (empty for a failure before any writing). STEP, IGES and
// STL are written by the exchange module beside the program (`zerka_degisim.so`), loaded on the
// first such write: when it cannot be loaded, `hata` says why ("Dışa aktarma modülü yüklenemedi:
// <reason>").
bool stepYaz(const GovdeListesi& govdeler, const std::string& yol, const std::vector<std::string>& adlar = {},
             std::string* hata = nullptr);
bool stlYaz(const GovdeListesi& govdeler, const std::string& yol, bool ikili, double sapma,
            std::string* hata = nullptr);
bool igesYaz(const GovdeListesi& govdeler, const std::string& yol, std::string* hata = nullptr);
bool objYaz(const GovdeListesi& govdeler, const std::string& yol, double sapma, std::string* hata = nullptr);

// The solids of a body, for the writers of a part: the body itself (with its face colours) when it
// holds nothing but solids, a compound of its solids (without colours) when it also holds loose
// shells, faces, edges or points, and an empty body when it holds no solid.
BrepGovde katilar(BrepGovde govde);

// A copy that shares no topology or geometry with its source (no face colours).
BrepGovde derinKopya(const BrepGovde& govde);

// Kernel binary B-rep bytes (format version 4, no triangulations, no normals, no colours).
std::string brepBaytYaz(const BrepGovde& govde);
BrepGovde brepBaytOku(const std::string& baytlar);

// The bodies of outside bytes (a document or cache being opened), checked first by the reader
// program, which also meshes each at linear deflection factor `oran` (as `ucgenle`) within its
// memory and time limits. A body it refuses or could not finish comes back empty; the others as
// `brepBaytOku` gives them. Once `iptal` says so (asked every 50 ms) the wait ends and every
// body comes back empty.
std::vector<BrepGovde> brepBaytlariOku(const std::vector<std::string_view>& baytlar, double oran,
                                       const std::function<bool()>& iptal = {});
// `brepBaytOku` without the kernel's shape check, for bytes this program wrote from bodies it had
// already checked (a cache marked with this user's key).
BrepGovde denetlenmisBrepBaytOku(const std::string& baytlar);

// Limits of one run of the reader program: address space and processor time.
struct OkuyucuSinirlari {
  uint64_t bellekMB = 4096;
  uint32_t sureSaniye = 120;
};
void okuyucuSinirlariAyarla(const OkuyucuSinirlari& sinirlar);
OkuyucuSinirlari okuyucuSinirlari();

// The person's text when the reader program cannot be run ("STEP okuyucu programı bulunamadı:
// <path>"); empty when it is there.
std::string okuyucuEksikMetni();
// For tests: the reader program's path (empty: the one beside this program).
void okuyucuYoluAyarla(const std::string& yol);
// For tests: the exchange module's path (empty: the one beside this program); the next write
// loads it anew.
void degisimModuluYoluAyarla(const std::string& yol);

// False when a number of the STEP text at `yol`, outside its strings and comments, is not finite
// (a NAN or INF word, a value beyond the double range) or a word is longer than any STEP holds,
// and once `iptal` says so; true otherwise (a file that cannot be opened is left to the kernel).
bool stepSayilariSonlu(const std::string& yol, const std::function<bool()>& iptal = {});

}  // namespace zerka::geometri
