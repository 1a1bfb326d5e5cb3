// STEP import as it runs inside the reader program: the file's XCAF document with colours, names
// and the assembly tree. Only the reader program links the kernel's exchange toolkits for this.
#include <IFSelect_ReturnStatus.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_AsciiString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <algorithm>
#include <mutex>

#include "hata_nedeni.h"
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

// The kernel's progress indicator, here only for its break: the transfer asks it often and stops
// once it answers true.
class IptalGostergesi : public Message_ProgressIndicator {
 public:
  explicit IptalGostergesi(const std::function<bool()>& iptal) : iptal_(iptal) {}
  Standard_Boolean UserBreak() override { return iptal_ && iptal_(); }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

 private:
  std::function<bool()> iptal_;
};

// Reads the file into a fresh XCAF document; false after logging when reading or transfer fails
// or is cancelled. A number that is not finite sends the kernel's healing round for good: such a
// file is refused before the kernel parses it.
bool stepBelgesiAc(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                   const std::function<bool()>& iptal, StepBelgesi& b, std::string* neden) {
  rapor(ilerleme, 0.03f, "STEP okunuyor");
  b.belge = new TDocStd_Document("MDTV-XCAF");
  if (!stepSayilariSonlu(yol, iptal)) {
    if (!(iptal && iptal())) {
      gunlukHata("STEP okunamadi: {} (sonlu olmayan sayi)", yol);
      if (neden) *neden = STEP_SONLU_OLMAYAN_SAYI;
    }
    return false;
  }
  STEPCAFControl_Reader okuyucu;
  okuyucu.SetColorMode(true);
  okuyucu.SetNameMode(true);
  if (okuyucu.ReadFile(yol.c_str()) != IFSelect_RetDone) {
    gunlukHata("STEP okunamadi: {}", yol);
    return false;
  }
  if (iptal && iptal()) return false;
  rapor(ilerleme, 0.2f, "Aktariliyor");
  Handle(IptalGostergesi) gosterge = new IptalGostergesi(iptal);
  if (!okuyucu.Transfer(b.belge, gosterge->Start()) || (iptal && iptal())) {
    if (iptal && iptal()) {
      gunlukBilgi("STEP okuma iptal edildi: {}", yol);
    } else {
      gunlukHata("STEP aktarilamadi: {}", yol);
    }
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

std::vector<RenkliGovde> stepOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                 const std::function<bool()>& iptal, std::string* neden) {
  std::lock_guard<std::mutex> kilit(stepOkuKilidi());
  std::vector<RenkliGovde> sonuc;
  try {
    StepBelgesi b;
    if (!stepBelgesiAc(yol, ilerleme, iptal, b, neden)) return sonuc;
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

std::vector<IthalDugum> stepHiyerarsiOku(const std::string& yol, const IlerlemeGeriCagrisi& ilerleme,
                                         const std::function<bool()>& iptal, std::string* neden) {
  std::lock_guard<std::mutex> kilit(stepHiyerarsiKilidi());
  std::vector<IthalDugum> kokler;
  try {
    StepBelgesi b;
    if (!stepBelgesiAc(yol, ilerleme, iptal, b, neden)) return kokler;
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

}  // namespace zerka::geometri
