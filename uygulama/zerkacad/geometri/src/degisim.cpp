// STEP, STL, IGES and OBJ exchange, deep copies and binary B-rep bytes.
#include "zerka/geometri/degisim.h"

#include <unistd.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <StepBasic_Product.hxx>
#include <StepData_StepModel.hxx>
#include <StlAPI_Writer.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "hata_nedeni.h"
#include "sinirli_ag.h"
#include "yerel_okuma.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

namespace {

const Vec3<float> kVarsayilanYuzRengi{0.62f, 0.66f, 0.72f};

std::mutex& stepOkuKilidi() {
  static std::mutex m;
  return m;
}

std::mutex& stepHiyerarsiKilidi() {
  static std::mutex m;
  return m;
}

// A file of its own in the temporary folder, removed with the object.
struct GeciciDosya {
  std::string yol;
  GeciciDosya() {
    const char* tmp = std::getenv("TMPDIR");
    std::string sablon = std::string(tmp && *tmp ? tmp : "/tmp") + "/zerka_yazim_XXXXXX";
    const int fd = ::mkstemp(sablon.data());
    if (fd < 0) return;
    ::close(fd);
    yol = sablon;
  }
  ~GeciciDosya() {
    if (!yol.empty()) ::unlink(yol.c_str());
  }
  GeciciDosya(const GeciciDosya&) = delete;
  GeciciDosya& operator=(const GeciciDosya&) = delete;
};

// Copies the bytes of `kaynak` to `hedef`; false when any byte did not reach it.
bool dosyaKopyala(const std::string& kaynak, const std::string& hedef) {
  std::ifstream girdi(kaynak, std::ios::binary);
  std::ofstream cikti(hedef, std::ios::binary | std::ios::trunc);
  if (!girdi || !cikti) return false;
  cikti << girdi.rdbuf();
  cikti.close();
  return !cikti.fail();
}

void rapor(const IlerlemeGeriCagrisi& ilerleme, float oran, std::string_view metin) {
  if (ilerleme) ilerleme(oran, metin);
}

Vec3<float> renkVektoru(const Quantity_Color& c) {
  return {static_cast<float>(c.Red()), static_cast<float>(c.Green()), static_cast<float>(c.Blue())};
}

// Surface colour, else the generic one; curve colours are never used.
bool etiketRengi(const Handle(XCAFDoc_ColorTool) & renkler, const TDF_Label& etiket, Vec3<float>& renk) {
  Quantity_Color c;
  if (renkler->GetColor(etiket, XCAFDoc_ColorSurf, c) || renkler->GetColor(etiket, XCAFDoc_ColorGen, c)) {
    renk = renkVektoru(c);
    return true;
  }
  return false;
}

// Colour of the label the shape is found under. A placed instance is often found as its
// component, which carries no colour while its part does: then the part's colour is taken.
bool sekilRengi(const Handle(XCAFDoc_ColorTool) & renkler, const TopoDS_Shape& sekil, Vec3<float>& renk) {
  TDF_Label etiket;
  if (!renkler->ShapeTool()->Search(sekil, etiket)) return false;
  if (etiketRengi(renkler, etiket, renk)) return true;
  TDF_Label parca;
  return XCAFDoc_ShapeTool::IsReference(etiket) && XCAFDoc_ShapeTool::GetReferredShape(etiket, parca) &&
         etiketRengi(renkler, parca, renk);
}

// Per-face colours over the shape's face occurrences; set only when some face has its own colour.
void yuzRenkleriniAta(const Handle(XCAFDoc_ColorTool) & renkler, const TopoDS_Shape& sekil, BrepGovde& govde,
                      bool renkVar, const Vec3<float>& renk) {
  const Vec3<float> varsayilan = renkVar ? renk : kVarsayilanYuzRengi;
  std::vector<Vec3<float>> liste;
  bool ozelVar = false;
  for (TopExp_Explorer ex(sekil, TopAbs_FACE); ex.More(); ex.Next()) {
    Vec3<float> yuzRengi;
    if (sekilRengi(renkler, ex.Current(), yuzRengi)) {
      liste.push_back(yuzRengi);
      ozelVar = true;
    } else {
      liste.push_back(varsayilan);
    }
  }
  if (ozelVar) govde.yuzRenkleriAyarla(std::move(liste));
}

// Label name as UTF-8 text (non-ASCII characters are kept), "" without a name.
std::string etiketAdi(const TDF_Label& etiket) {
  Handle(TDataStd_Name) ad;
  if (!etiket.FindAttribute(TDataStd_Name::GetID(), ad)) return {};
  const TCollection_AsciiString utf8(ad->Get());
  return std::string(utf8.ToCString(), static_cast<size_t>(utf8.Length()));
}

struct StepBelgesi {
  Handle(TDocStd_Document) belge;
  Handle(XCAFDoc_ColorTool) renkler;
  TDF_LabelSequence serbest;
};

// Reads the file into a fresh XCAF document; false after logging when reading or transfer fails.
bool stepBelgesiAc(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme, StepBelgesi& b) {
  rapor(ilerleme, 0.03f, "STEP okunuyor");
  b.belge = new TDocStd_Document("MDTV-XCAF");
  STEPCAFControl_Reader okuyucu;
  okuyucu.SetColorMode(true);
  okuyucu.SetNameMode(true);
  if (okuyucu.ReadFile(yol.c_str()) != IFSelect_RetDone) {
    gunlukHata("STEP okunamadi: {}", yol);
    return false;
  }
  rapor(ilerleme, 0.2f, "Aktariliyor");
  if (!okuyucu.Transfer(b.belge)) {
    gunlukHata("STEP aktarilamadi: {}", yol);
    return false;
  }
  b.renkler = XCAFDoc_DocumentTool::ColorTool(b.belge->Main());
  XCAFDoc_DocumentTool::ShapeTool(b.belge->Main())->GetFreeShapes(b.serbest);
  return true;
}

// A record of the body shape `sekil` with its colour, if any. Face colours are looked up on
// `tanim`, the shape as defined in the file: the same faces in the same order, not yet moved.
RenkliGovde renkliGovde(const StepBelgesi& b, const TopoDS_Shape& sekil, const TopoDS_Shape& tanim,
                        bool renkVar, const Vec3<float>& renk) {
  RenkliGovde kayit;
  kayit.govde = govdeOlustur(sekil);
  kayit.renkVar = renkVar;
  if (renkVar) kayit.renk = renk;
  yuzRenkleriniAta(b.renkler, tanim, kayit.govde, renkVar, renk);
  return kayit;
}

IthalDugum dugumOlustur(const StepBelgesi& b, const TDF_Label& etiket, const TopLoc_Location& yerlesim) {
  IthalDugum dugum;
  dugum.ad = etiketAdi(etiket);

  TDF_Label tanim = etiket;
  TDF_Label atif;
  if (XCAFDoc_ShapeTool::IsReference(etiket) && XCAFDoc_ShapeTool::GetReferredShape(etiket, atif))
    tanim = atif;

  if (XCAFDoc_ShapeTool::IsAssembly(tanim)) {
    TDF_LabelSequence bilesenler;
    XCAFDoc_ShapeTool::GetComponents(tanim, bilesenler, false);
    for (int i = 1; i <= bilesenler.Length(); ++i) {
      const TopLoc_Location yer = yerlesim * XCAFDoc_ShapeTool::GetLocation(bilesenler.Value(i));
      dugum.cocuklar.push_back(dugumOlustur(b, bilesenler.Value(i), yer));
    }
    return dugum;
  }

  const TopoDS_Shape sekil = XCAFDoc_ShapeTool::GetShape(tanim);
  if (sekil.IsNull()) return dugum;
  Vec3<float> renk;
  const bool renkVar = etiketRengi(b.renkler, etiket, renk) || etiketRengi(b.renkler, tanim, renk);
  dugum.govde = renkliGovde(b, sekil.Moved(yerlesim), sekil, renkVar, renk);
  dugum.govdeVar = dugum.govde.govde.gecerli();
  return dugum;
}

}  // namespace

