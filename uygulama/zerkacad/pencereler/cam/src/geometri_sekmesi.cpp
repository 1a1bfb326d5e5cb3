// The geometry tab of an operation window: the strategy diagram, the picks of points, contours,
// edge chains and islands, the heights with their face bindings, the tool axis and the offsets.
#include <imgui.h>

#include "cam_ic.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/strateji_semasi.h"

namespace zerka::cam_pencere {

namespace {

// True only when the running pick has this target, belongs to this operation and has a partOpId of
// zero. The same kind of pick running for another operation therefore leaves this window's button
// in its normal colour.
bool secimCalisiyor(cam::CamSistemi& cam, const cam::CamOperasyon& op, uint8_t hedef) {
  const cam::CamSecimSistemi& s = cam.secimSistemi();
  return s.hedef == hedef && s.opId == op.kimlik && s.partOpId == 0;
}

// A full-width pick button, drawn in the active colour while its pick runs for this operation.
bool secimDugmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, uint8_t hedef, const char* etiket,
                  const char* ipucu) {
  const bool etkin = secimCalisiyor(cam, op, hedef);
  if (etkin) ImGui::PushStyleColor(ImGuiCol_Button, kEtkinDugme);
  // The width of -1 stretches the button to the right edge. The hover test below refers to the
  // last drawn item, so nothing may be drawn between the button and that test.
  const bool basildi = ImGui::Button(etiket, ImVec2(-1, 0));
  if (etkin) ImGui::PopStyleColor();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ipucu);
  // The click only starts the pick. The returned value says that the button was pressed, not that
  // geometry has arrived, so the callers in this tab do not set degisti from it.
  if (basildi) cam.secimSistemi().secimBaslat(op, hedef, {});
  return basildi;
}

// The small "🎯" after a height field: a face pick whose Z and face go into that height.
void duzlemSecDugmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, uint8_t hedef, const char* id, int alan,
                      uint32_t bag) {
  ImGui::SameLine();
  // These buttons all share one label, so the pushed id is what keeps the ones in the same window
  // apart for ImGui.
  ImGui::PushID(id);
  // The state is read once and kept, because the click below starts a pick and may change the
  // answer. Asking again before the pop could leave the style stack unbalanced.
  const bool etkin = secimCalisiyor(cam, op, hedef);
  if (etkin) ImGui::PushStyleColor(ImGuiCol_Button, kEtkinDugme);
  if (ImGui::SmallButton("🎯")) yuzSecimiBaslat(cam, op, hedef, alan);
  if (etkin) ImGui::PopStyleColor();
  ImGui::PopID();
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("%s", bag != 0 ? "Yüzden alınmış (associatif) — çift-tık için sahnede yüze tıkla"
                                     : "Yüzeyden seç: sahnede bir yüze tıkla → Z bu yüze bağlanır");
  // A face number of 0 means the height is not bound, so no chain mark is drawn.
  if (bag != 0) {
    ImGui::SameLine();
    ImGui::TextColored(kYesil, "⛓#%u", bag);
  }
}

}  // namespace

// Starts a face pick and returns at once; the height is written later, when the callback runs.
// alan chooses the destination: 0 is the top, 1 the bottom, 2 the upper plane and any other value
// the lower plane. The CAM system is captured as a raw pointer, so it must outlive the pick.
void yuzSecimiBaslat(cam::CamSistemi& cam, cam::CamOperasyon& op, uint8_t hedef, int alan) {
  cam::CamSistemi* c = &cam;
  const uint32_t kimlik = op.kimlik;
  cam.secimSistemi().yuzSecimBaslat(op, hedef,
                                    [c, kimlik, alan](double z, unsigned yuz) {
                                      // The operation is looked up again by its id, because it may
                                      // have been deleted or moved in memory between the button
                                      // press and the click in the scene. If it is gone, the pick
                                      // changes nothing.
                                      cam::CamOperasyon* o = c->opBul(kimlik);
                                      if (!o) return;
                                      cam::OperasyonGeometrisi& g = o->geometri;
                                      switch (alan) {
                                        case 0:
                                          g.ustZ = z;
                                          g.ustZYuzu = yuz;
                                          // For point operations each hole carries its own top, so
                                          // the picked height must be copied to all of them, just
                                          // as a typed top is.
                                          if (cam::noktaTipiMi(o->tip))
                                            for (cam::DelikNoktasi& n : g.noktalar) n.konum.z = z;
                                          break;
                                        case 1:
                                          g.altZ = z;
                                          g.altZYuzu = yuz;
                                          break;
                                        // The two plane cases store the height in the y member and
                                        // keep no face number, so they leave the bindings of ustZ
                                        // and altZ alone.
                                        case 2:
                                          g.ustDuzlem.y = z;
                                          break;
                                        default:
                                          g.altDuzlem.y = z;
                                          break;
                                      }
                                    },
                                    {});
}

