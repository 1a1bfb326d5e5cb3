// The exchange module: the kernel's STEP, IGES and STL writers behind the program's table. It
// holds no state of the program's own; the program logs and moves the files it writes.
#include "degisim_modulu.h"

#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <StepBasic_Product.hxx>
#include <StepData_StepModel.hxx>
#include <StlAPI_Writer.hxx>
#include <TCollection_HAsciiString.hxx>

namespace zerka::geometri {
namespace {

class StepYazici final : public DisaYazici {
 public:
  bool ekle(const TopoDS_Shape& sekil, const char* ad) override {
    const Handle(StepData_StepModel) model = yazici_.Model();
    const Standard_Integer ilk = model->NbEntities() + 1;
    if (yazici_.Transfer(sekil, STEPControl_AsIs, true) != IFSelect_RetDone) return false;
    if (ad == nullptr || *ad == 0) return true;
    // The body's own name on the product the transfer made, in place of the writer's numbered one.
    Handle(StepBasic_Product) urun;
    int urunSayisi = 0;
    for (Standard_Integer e = ilk; e <= model->NbEntities(); ++e)
      if (Handle(StepBasic_Product) u = Handle(StepBasic_Product)::DownCast(model->Value(e)); !u.IsNull()) {
        urun = u;
        ++urunSayisi;
      }
    if (urunSayisi == 1) {
      urun->SetId(new TCollection_HAsciiString(ad));
      urun->SetName(new TCollection_HAsciiString(ad));
    }
    return true;
  }
  bool yaz(const char* yol) override { return yazici_.Write(yol) == IFSelect_RetDone; }

 private:
  STEPControl_Writer yazici_;
};

class IgesYazici final : public DisaYazici {
 public:
  bool ekle(const TopoDS_Shape& sekil, const char*) override { return yazici_.AddShape(sekil); }
  bool yaz(const char* yol) override {
    yazici_.ComputeModel();
    return yazici_.Write(yol, false);
  }

 private:
  IGESControl_Writer yazici_;
};

class StlYazici final : public DisaYazici {
 public:
  explicit StlYazici(bool ascii) : ascii_(ascii) {}
  bool ekle(const TopoDS_Shape& sekil, const char*) override {
    sekil_ = sekil;
    return true;
  }
  bool yaz(const char* yol) override {
    StlAPI_Writer yazici;
    yazici.ASCIIMode() = ascii_;
    return yazici.Write(sekil_, yol);
  }

 private:
  bool ascii_;
  TopoDS_Shape sekil_;
};

DisaYazici* yaziciAc(DisaBicim bicim, bool stlAscii) {
  switch (bicim) {
    case DisaBicim::Step:
      return new StepYazici();
    case DisaBicim::Iges:
      IGESControl_Controller::Init();
      return new IgesYazici();
    case DisaBicim::Stl:
      return new StlYazici(stlAscii);
  }
  return nullptr;
}

const DegisimTablosu kTablo{DEGISIM_TABLO_SURUMU, sizeof(DegisimTablosu), &yaziciAc};

}  // namespace
}  // namespace zerka::geometri

extern "C" __attribute__((visibility("default"))) const zerka::geometri::DegisimTablosu*
zerka_degisim_tablosu() {
  return &zerka::geometri::kTablo;
}
