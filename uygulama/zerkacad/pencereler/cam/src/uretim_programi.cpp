// The manufacturing program window: the işlemler and operations of the document in program order
// with their state (under their set-ups, which the person can activate and reorder, when there
// are any), the total time, "⟳ Hepsi", the NC export and the tool library; then every open işlem
// editor.
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cam_ic.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_islem_sil.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

using cam::KayitTuru;
using cam::ProgramKaydi;
using namespace cam_pencere;

namespace {

// The last failure of the NC export, shown in the window until the next export.
std::string& ncHatasi() {
  static std::string metin;
  return metin;
}

// A program refused for rapids through material: the chosen path, kept until the person writes
// it anyway or exports again.
std::string& bekleyenNcYolu() {
  static std::string yol;
  return yol;
}

const char* durumSimgesi(bool hesaplaniyor, const std::string& hata, bool kirli) {
  if (hesaplaniyor) return "⏳";
  if (!hata.empty()) return "⚠";
  return kirli ? "⟳" : "✓";
}

// What a row's menu asked for, carried out after the list was drawn as one undo step: a record to
// delete, a record or a set-up to move one place (yon -1 up, +1 down).
struct SatirIstegi {
  ProgramKaydi silinecek{KayitTuru::Islem, 0};
  ProgramKaydi tasinacak{KayitTuru::Islem, 0};
  uint32_t tasinacakKurulum = 0;
  int yon = 0;
};

// Whether the row can go up and down: it is not the first / last of its set-up.
struct SatirYeri {
  bool ilk = true, son = true;
};

// "▲ Yukarı Taşı" and "▼ Aşağı Taşı" of a record's menu.
void tasimaOgeleri(ProgramKaydi k, SatirYeri yer, SatirIstegi& istek) {
  if (ImGui::MenuItem("▲ Yukarı Taşı", nullptr, false, !yer.ilk)) {
    istek.tasinacak = k;
    istek.yon = -1;
  }
  if (ImGui::MenuItem("▼ Aşağı Taşı", nullptr, false, !yer.son)) {
    istek.tasinacak = k;
    istek.yon = 1;
  }
}

// One row of an işlem with its context menu; a chosen "Sil" or move goes into `istek`.
void islemSatiriCiz(cam::CamSistemi& cam, cam::CamIslem& i, SatirYeri yer, SatirIstegi& istek) {
  ImGui::PushID(static_cast<int>(i.kimlik));
  char etiket[192];
  std::snprintf(etiket, sizeof etiket, "  %s %s  %s", cam::islemTipSimgesi(i.tip), i.ad.c_str(),
                durumSimgesi(i.hesaplaniyor, i.mesaj, i.kirli));
  if (!i.aktif) ImGui::PushStyleColor(ImGuiCol_Text, kSonuk);
  if (ImGui::Selectable(etiket, cam.aktifIslem == i.kimlik, ImGuiSelectableFlags_AllowDoubleClick)) {
    cam.aktifIslem = i.kimlik;
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) cam.duzenlemeAc(i.kimlik);
  }
  if (!i.aktif) ImGui::PopStyleColor();
  if (ImGui::BeginPopupContextItem("##satirMenu")) {
    cam.aktifIslem = i.kimlik;
    if (ImGui::MenuItem("Düzenle")) cam.duzenlemeAc(i.kimlik);
    if (ImGui::MenuItem("Hesapla")) hesaplaVeBildir(cam, {KayitTuru::Islem, i.kimlik});
    if (ImGui::MenuItem("Simüle Et", nullptr, false, !i.yol.bos()))
      camSimulasyonuAc(KayitTuru::Islem, i.kimlik);
    ImGui::Separator();
    if (ImGui::MenuItem(i.aktif ? "Bastır (pasif)" : "Aç (etkin)")) i.aktif = !i.aktif;
    ImGui::Separator();
    tasimaOgeleri({KayitTuru::Islem, i.kimlik}, yer, istek);
    ImGui::Separator();
    if (ImGui::MenuItem("Sil")) istek.silinecek = {KayitTuru::Islem, i.kimlik};
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

// One row of an operation (also one imported from APT): the same menu over the operation.
void opSatiriCiz(cam::CamSistemi& cam, cam::CamOperasyon& o, SatirYeri yer, SatirIstegi& istek) {
  ImGui::PushID("op");
  ImGui::PushID(static_cast<int>(o.kimlik));
  char etiket[192];
  std::snprintf(etiket, sizeof etiket, "  %s %s  %s", cam::opTipSimgesi(o.tip), o.ad.c_str(),
                durumSimgesi(o.hesaplaniyor, o.mesaj, o.kirli || !o.yolGecerli));
  if (o.bastirildi) ImGui::PushStyleColor(ImGuiCol_Text, kSonuk);
  if (ImGui::Selectable(etiket, cam.aktifOp == o.kimlik, ImGuiSelectableFlags_AllowDoubleClick)) {
    cam.aktifOp = o.kimlik;
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) camOperasyonPenceresiAc(o.kimlik);
  }
  if (o.bastirildi) ImGui::PopStyleColor();
  if (ImGui::BeginPopupContextItem("##satirMenu")) {
    cam.aktifOp = o.kimlik;
    if (ImGui::MenuItem("Düzenle")) camOperasyonPenceresiAc(o.kimlik);
    if (ImGui::MenuItem("Hesapla", nullptr, false, !o.geometriEksik()))
      hesaplaVeBildir(cam, {KayitTuru::Operasyon, o.kimlik});
    if (ImGui::MenuItem("Simüle Et", nullptr, false, !o.yol.bos()))
      camSimulasyonuAc(KayitTuru::Operasyon, o.kimlik);
    ImGui::Separator();
    if (ImGui::MenuItem(o.bastirildi ? "Aç (etkin)" : "Bastır (pasif)")) o.bastirildi = !o.bastirildi;
    ImGui::Separator();
    tasimaOgeleri({KayitTuru::Operasyon, o.kimlik}, yer, istek);
    ImGui::Separator();
    if (ImGui::MenuItem("Sil")) istek.silinecek = {KayitTuru::Operasyon, o.kimlik};
    ImGui::EndPopup();
  }
  ImGui::PopID();
  ImGui::PopID();
}

// The rows of the records, in the order given.
void kayitSatirlariCiz(cam::CamSistemi& cam, const std::vector<ProgramKaydi>& kayitlar, SatirIstegi& istek) {
  for (size_t n = 0; n < kayitlar.size(); ++n) {
    const ProgramKaydi& k = kayitlar[n];
    const SatirYeri yer{n == 0, n + 1 == kayitlar.size()};
    if (k.tur == KayitTuru::Islem) {
      if (cam::CamIslem* i = cam.islemBul(k.kimlik)) islemSatiriCiz(cam, *i, yer, istek);
    } else if (cam::CamOperasyon* o = cam.opBul(k.kimlik)) {
      opSatiriCiz(cam, *o, yer, istek);
    }
  }
}

// One node per set-up in the set-ups' order (the order they are machined in), the active one
// marked, each with its records in program order; its menu makes it active, opens its window and
// moves it.
void kurulumlariCiz(cam::CamSistemi& cam, const std::vector<ProgramKaydi>& sira, SatirIstegi& istek) {
  const std::vector<cam::PartOperasyon>& kurulumlar = cam.parcaOperasyonlari();
  for (size_t n = 0; n < kurulumlar.size(); ++n) {
    const cam::PartOperasyon& p = kurulumlar[n];
    const uint32_t kimlik = p.kimlik;
    std::vector<ProgramKaydi> kayitlar;
    for (const ProgramKaydi& k : sira)
      if (cam.kayitParcaOpu(k) == &p) kayitlar.push_back(k);
    const bool aktif = cam.aktifParcaOp == kimlik;
    ImGui::PushID("kurulum");
    ImGui::PushID(static_cast<int>(kimlik));
    const bool acik = ImGui::TreeNodeEx(
        "##kurulum",
        ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth,
        "⚙ %s", p.ad.c_str());
    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
      camParcaOpPenceresiAc(kimlik);
    if (ImGui::BeginPopupContextItem("##kurulumMenu")) {
      if (ImGui::MenuItem("◉ Aktif Yap", nullptr, aktif, !aktif)) cam.aktifParcaOp = kimlik;
      if (ImGui::MenuItem("Düzenle")) camParcaOpPenceresiAc(kimlik);
      ImGui::Separator();
      if (ImGui::MenuItem("▲ Yukarı Taşı", nullptr, false, n > 0)) {
        istek.tasinacakKurulum = kimlik;
        istek.yon = -1;
      }
      if (ImGui::MenuItem("▼ Aşağı Taşı", nullptr, false, n + 1 < kurulumlar.size())) {
        istek.tasinacakKurulum = kimlik;
        istek.yon = 1;
      }
      ImGui::EndPopup();
    }
    if (aktif) {
      ImGui::SameLine();
      ImGui::TextColored(kVurgu, "◉ aktif");
    }
    if (acik) {
      kayitSatirlariCiz(cam, kayitlar, istek);
      if (kayitlar.empty()) ImGui::TextColored(kSonuk, "  Operasyon yok");
      ImGui::TreePop();
    }
    ImGui::PopID();
    ImGui::PopID();
  }
}

void takimKutuphanesiCiz(cam::CamSistemi& cam) {
  if (!ImGui::CollapsingHeader("Takım Kütüphanesi")) return;
  if (ImGui::BeginTable("takimlar", 4, ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_RowBg)) {
    ImGui::TableSetupColumn("T", ImGuiTableColumnFlags_WidthFixed, 26);
    ImGui::TableSetupColumn("Ad", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Ø", ImGuiTableColumnFlags_WidthFixed, 58);
    ImGui::TableSetupColumn("Ağız", ImGuiTableColumnFlags_WidthFixed, 44);
    ImGui::TableHeadersRow();
    for (cam::Takim& t : cam.takimlar()) {
      ImGui::PushID(t.numara);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::Text("T%d", t.numara);
      ImGui::TableNextColumn();
      if (ImGui::Selectable(t.ad.c_str(), false, ImGuiSelectableFlags_AllowDoubleClick) &&
          ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
        takimPenceresiAc(t.numara);
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("Çift-tık: grafiksel takım tanımı");
      ImGui::TableNextColumn();
      ImGui::SetNextItemWidth(-1);
      // A diameter that leaves no tool (zero, negative, under twice the corner radius) is refused.
      const double eskiCap = t.cap;
      if (mmSurukle("##cap", t.cap, 0.05f, "%.2f") && cam::takimOlcuHatasi(t) != "" &&
          cam::takimOlcuHatasi([&] {
            cam::Takim k = t;
            k.cap = eskiCap;
            return k;
          }())
              .empty()) {
        hataGoster("T" + std::to_string(t.numara) + ": " + cam::takimOlcuHatasi(t));
        t.cap = eskiCap;
      }
      ImGui::TableNextColumn();
      ImGui::SetNextItemWidth(-1);
      ImGui::DragInt("##agiz", &t.agiz, 0.1f, 1, 12, "%d", ImGuiSliderFlags_AlwaysClamp);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  if (ImGui::SmallButton("➕ Yeni Takım")) yeniTakimEkle(cam);
}

// Every dirty record that can be computed: the işlemler through the CAM system, then the
// operations that have their geometry.
void hepsiniHesapla(cam::CamSistemi& cam) {
  // The işlemler the CAM system's rule takes, each told when it ends.
  std::vector<uint32_t> suruyordu;
  for (const cam::CamIslem& i : cam.islemListesi())
    if (i.hesaplaniyor) suruyordu.push_back(i.kimlik);
  cam.kirliIslemleriHesapla();
  for (const cam::CamIslem& i : cam.islemListesi())
    if (i.hesaplaniyor && std::find(suruyordu.begin(), suruyordu.end(), i.kimlik) == suruyordu.end())
      hesabiBildir({KayitTuru::Islem, i.kimlik});
  std::vector<uint32_t> operasyonlar;
  for (const cam::CamOperasyon& o : cam.operasyonlar())
    if (!o.bastirildi && !o.hesaplaniyor && (o.kirli || !o.yolGecerli) && !o.geometriEksik())
      operasyonlar.push_back(o.kimlik);
  for (uint32_t k : operasyonlar) hesaplaVeBildir(cam, {KayitTuru::Operasyon, k});
}

// Writes the program to the path; rapids through stock material stop it (with the record and the
// line named in the window, the status bar and a toast) unless the person has accepted them.
void ncYaz(cam::CamSistemi& cam, const std::string& yol, bool carpismaKabul) {
  std::string neden;
  cam::NcDenetimi denetim;
  bekleyenNcYolu().clear();
  if (cam.gkodYaz(yol, neden, carpismaKabul, &denetim)) {
    ncHatasi().clear();
    if (!denetim.bos())
      hataGoster("NC programı uyarıyla yazıldı: " + yol + " — " + cam::ncDenetimMetni(denetim));
    else
      bilgiGoster("NC programı yazıldı: " + yol);
    return;
  }
  if (denetim.engelVar() && !carpismaKabul) {
    ncHatasi() = "NC programı yazılmadı: " + neden;
    bekleyenNcYolu() = yol;
  } else {
    ncHatasi() = "NC programı yazılamadı: " + yol + " — " + neden;
  }
  hataGoster(ncHatasi());
}

void ncDisaAktar(cam::CamSistemi& cam, const NcDosyasiSec& dosyaSec) {
  if (!dosyaSec) {
    ncHatasi() = "NC programı yazılamadı: dosya penceresi yok";
    hataGoster(ncHatasi());
    return;
  }
  cam::CamSistemi* c = &cam;
  dosyaSec([c](const std::string& yol) {
    if (!yol.empty()) ncYaz(*c, yol, false);
  });
}

}  // namespace

void cam_pencere::ncYazimDurumunuSifirla() {
  ncHatasi().clear();
  bekleyenNcYolu().clear();
}

int32_t cam_pencere::yeniTakimEkle(cam::CamSistemi& cam, uint8_t tip) {
  const int32_t n = cam.yeniTakimEkle(tip);
  takimPenceresiAc(n);
  return n;
}

void uretimProgramiPaneliCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam, bool& ustte,
                             const NcDosyasiSec& dosyaSec) {
  if (cam.programPaneliAcik) {
    SatirIstegi istek;
    camPenceresiYeri(ImVec2(248, 460));
    ui::ustteTutPencereSinifi(ustte);
    const bool acik = ImGui::Begin("⚙ Üretim Programı", &cam.programPaneliAcik, ImGuiWindowFlags_None);
    if (acik) {
      ui::ustteTutDugmesi("cam", &ustte);
      ImGui::TextColored(kVurgu, "Toplam: %.1f dk", cam.toplamSure());
      // The two buttons end at the right edge (116 px at the least, more when their texts need it).
      const ImGuiStyle& st = ImGui::GetStyle();
      const float dugmeler = ImGui::CalcTextSize("⟳ Hepsi").x + ImGui::CalcTextSize("⭳ G-Kod").x +
                             4 * st.FramePadding.x + st.ItemSpacing.x;
      ImGui::SameLine(
          std::max(0.0f, ImGui::GetContentRegionAvail().x + st.WindowPadding.x - std::max(116.0f, dugmeler)));
      if (ImGui::SmallButton("⟳ Hepsi")) hepsiniHesapla(cam);
      if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Kirli (güncel olmayan) operasyonların yolunu yeniden hesaplar");
      ImGui::SameLine();
      if (ImGui::SmallButton("⭳ G-Kod")) ncDisaAktar(cam, dosyaSec);
      if (!ncHatasi().empty()) {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(kKirmizi, "⚠ %s", ncHatasi().c_str());
        ImGui::PopTextWrapPos();
      }
      if (!bekleyenNcYolu().empty()) {
        if (ImGui::SmallButton("Yine de yaz")) ncYaz(cam, std::string(bekleyenNcYolu()), true);
        if (ImGui::IsItemHovered())
          ImGui::SetTooltip(
              "Hızlı hareketlerin ve dalmaların geçtiği malzeme başka bir işlemle alındıysa programı yazar");
        ImGui::SameLine();
        if (ImGui::SmallButton("Vazgeç")) {
          bekleyenNcYolu().clear();
          ncHatasi().clear();
        }
      }
      ImGui::Separator();
      if (ImGui::TreeNodeEx("Manufacturing Program",
                            ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_OpenOnArrow |
                                ImGuiTreeNodeFlags_SpanAvailWidth,
                            "🗂 Manufacturing Program")) {
        // A copy of the order: a row's menu may change the program while it is walked.
        const std::vector<ProgramKaydi> sira = cam.programSirasi();
        if (cam.parcaOperasyonlari().empty())
          kayitSatirlariCiz(cam, sira, istek);
        else
          kurulumlariCiz(cam, sira, istek);
        if (sira.empty() && cam.parcaOperasyonlari().empty())
          ImGui::TextColored(kSonuk, "  Operasyon yok — CAM menüsünden ekleyin");
        ImGui::TreePop();
      }
      // Deleted or moved after the list was drawn, as one undo step.
      const ProgramKaydi& sil = istek.silinecek;
      if (sil.kimlik != 0) {
        if (sil.tur == KayitTuru::Islem)
          cekirdek.islemUygula(std::make_unique<cam::CamIslemSilIslem>(&cam, sil.kimlik));
        else
          cekirdek.islemUygula(std::make_unique<cam::CamOpSilIslem>(&cam, sil.kimlik));
      }
      if (istek.tasinacakKurulum != 0)
        cekirdek.islemUygula(
            std::make_unique<cam::CamSiraTasiIslem>(&cam, istek.tasinacakKurulum, istek.yon));
      else if (istek.tasinacak.kimlik != 0)
        cekirdek.islemUygula(std::make_unique<cam::CamSiraTasiIslem>(&cam, istek.tasinacak, istek.yon));
      ImGui::Spacing();
      takimKutuphanesiCiz(cam);
      ImGui::Spacing();
      ImGui::TextColored(kSonuk, "Çift-tık: operasyon penceresini açar");
      ImGui::TextColored(kSonuk, "Sağ-tık: sırayı değiştirir");
    }
    ImGui::End();
  }

  // Open editors, newest first; an editor whose işlem is gone is dropped.
  for (size_t n = cam.acikEditorler.size(); n-- > 0;) {
    if (n >= cam.acikEditorler.size()) continue;
    const uint32_t kimlik = cam.acikEditorler[n];
    if (cam::CamIslem* i = cam.islemBul(kimlik))
      islemDuzenleyiciCiz(cekirdek, sahne, cam, *i);
    else
      cam.acikEditorler.erase(cam.acikEditorler.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

}  // namespace zerka