// Draws the tab and edits the operation in place. The code here only ever raises degisti and never
// clears it, so the caller has to reset it before looking for new changes.
void geometriSekmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti) {
  stratejiSemasiCiz(cam, op, ImVec2(ImGui::GetContentRegionAvail().x, 200), degisti);
  ImGui::Spacing();
  ImGui::SeparatorText("Geometri Seçimi (sahneden)");
  cam::OperasyonGeometrisi& g = op.geometri;
  const bool nokta = cam::noktaTipiMi(op.tip);
  const cam::ProgramKaydi kayit{cam::KayitTuru::Operasyon, op.kimlik};
  if (nokta) {
    if (!g.noktalar.empty())
      ImGui::TextColored(kYesil, "● Nokta: %d seçili", static_cast<int>(g.noktalar.size()));
    else
      ImGui::TextColored(kKirmizi, "● Nokta: seçilmedi");
    secimDugmesi(cam, op, 3, "🎯 Delik Merkezi (sahneden)",
                 "Sahnede delik duvarına (ya da ağzının kenarına) tıkla → delik ekseninde ağız noktası "
                 "eklenir (ESC=bitir)");
    // Each hole as the pick read it: its top centre where the program has it, and its diameter and
    // depth when known.
    for (const cam::DelikNoktasi& n : g.noktalar) {
      // The stored point is taken out of the geometry's own frame first, and then into the
      // coordinates of this operation's program record. The result is only for display; n keeps
      // its stored position.
      const Vec3<double> p = cam.makineKoordinati(kayit, g.cerceve.disina(n.konum));
      if (n.cap > 0)
        ImGui::TextColored(kSonuk, "  (%.3f, %.3f, %.3f)  Ø%.3f · %.3f derin", p.x, p.y, p.z, n.cap,
                           n.derinlik);
      else if (n.derinlik > 0)
        ImGui::TextColored(kSonuk, "  (%.3f, %.3f, %.3f)  %.3f derin", p.x, p.y, p.z, n.derinlik);
      else
        ImGui::TextColored(kSonuk, "  (%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    }
    // The emptiness test comes first, so the button is not even drawn when there is nothing to
    // clear.
    if (!g.noktalar.empty() && ImGui::SmallButton("✕ Noktaları Temizle")) {
      g.noktalar.clear();
      degisti = true;
    }
  } else {
    if (!g.konturlar.empty())
      ImGui::TextColored(kYesil, "● Profil: %d kontur", static_cast<int>(g.konturlar.size()));
    else
      ImGui::TextColored(kKirmizi, "● Profil: seçilmedi");
    secimDugmesi(cam, op, 1, "⬚ Profil/Kontur (yüzden)",
                 "Sahnede düz bir yüze tıkla → kontur OCCT'den çıkarılır");
    secimDugmesi(cam, op, 4, "╱ Kenar Zinciri",
                 "Kenarlara tıkla (toggle) → uç-uca kontur zincirlenir (ESC=bitir)");
    if (!g.konturlar.empty() && ImGui::SmallButton("✕ Konturu Temizle")) {
      g.konturlar.clear();
      // The open edges and their drawn lines go together with the contours, so neither is left
      // over from a cleared profile.
      g.acikKenarlar.clear();
      g.acikKenarCizgileri.clear();
      g.ustZYuzu = 0;  // a face contour also bound the top height
      degisti = true;
    }
    if (op.tip == 1) {
      // Islands are optional, so an empty list is shown in grey rather than in the red used for a
      // missing profile.
      if (!g.adalar.empty())
        ImGui::TextColored(kYesil, "● Ada: %d (opsiyonel)", static_cast<int>(g.adalar.size()));
      else
        ImGui::TextColored(kSonuk, "○ Ada: yok (opsiyonel)");
      secimDugmesi(cam, op, 2, "🏝 Ada Ekle", "Cep içinde işlenmeyecek ada yüzü seç (ESC=bitir)");
      if (!g.adalar.empty() && ImGui::SmallButton("✕ Adaları Temizle")) {
        g.adalar.clear();
        degisti = true;
      }
    }
  }

  ImGui::SeparatorText("Yükseklikler (mm)");
  yukseklikCercevesiYazisi(cam, kayit);
  if (nokta) {
    // Every hole starts at its picked point; a typed top moves all of them to it.
    if (yukseklikAlani(cam, kayit, "Üst Z", g.ustZ, 0.1f, "%.3f")) {
      // A typed value no longer comes from a face, so the binding is dropped and the chain mark
      // disappears.
      g.ustZYuzu = 0;
      for (cam::DelikNoktasi& n : g.noktalar) n.konum.z = g.ustZ;
      degisti = true;
    }
    duzlemSecDugmesi(cam, op, 5, "axUstZ", 0, g.ustZYuzu);
    // A typed depth is every hole's depth, as a typed top is every hole's top.
    if (mmSurukle("Derinlik", g.derinlik, 0.1f, "%.2f")) {
      // Depths read separately by the pick are overwritten: holes of 12 and 20 both become 15 when
      // 15 is typed.
      for (cam::DelikNoktasi& n : g.noktalar) n.derinlik = g.derinlik;
      degisti = true;
    }
    if (op.tip == 12 || op.tip == 21 || op.tip == 22)
      degisti |= mmSurukle("Hedef Çap", g.hedefCap, 0.1f, "%.2f");
  } else {
    if (yukseklikAlani(cam, kayit, "Üst Z (yüzey)", g.ustZ, 0.1f, "%.3f")) {
      g.ustZYuzu = 0;
      degisti = true;
    }
    duzlemSecDugmesi(cam, op, 5, "ustZ", 0, g.ustZYuzu);
    if (yukseklikAlani(cam, kayit, "Alt Z (taban)", g.altZ, 0.1f, "%.3f")) {
      g.altZYuzu = 0;
      degisti = true;
    }
    duzlemSecDugmesi(cam, op, 6, "altZ", 1, g.altZYuzu);
    static const char* const tabanlar[] = {"Kör (Kapalı)", "Açık (Breakthrough)"};
    // The combo needs an int index while the geometry keeps a bool: 0 is closed and 1 is open.
    int taban = g.acikTaban ? 1 : 0;
    if (ImGui::Combo("Taban", &taban, tabanlar, 2)) {
      g.acikTaban = taban == 1;
      degisti = true;
    }
    // The allowance is only shown for an open floor. Switching back to closed hides the field but
    // keeps its value.
    if (g.acikTaban) degisti |= mmSurukle("Geçiş Payı (mm)", g.gecisPayi, 0.05f, "%.2f");
    if (op.tip == 1)
      ImGui::TextColored(kSonuk, "Açık Kenarlar: %d adet (Open Pocket)",
                         static_cast<int>(g.acikKenarlar.size()));
  }
  kullanilanGuvenliZSatiri(cam, kayit, "operasyonun güvenlik makrosu");

  ImGui::SeparatorText("Takım Ekseni");
  const cam::TakimEkseni& e = op.takimEkseni;
  const Vec3<double> yon = cam.takimEkseniYonu(op);
  // Adding 0.0 to each component turns a negative zero into a plain zero, so an exact -0.0 prints
  // as 0.00 and not -0.00.
  ImGui::TextColored(e.kip == 1 ? kYesil : kSonuk, "%s ⊥ (%.2f, %.2f, %.2f)", cam::takimEkseniKipAdi(e.kip),
                     yon.x + 0.0, yon.y + 0.0, yon.z + 0.0);
  secimDugmesi(cam, op, 8, "🎯 Yüzeyden Takım Ekseni",
               "Sahnede yüze tıkla → takım ekseni yüz normaline hizalanır");
  if (ImGui::Button("🧭 Takım Ekseni Penceresi (Triad)", ImVec2(-1, 0))) takimEkseniPenceresiAc(op.kimlik);
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("İnteraktif triad: eksene sabitle / ters çevir / IJK / sabit düzlem");

  ImGui::SeparatorText("Offsets (mm)");
  // The |= always evaluates its right side, so every field is drawn. A short-circuiting || with
  // degisti first would skip the remaining fields in any frame where something had already
  // changed.
  degisti |= mmSurukle("Ofset Üst", g.ofsetUst, 0.02f, "%.2f");
  degisti |= mmSurukle("Ofset Kontur", g.ofsetKontur, 0.02f, "%.2f");
  degisti |= mmSurukle("Ofset Taban", g.ofsetTaban, 0.02f, "%.2f");
  degisti |= mmSurukle("Ofset Check", g.ofsetCheck, 0.02f, "%.2f");
}

}  // namespace zerka::cam_pencere