namespace yerel {

std::vector<RenkliGovde> stepOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme) {
  std::lock_guard<std::mutex> kilit(stepOkuKilidi());
  std::vector<RenkliGovde> sonuc;
  try {
    StepBelgesi b;
    if (!stepBelgesiAc(yol, ilerleme, b)) return sonuc;
    const int n = b.serbest.Length();
    rapor(ilerleme, 0.42f, "Govdeler cozuluyor");
    for (int i = 1; i <= n; ++i) {
      rapor(ilerleme, 0.42f + 0.06f * static_cast<float>(i) / static_cast<float>(std::max(n, 1)),
            "Govdeler cozuluyor");
      const TopoDS_Shape sekil = XCAFDoc_ShapeTool::GetShape(b.serbest.Value(i));
      if (sekil.IsNull()) continue;
      Vec3<float> serbestRenk;
      const bool serbestRenkVar = sekilRengi(b.renkler, sekil, serbestRenk);

      bool katiVar = false;
      for (TopExp_Explorer ex(sekil, TopAbs_SOLID); ex.More(); ex.Next()) {
        katiVar = true;
        Vec3<float> renk;
        bool renkVar = sekilRengi(b.renkler, ex.Current(), renk);
        if (!renkVar && serbestRenkVar) {
          renk = serbestRenk;
          renkVar = true;
        }
        sonuc.push_back(renkliGovde(b, ex.Current(), ex.Current(), renkVar, renk));
      }
      if (!katiVar) sonuc.push_back(renkliGovde(b, sekil, sekil, serbestRenkVar, serbestRenk));
    }
    rapor(ilerleme, 1.0f, "Tamam");
    gunlukBilgi("STEP yuklendi: {} govde ({})", sonuc.size(), yol);
  } catch (...) {
    gunlukHata("STEP yukleme hatasi: {}", yakalananHata());
  }
  return sonuc;
}

