#pragma once
// The CAM records of one document: işlemler, the tool library, operations and set-ups with their
// ids and events, the geometry taken from the 3D selection, the toolpath jobs in the task pool,
// the path line nodes in the scene, the NC program and APT/CL files. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zerka/cam/apt_sonuc.h"
#include "zerka/cam/cam_islem.h"
#include "zerka/cam/cam_operasyon.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/kesim_denetimi.h"
#include "zerka/cam/part_operasyon.h"
#include "zerka/cam/takim.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/islem.h"

namespace zerka {
class Cekirdek;
class Sahne;
}  // namespace zerka

namespace zerka::cam {

class CamSecimSistemi;

// Which kind of record an id names: the three kinds count their ids apart.
enum class KayitTuru : uint8_t { Islem = 0, Operasyon = 1 };

// One place of the manufacturing program: an işlem or an operation (APT imports are operations).
struct ProgramKaydi {
  KayitTuru tur = KayitTuru::Islem;
  uint32_t kimlik = 0;
  bool operator==(const ProgramKaydi&) const = default;
};

inline constexpr size_t kSonaEkle = static_cast<size_t>(-1);

class CamSistemi {
 public:
  CamSistemi(Cekirdek& cekirdek, Sahne& sahne);
  ~CamSistemi();
  CamSistemi(const CamSistemi&) = delete;
  CamSistemi& operator=(const CamSistemi&) = delete;

  bool programPaneliAcik = false;
  uint32_t aktifIslem = 0;
  int32_t malzemeIndeksi = 0;
  std::vector<uint32_t> acikEditorler;
  uint32_t aktifOp = 0;
  uint32_t aktifParcaOp = 0;
  Cekirdek* cekirdek;
  Sahne* sahne;
  // Last ids given, one counter per kind; never lowered.
  uint32_t islemSayaci = 0;
  uint32_t opSayaci = 0;
  uint32_t parcaOpSayaci = 0;
  uint32_t programGrubu = 0;

  CamSecimSistemi& secimSistemi();

  void duzenlemeAc(uint32_t kimlik);
  void duzenlemeKapat(uint32_t kimlik);

  // Adds an işlem with the type's defaults, makes it active; only through CamIslemEkleIslem.
  uint32_t islemEkle(uint8_t tip);
  bool islemSil(uint32_t kimlik);
  // Re-inserts a saved işlem under its id: dirty, idle, without a path line node; at the given
  // places of the işlem list and of the program (the end when past it).
  void islemGeriEkle(const CamIslem& kayit, size_t listeYeri = kSonaEkle, size_t programYeri = kSonaEkle);

  CamIslem* islemBul(uint32_t kimlik);
  CamOperasyon* opBul(uint32_t kimlik);
  PartOperasyon* parcaOpBul(uint32_t kimlik);
  Takim* takimBul(int32_t numara);
  // Appends a 10 mm tool of kind `tip` (takimTipAdi; an end mill, "Parmak Freze Ø10", unless told,
  // a spot drill with a 90° point; cutting length 30, overall 60; the name numbered apart,
  // "Parmak Freze Ø10 (2)", when another tool has it) numbered one above the highest number in use
  // (at least 1); returns its number.
  int32_t yeniTakimEkle(uint8_t tip = 0);
  std::vector<Takim>& takimlar() { return takimlar_; }
  std::vector<CamIslem>& islemListesi() { return islemler_; }
  std::vector<CamOperasyon>& operasyonlar() { return operasyonlar_; }
  std::vector<PartOperasyon>& parcaOperasyonlari() { return parcaOperasyonlari_; }
  // Every işlem and operation in program order: the order the program window lists them, the NC
  // program writes them and the simulation runs them. Set-up by set-up in the set-ups' order (one
  // clamping after the other), the records of a set-up in their own order.
  std::vector<ProgramKaydi> programSirasi() const;
  // Moves the record one place up (yon < 0) or down (yon > 0) among the records of its set-up;
  // false at the set-up's edge or for a record that is not in the program.
  bool kaydiTasi(ProgramKaydi k, int yon);
  // Moves the set-up one place up or down in the set-ups' order; false at the edge or when absent.
  bool parcaOpTasi(uint32_t kimlik, int yon);
  // Place of a record in the program order, or kSonaEkle.
  size_t programYeri(ProgramKaydi k) const;
  // Place of an işlem / operation in its own list, or kSonaEkle.
  size_t islemYeri(uint32_t kimlik) const;
  size_t opYeri(uint32_t kimlik) const;

  // The set-up a record is machined in: the part operation that lists it, else (a record whose
  // set-up was deleted) the active one, else the first; null when there is none.
  const PartOperasyon* kayitParcaOpu(ProgramKaydi k) const;
  // Moves the record into the set-up's list (out of any other); false when the set-up is absent.
  bool parcaOpaBagla(ProgramKaydi k, uint32_t parcaOp);
  // The stock of a set-up as a box in world coordinates (a cylinder by its enclosing box, a body
  // offset by the body's box grown by the allowance); false when it makes no box.
  bool stokKutusu(const PartOperasyon& p, Vec3<double>& min, Vec3<double>& maks) const;
  // A world point in the machining axis system of the record's set-up (the world itself without
  // one), as the NC program writes it.
  Vec3<double> makineKoordinati(ProgramKaydi k, const Vec3<double>& p) const;
  // A height along the Z axis of the axis system the record holds its heights in (its own
  // `cerceve`), as the NC program writes it in the set-up's machining axis system; and a height
  // so written back as the record holds it. A window shows and takes the record's heights through
  // these.
  double makineYuksekligi(ProgramKaydi k, double h) const;
  double kayitYuksekligi(ProgramKaydi k, double z) const;
  // The height the record's rapids cross at, as the NC program writes it (bolumGuvenliZ over the
  // record's section); `kurulumdan` says whether it is the set-up's safety plane rather than the
  // record's own clearance. NaN for an id that names no record.
  double kullanilanGuvenliZ(ProgramKaydi k, bool* kurulumdan = nullptr) const;
  // The axis system the record's paths are made in and its picked geometry lies in: the world's
  // when its set-up stands along world Z (or there is none), else the set-up's origin and axes (Z
  // as given, X made square to it, Y completing them).
  EksenTakimi hesapCercevesi(ProgramKaydi k) const;
  // A new operation's heights: the top of its set-up's stock as the program writes it, its depth
  // below it (not the world's 0, which lies inside or under a part standing on the ground); left
  // as they are without a set-up or stock.
  void stokUstundenBaslat(ProgramKaydi k);
  // The direction an operation cuts along: its own axis, or for one left at "Z Ekseni" its
  // set-up's Z axis (what the window shows before a compute and what the compute takes).
  Vec3<double> takimEkseniYonu(const CamOperasyon& op) const;
  // The frame the NC program writes a set-up's records in, with its stock for the checks; without
  // a set-up (null) the world, checked against the part's box with the default stock margin.
  NcCercevesi kurulumCercevesi(const PartOperasyon* p) const;
  // Why a set-up's stock cannot be machined: a size not above 0 (a negative allowance of a body
  // offset), or a box that leaves part of the part (the visible bodies) outside; empty when it can.
  std::string stokHatasi(const PartOperasyon& p) const;
  // The set-ups that use `p`'s work offset with another work zero (origin or axes), by name, as
  // the person is told: "" when none does.
  std::string isSifiriUyarisi(const PartOperasyon& p) const;
  // World height of a set-up's safety plane, which lies in its machining axis system.
  static double guvenlikDuzlemiZ(const PartOperasyon& p);

  // A finishing işlem (types 4 and 6 to 9) whose path cuts deeper than its step-down into stock
  // that no record before it in the program removed: how many moves, and how deep and where the
  // first plunge among them goes (the first of them without one) in the set-up's machining axis
  // system, as the NC writer reports it; empty otherwise (or without a stock: no set-up and no part).
  std::string derinFinisUyarisi(const CamIslem& islem) const;
  // The stock an işlem meets: its set-up's (else the part's box with the default margin), as a
  // height map along the Z of the axis system its path is made in, cut by every record before it
  // in the program with its tool `incelt` thinner; null without a stock.
  std::unique_ptr<StokHaritasi> oncekiStok(const CamIslem& islem, double incelt = 0) const;

  // What the records before `k` in its set-up cut, as the NC writer cuts them into that set-up's
  // stock: the moves of every active one with a path, in program order, with its tool.
  std::vector<KesimKaydi> oncekiKesimler(ProgramKaydi k) const;

  // Source body, face, hole walls or drive edges and heights from the current 3D selection;
  // failures only set the işlem's message.
  void geometriAta(CamIslem& islem);

  // Toolpath jobs in the document's task pool; true when one was queued.
  bool hesapla(uint32_t kimlik);
  void kirliIslemleriHesapla();
  bool opHesapla(uint32_t kimlik);