std::vector<IthalDugum> stepHiyerarsiOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme) {
  std::lock_guard<std::mutex> kilit(stepHiyerarsiKilidi());
  std::vector<IthalDugum> kokler;
  try {
    StepBelgesi b;
    if (!stepBelgesiAc(yol, ilerleme, b)) return kokler;
    const int n = b.serbest.Length();
    rapor(ilerleme, 0.42f, "Hiyerarsi cozuluyor");
    for (int i = 1; i <= n; ++i) {
      rapor(ilerleme, 0.42f + 0.5f * static_cast<float>(i) / static_cast<float>(std::max(n, 1)),
            "Hiyerarsi cozuluyor");
      kokler.push_back(dugumOlustur(b, b.serbest.Value(i), TopLoc_Location()));
    }
    rapor(ilerleme, 1.0f, "Tamam");
    gunlukBilgi("STEP hiyerarsi yuklendi: {} kok ({})", kokler.size(), yol);
  } catch (...) {
    gunlukHata("STEP hiyerarsi yukleme hatasi: {}", yakalananHata());
  }
  return kokler;
}

}  // namespace yerel

bool stepYaz(const GovdeListesi& govdeler, const std::string& yol, const std::vector<std::string>& adlar) {
  try {
    STEPControl_Writer yazici;
    // Only bodies that really reached the STEP model count; writing an empty model is a failure.
    int aktarilan = 0;
    for (size_t i = 0; i < govdeler.size(); ++i) {
      const BrepGovde* g = govdeler[i];
      if (g == nullptr || !g->gecerli()) continue;
      const Handle(StepData_StepModel) model = yazici.Model();
      const Standard_Integer ilk = model->NbEntities() + 1;
      if (yazici.Transfer(g->sekil(), STEPControl_AsIs, true) != IFSelect_RetDone) continue;
      ++aktarilan;
      // The body's own name on the product the transfer made, in place of the writer's numbered one.
      if (i >= adlar.size() || adlar[i].empty()) continue;
      Handle(StepBasic_Product) urun;
      int urunSayisi = 0;
      for (Standard_Integer e = ilk; e <= model->NbEntities(); ++e)
        if (Handle(StepBasic_Product) u = Handle(StepBasic_Product)::DownCast(model->Value(e)); !u.IsNull()) {
          urun = u;
          ++urunSayisi;
        }
      if (urunSayisi != 1) continue;
      urun->SetId(new TCollection_HAsciiString(adlar[i].c_str()));
      urun->SetName(new TCollection_HAsciiString(adlar[i].c_str()));
    }
    if (aktarilan == 0) {
      gunlukHata("STEP: kaydedilecek gecerli govde yok");
      return false;
    }
    if (yazici.Write(yol.c_str()) != IFSelect_RetDone) {
      gunlukHata("STEP yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("STEP kaydedildi: {}", yol);
    return true;
  } catch (...) {
    gunlukHata("STEP kaydetme hatasi: {}", yakalananHata());
    return false;
  }
}

bool stlYaz(const GovdeListesi& govdeler, const std::string& yol, bool ikili, double sapma) {
  try {
    BRep_Builder kurucu;
    TopoDS_Compound birlesik;
    kurucu.MakeCompound(birlesik);
    int adet = 0;
    for (const BrepGovde* g : govdeler) {
      if (g == nullptr || !g->gecerli()) continue;
      kurucu.Add(birlesik, g->sekil());
      ++adet;
    }
    if (adet == 0) {
      gunlukHata("STL: kaydedilecek gecerli govde yok");
      return false;
    }
    std::string neden;
    if (!sinirliAgOlustur(birlesik, sapma > 0.0 ? sapma : 0.1, 0.5, neden)) {
      gunlukHata("STL yazma basarisiz: {} ({})", yol, neden);
      return false;
    }
    // The kernel's writer does not see a full disk: it writes a temporary file, whose bytes then
    // go to the target through a checked stream.
    GeciciDosya gecici;
    StlAPI_Writer yazici;
    yazici.ASCIIMode() = !ikili;
    if (gecici.yol.empty() || !yazici.Write(birlesik, gecici.yol.c_str()) || !dosyaKopyala(gecici.yol, yol)) {
      gunlukHata("STL yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("STL kaydedildi ({}, {} govde): {}", ikili ? "ikili" : "ascii", adet, yol);
    return true;
  } catch (...) {
    gunlukHata("STL kaydetme hatasi: {}", yakalananHata());
    return false;
  }
}

bool igesYaz(const GovdeListesi& govdeler, const std::string& yol) {
  try {
    IGESControl_Controller::Init();
    IGESControl_Writer yazici;
    int adet = 0;
    for (const BrepGovde* g : govdeler) {
      if (g == nullptr || !g->gecerli()) continue;
      yazici.AddShape(g->sekil());
      ++adet;
    }
    if (adet == 0) {
      gunlukHata("IGES: kaydedilecek gecerli govde yok");
      return false;
    }
    yazici.ComputeModel();
    if (!yazici.Write(yol.c_str(), false)) {
      gunlukHata("IGES yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("IGES kaydedildi ({} govde): {}", adet, yol);
    return true;
  } catch (...) {
    gunlukHata("IGES kaydetme hatasi: {}", yakalananHata());
    return false;
  }
}

bool objYaz(const GovdeListesi& govdeler, const std::string& yol, double sapma) {
  try {
    std::ofstream dosya(yol, std::ios::binary | std::ios::trunc);
    if (!dosya) {
      gunlukHata("OBJ: dosya acilamadi: {}", yol);
      return false;
    }
    dosya << "# Zerkon OBJ export\n";
    uint64_t ofset = 1;
    int k = 0;
    const Vec3<float> gri{0.7f, 0.7f, 0.7f};
    for (const BrepGovde* g : govdeler) {
      if (g == nullptr || !g->gecerli()) continue;
      const UcgenAgi ag = g->ucgenle(gri, sapma > 0.0 ? sapma : 0.004);
      if (ag.kosesler.empty()) continue;
      dosya << "o govde_" << (k + 1) << '\n';
      for (const AgKosesi& v : ag.kosesler) {
        dosya << "v " << v.konum.x << ' ' << v.konum.y << ' ' << v.konum.z << '\n';
      }
      for (size_t i = 0; i + 2 < ag.indeksler.size(); i += 3) {
        dosya << "f " << ofset + ag.indeksler[i] << ' ' << ofset + ag.indeksler[i + 1] << ' '
              << ofset + ag.indeksler[i + 2] << '\n';
      }
      ofset += ag.kosesler.size();
      ++k;
    }
    if (k == 0) {
      gunlukHata("OBJ: kaydedilecek gecerli govde yok");
      return false;
    }
    // A full disk shows only once the buffered lines reach the file.
    dosya.close();
    if (!dosya) {
      gunlukHata("OBJ yazma basarisiz: {}", yol);
      return false;
    }
    gunlukBilgi("OBJ kaydedildi ({} govde): {}", k, yol);
    return true;
  } catch (...) {
    gunlukHata("OBJ kaydetme hatasi: {}", yakalananHata());
  }
  return false;
}

BrepGovde katilar(BrepGovde govde) {
  if (!govde.gecerli()) return {};
  try {
    const TopoDS_Shape& s = govde.sekil();
    BRep_Builder kurucu;
    TopoDS_Compound birlesik;
    kurucu.MakeCompound(birlesik);
    int kati = 0;
    for (TopExp_Explorer e(s, TopAbs_SOLID); e.More(); e.Next()) {
      kurucu.Add(birlesik, e.Current());
      ++kati;
    }
    if (kati == 0) return {};
    // Anything outside the solids: shells, faces, edges and vertices that no solid owns.
    const bool gevsekVar = TopExp_Explorer(s, TopAbs_SHELL, TopAbs_SOLID).More() ||
                           TopExp_Explorer(s, TopAbs_FACE, TopAbs_SHELL).More() ||
                           TopExp_Explorer(s, TopAbs_EDGE, TopAbs_FACE).More() ||
                           TopExp_Explorer(s, TopAbs_VERTEX, TopAbs_EDGE).More();
    if (!gevsekVar) return govde;
    return govdeOlustur(birlesik);
  } catch (...) {
    gunlukHata("Kati ayirma hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde derinKopya(const BrepGovde& govde) {
  if (!govde.gecerli()) return {};
  try {
    BRepBuilderAPI_Copy kopya(govde.sekil(), true, true);
    if (kopya.IsDone() && !kopya.Shape().IsNull()) return govdeOlustur(kopya.Shape());
  } catch (...) {
    gunlukHata("BREP derin kopya hatasi: {}", yakalananHata());
  }
  return {};
}

std::string brepBaytYaz(const BrepGovde& govde) {
  if (!govde.gecerli()) return {};
  try {
    std::ostringstream akis(std::ios::out | std::ios::binary);
    BinTools::Write(govde.sekil(), akis, false, false, BinTools_FormatVersion_VERSION_4);
    return akis.str();
  } catch (...) {
    gunlukHata("BREP bayt yazma hatasi: {}", yakalananHata());
    return {};
  }
}

namespace {

BrepGovde brepOku(const std::string& baytlar, bool denetle) {
  if (baytlar.empty()) return {};
  try {
    std::istringstream akis(baytlar, std::ios::in | std::ios::binary);
    TopoDS_Shape sekil;
    BinTools::Read(sekil, akis);
    if (sekil.IsNull()) return {};
    // Bytes from a damaged file may make a shape that later algorithms cannot handle: the kernel's
    // checker must accept it first.
    if (denetle && !BRepCheck_Analyzer(sekil).IsValid()) {
      gunlukHata("BREP bayt okuma hatasi: gecersiz govde");
      return {};
    }
    return govdeOlustur(sekil);
  } catch (...) {
    gunlukHata("BREP bayt okuma hatasi: {}", yakalananHata());
  }
  return {};
}

}  // namespace

BrepGovde brepBaytOku(const std::string& baytlar) { return brepOku(baytlar, true); }

BrepGovde denetlenmisBrepBaytOku(const std::string& baytlar) { return brepOku(baytlar, false); }

}  // namespace zerka::geometri