  // The whole NC program: every active record with a path, in program order, each in the
  // machining axis system of its set-up; throws GkodHatasi when a record to be written has no
  // tool. `denetim` receives the rapids that would cross stock material.
  std::string gkodMetni(NcDenetimi* denetim = nullptr) const;
  // The chamfers the spot operations of a set-up (0: those in none) are meant to leave on their
  // holes' rims, cut into a map of the part in that set-up's frame `c`: each spot's point at the
  // depth it is planned to, on every active hole whose diameter was read. The part so cut is what
  // the program means to leave: a spot cutting its own chamfer touches nothing of it.
  void puntaPahlariniKes(uint32_t kurulum, const NcCercevesi& c, StokHaritasi& parca) const;
  // Why the NC writer refuses the record (its tool axis is not its set-up's Z, or its tool is not
  // in the library), in the writer's words; empty when it writes it. The simulation does not cut
  // what the writer refuses.
  std::string yazimHatasi(ProgramKaydi k) const;
  // False when the file cannot be written or a rapid or a deep plunge would enter stock material;
  // throws
  // GkodHatasi, before touching the file, when the program cannot be made.
  bool gkodYaz(const std::string& yol) const;
  // The same without exceptions: false with the reason in `neden` (the tool message, the rapids
  // through stock material unless `carpismaKabul`, or the system's reason why the file could not
  // be written). `denetim`, when given, receives the rapids through material.
  bool gkodYaz(const std::string& yol, std::string& neden, bool carpismaKabul = false,
               NcDenetimi* denetim = nullptr) const;
  // The path of the operation (or işlem) with that id as APT/CL, in its set-up's machining axis
  // system with the tool axis in it; the header names the set-up and gives its frame (world
  // coordinates without a set-up, and the header says so). A failed write puts the person's text
  // in `hata` (left empty when there is no path to write).
  bool aptYaz(KayitTuru tur, uint32_t kimlik, const std::string& yol, std::string* hata = nullptr);
  // A new operation in the active set-up (else the first) from what an APT/CL file gave: moves in
  // the file's frame, in world coordinates when it says so, else in that set-up's axis system. A
  // file written in another set-up's frame comes in only when its tool axis is this set-up's Z;
  // otherwise nothing is made and `neden` says why. 0 when nothing was made.
  uint32_t aptIceAktar(const AptSonuc& sonuc, std::string* neden = nullptr);
  // Minutes of the paths of the active records of the program.
  double toplamSure() const;

  uint32_t opEkle(uint8_t tip);
  // Also drops the id from every set-up's operation list.
  bool opSil(uint32_t kimlik);
  // Re-inserts a saved operation under its id at the given places (the end when past them): dirty,
  // idle, without a path line node; its path is kept and drawn again.
  void opGeriEkle(const CamOperasyon& kayit, size_t listeYeri = kSonaEkle, size_t programYeri = kSonaEkle);
  // A new set-up; its stock is a box around the visible bodies of the scene (the part) with
  // kVarsayilanStokPayi on every side, or the record's default box when the scene has none. The
  // first set-up takes every record there is; a later one starts empty, and the records in no
  // list stay in the set-up they were machined in.
  uint32_t parcaOpEkle();
  // The box of the visible bodies in world coordinates; false when the scene has none.
  bool parcaKutusu(Vec3<double>& min, Vec3<double>& maks) const;
  // Deleting the active set-up makes the first one left active.
  bool parcaOpSil(uint32_t kimlik);

  // Creates, updates or removes the line node of a record's path.
  void yolGorselGuncelle(CamIslem& islem);
  void yolGorselGuncelle(CamOperasyon& op);
  // The "CAM Programı" group node, created on first call.
  uint32_t yolGrubu();

 private:
  // A queued job: which record it computes and the request number it carries.
  struct Is {
    KayitTuru tur;
    uint32_t kimlik;
    uint64_t istek;
  };

  void kaynakDegisti(VarlikId varlik, bool silindi);
  void gorevBitti(uint64_t gorev, bool hatali);
  bool* mesgulBayragi(KayitTuru tur, uint32_t kimlik);
  // A new record joins the set-up it is made in: the active one, else the first.
  void yeniKaydiBagla(ProgramKaydi k);
  // Registers a new request for the record and returns its number.
  uint64_t istekKaydet(KayitTuru tur, uint32_t kimlik);
  // Whether the request is still the latest one for its record.
  bool sonIstekMi(KayitTuru tur, uint32_t kimlik, uint64_t istek) const;
  void yolCizgisiGuncelle(const TakimYolu& yol, const std::string& ad, uint32_t& yolVarlik);
  // The record's section as the NC program writes it, in frame `c`; an operation is written
  // through its working işlem, made into `is`. False when the id names no record.
  // With ilkNoktaYeter an operation's path is carried only as far as its first point, which is all
  // the clearance rule reads: the windows ask for it every frame.
  bool ncBolumuKur(ProgramKaydi k, const NcCercevesi* c, CamIslem& is, NcBolumu& b,
                   bool ilkNoktaYeter = false) const;

  std::vector<CamIslem> islemler_;
  std::vector<Takim> takimlar_;
  std::vector<CamOperasyon> operasyonlar_;
  std::vector<PartOperasyon> parcaOperasyonlari_;
  std::vector<ProgramKaydi> program_;

  std::unique_ptr<CamSecimSistemi> secim_;
  std::vector<uint64_t> abonelikler_;
  // Cleared on destruction: a completion still queued in the pool then finds no system.
  std::shared_ptr<CamSistemi*> canli_;
  uint64_t istekSayaci_ = 0;
  std::map<std::pair<uint8_t, uint32_t>, uint64_t> sonIstek_;
  std::unordered_map<uint64_t, Is> isler_;  // by task id
};

// A set-up's machining axis system: Z as given (world Z when it has no length), X made square to
// it (any axis square to Z when the given one runs along it), Y = Z × X. The NC program, the paths
// and the set-up's window use these axes, whatever the record holds.
EksenTakimi kurulumEksenleri(const PartOperasyon& p);

// "N hızlı hareket malzemeden geçer — ilk: "Cep.1" N230 (X.. Y.. Z..)": the rapids through
// material with the first one's record, line and place; empty when there is none.
std::string hizliCarpmaMetni(const NcDenetimi& d);

// How deep a feed move of the record may plunge into material still standing: its step-down, and
// 0 for a drilling, which plunges by design (its holes are checked against the stock's bottom).
double dalmaSiniri(const CamIslem& i);
double dalmaSiniri(const CamOperasyon& o);
// Every finding of the check in one text: the rapids through material, the plunges deeper than
// their step-down and the holes below the stock's bottom, each with its count and its first record,
// line and place; empty when there is none.
std::string ncDenetimMetni(const NcDenetimi& d);

// Undoable add of an işlem: the first apply adds it, undo removes it, redo re-inserts the same
// işlem under its id and makes it active.
class CamIslemEkleIslem : public Islem {
 public:
  CamIslemEkleIslem(CamSistemi* sistem, int32_t tip) : sistem(sistem), tip(tip) {}
  const char* ad() const override { return "CAM İşlem Ekle"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;

  CamSistemi* sistem;
  int32_t tip;
  uint32_t kimlik = 0;
  CamIslem kayit;
};

// Undoable move of a record within its set-up (kayit) or of a set-up (parcaOp != 0) one place up
// or down; undo moves it back.
class CamSiraTasiIslem : public Islem {
 public:
  CamSiraTasiIslem(CamSistemi* sistem, ProgramKaydi kayit, int yon)
      : sistem(sistem), kayit(kayit), yon(yon) {}
  CamSiraTasiIslem(CamSistemi* sistem, uint32_t parcaOp, int yon)
      : sistem(sistem), parcaOp(parcaOp), yon(yon) {}
  const char* ad() const override { return "CAM Sıra Değiştir"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  bool bosMu() const override { return !tasindi_; }

  CamSistemi* sistem;
  ProgramKaydi kayit;
  uint32_t parcaOp = 0;
  int yon;

 private:
  bool tasi(int y);
  bool tasindi_ = false;
};

// Undoable APT/CL import: the first apply imports the file's path as a new operation (its cutter
// joining the library when no tool there fits) and gives the new id and, on a refusal, the reason
// through the pointers; undo removes the operation and the tool it brought, redo puts back the same.
// A refused import is no step.
class CamAptIceAktarIslem : public Islem {
 public:
  CamAptIceAktarIslem(CamSistemi* sistem, AptSonuc sonuc, uint32_t* kimlikCikti = nullptr,
                      std::string* nedenCikti = nullptr)
      : sistem(sistem), sonuc(std::move(sonuc)), kimlikCikti(kimlikCikti), nedenCikti(nedenCikti) {}
  const char* ad() const override { return "APT İçe Aktar"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  bool bosMu() const override { return kimlik == 0; }

  CamSistemi* sistem;
  AptSonuc sonuc;
  uint32_t* kimlikCikti;
  std::string* nedenCikti;
  uint32_t kimlik = 0;

 private:
  CamOperasyon kayit_;
  size_t listeYeri_ = kSonaEkle;
  size_t programYeri_ = kSonaEkle;
  uint32_t parcaOp_ = 0;
  std::optional<Takim> takim_;  // the tool the import added to the library
};

// Undoable delete of an operation: apply keeps a copy with its places and deletes it (ending a pick
// running for it), undo puts it back where it was, redo deletes it again.
class CamOpSilIslem : public Islem {
 public:
  CamOpSilIslem(CamSistemi* sistem, uint32_t kimlik) : sistem(sistem), kimlik(kimlik) {}
  const char* ad() const override { return "CAM Operasyon Sil"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  bool bosMu() const override { return !silindi_; }

  CamSistemi* sistem;
  uint32_t kimlik;
  CamOperasyon kayit;
  size_t listeYeri = kSonaEkle;
  size_t programYeri = kSonaEkle;
  uint32_t parcaOp = 0;  // the set-up it belonged to

 private:
  bool silindi_ = false;
};

}  // namespace zerka::cam
