// The editor window of one CAM işlem: name, geometry from the selection, tool with feeds and
// speeds, heights, passes and linking; compute, replay and an undoable delete.
#include <imgui.h>

#include <memory>
#include <unordered_map>

#include "cam_ic.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_islem_sil.h"
#include "zerka/cam/girdi_denetimi.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka::cam_pencere {

namespace {

// One flag per işlem id, kept for the run of the program; the first request for an id inserts
// false. The reference survives later inserts, as unordered_map never moves its elements.
bool& ustteBayragi(uint32_t kimlik) {
  static std::unordered_map<uint32_t, bool> bayraklar;
  return bayraklar[kimlik];
}

// Reports no change flag, unlike the other tabs: the only thing edited here is the geometry, and
// cam.geometriAta does that on the işlem itself.
void islemGeometriSekmesi(Sahne& sahne, cam::CamSistemi& cam, cam::CamIslem& i) {
  ImGui::TextColored(kSonuk, "Hedef geometri (sahneden yüz kipiyle seçin)");
  ImGui::Spacing();
  // Zero means no body was ever assigned. A body that was assigned is looked up by id again each
  // frame, so one gone from the scene shows as "(silinmiş)".
  if (i.kaynakGovde != 0) {
    const Dugum* d = sahne.dugum(i.kaynakGovde);
    ImGui::Text("Gövde: %s", d ? d->ad.c_str() : "(silinmiş)");
    // The order of this chain matters. A set yuzId wins over the whole-body texts, and types 6 and
    // 8 come before the 3 to 9 range, which would otherwise swallow them and lose the edge count.
    if (i.tip == 2) {
      ImGui::Text("Delik yüzü: %d adet", static_cast<int>(i.delikYuzleri.size()));
      // Each hole with the diameter and depth its pick read; one without drills to "Alt Z".
      for (const cam::DelikNoktasi& n : i.delikler)
        if (n.derinlik > 0)
          ImGui::BulletText("Ø%.3f · derinlik %.3f", n.cap, n.derinlik);
        else
          ImGui::BulletText("Alt Z'ye kadar");
    } else if (i.yuzId != 0)
      ImGui::Text("Yüz: #%u", i.yuzId);
    else if (i.tip == 6 || i.tip == 8)
      ImGui::Text("Kaynak: tüm gövde + %d sürüş kenarı", static_cast<int>(i.surusKenarlari.size()));
    else if (i.tip >= 3 && i.tip <= 9)
      ImGui::Text("Kaynak: tüm gövde mesh'i");
  } else {
    ImGui::TextColored(kSonuk, "Henüz geometri atanmadı");
  }
  ImGui::Spacing();
  if (ImGui::Button("◉ Seçimden Al", ImVec2(-1, 0))) {
    // The outcome is read back from the işlem's own message; an empty one shows nothing.
    cam.geometriAta(i);
    if (!i.mesaj.empty()) hataGoster(i.mesaj);
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Aktif 3D seçimi bu operasyona bağlar ve Z değerlerini önerir");
}

// Picking a tool changes only the tool number; the feeds follow when the button is pressed or the
// fields are edited. The material lives in the CAM system, not in the işlem, so choosing another
// one does not mark this işlem as changed.
void islemTakimSekmesi(cam::CamSistemi& cam, cam::CamIslem& i, bool& degisti) {
  const cam::Takim* takim = cam.takimBul(static_cast<int32_t>(i.takimNo));
  if (ImGui::BeginCombo("Takım", takim ? takim->ad.c_str() : "—")) {
    for (const cam::Takim& t : cam.takimlar()) {
      char satir[160];
      std::snprintf(satir, sizeof satir, "T%d  %s", t.numara, t.ad.c_str());
      ImGui::PushID(t.numara);
      // takim is null when the stored number names no tool: the preview then shows a dash and no
      // row is highlighted.
      if (ImGui::Selectable(satir, takim && t.numara == takim->numara)) {
        i.takimNo = static_cast<uint32_t>(t.numara);
        degisti = true;
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  // Looked up again because the combo may just have changed takimNo; the older pointer would
  // describe, and compute with, the previous tool for this frame.
  takim = cam.takimBul(static_cast<int32_t>(i.takimNo));
  if (takim)
    ImGui::TextColored(kSonuk, "%s — Ø%.2f, %d ağız", cam::takimTipAdi(takim->tip), takim->cap, takim->agiz);
  ImGui::SeparatorText("Feeds & Speeds");
  const auto& malzemeler = cam::malzemeKatalogu();
  // An index outside the catalogue falls to the nearest entry, so -1 shows the first one. The
  // catalogue must hold at least one material, or the upper bound would lie below the lower.
  const int mi = std::clamp(cam.malzemeIndeksi, 0, static_cast<int>(malzemeler.size()) - 1);
  if (ImGui::BeginCombo("Malzeme", malzemeler[static_cast<size_t>(mi)].ad)) {
    for (int k = 0; k < static_cast<int>(malzemeler.size()); ++k)
      if (ImGui::Selectable(malzemeler[static_cast<size_t>(k)].ad, k == mi)) cam.malzemeIndeksi = k;
    ImGui::EndCombo();
  }
  // The button comes first in the condition so that it is drawn without a tool too; a click then
  // does nothing. The index is clamped anew since the combo above may have changed it after mi was
  // taken.
  if (ImGui::Button("⚡ Hesapla (Vc/fz)", ImVec2(-1, 0)) && takim) {
    const cam::KesmeVerisi v =
        cam::kesmeVerisiHesapla(malzemeler[static_cast<size_t>(std::clamp(
                                    cam.malzemeIndeksi, 0, static_cast<int>(malzemeler.size()) - 1))],
                                takim->cap, takim->agiz);
    i.devir = v.devir;
    i.ilerleme = v.ilerleme;
    // Plunging runs at 30 percent of the cutting feed: 1000 gives 300.
    i.dalmaIlerlemesi = 0.3 * v.ilerleme;
    degisti = true;
  }
  // Drawn after the button so that freshly computed values show in the same frame. The |= form
  // evaluates its right side even when degisti is already true; a short-circuiting || would make
  // the fields vanish.
  degisti |= ilerlemeAlanlari(i.devir, i.ilerleme, i.dalmaIlerlemesi);
}

// Belongs to the last item drawn, so it has to follow its widget directly. The text goes through
// "%s", which keeps a percent sign in it from being read as a format.
void ipucu(const char* metin) {
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", metin);
}

void islemYukseklikSekmesi(const cam::CamSistemi& cam, cam::CamIslem& i, bool& degisti) {
  const cam::ProgramKaydi kayit{cam::KayitTuru::Islem, i.kimlik};
  ImGui::TextColored(kSonuk, "Mutlak Z (mm) — yükseklik modeli");
  yukseklikCercevesiYazisi(cam, kayit);
  if (yukseklikAlani(cam, kayit, "Güvenli Z", i.guvenliZ, 0.1f, "%.3f")) {
    // Marks the plane as typed for this işlem, which sets it apart from one taken from the part
    // operation. Only an edit of the field sets it here.
    i.guvenliZKendi = true;
    degisti = true;
  }
  ipucu("Hızlı hareket düzlemi (clearance); yazılmadıkça parça operasyonunun güvenlik düzlemi");
  degisti |= yukseklikAlani(cam, kayit, "Geri Çekme Z", i.geriCekmeZ, 0.1f, "%.3f");
  ipucu("Pasolar arası geri çekilme (retract)");
  degisti |= yukseklikAlani(cam, kayit, "Üst Z", i.ustZ, 0.1f, "%.3f");
  ipucu("Malzeme üstü (top of stock)");
  // Zero is the depth that the Geometri tab lists as "Alt Z'ye kadar". Typing -20 over a hole
  // picked as 12 deep therefore drops the 12, and the bottom becomes Alt Z.
  if (yukseklikAlani(cam, kayit, "Alt Z", i.altZ, 0.1f, "%.3f")) {
    // A typed bottom holds for every hole of a drilling, as for every other job.
    for (cam::DelikNoktasi& n : i.delikler) n.derinlik = 0;
    degisti = true;
  }
  ipucu(i.tip == 2 ? "Kesim tabanı (bottom); yazılınca her delik bu tabana delinir"
                   : "Kesim tabanı (bottom)");
  kullanilanGuvenliZSatiri(cam, kayit, "bu işlemin Güvenli Z'si");
}

// The groups overlap by type. Type 8, for instance, gets the three common fields, the sampling
// pair, the scallop, the offset passes and the edge count; type 2 gets the drilling cycle alone.
// Fields that are not drawn keep their stored values.
void islemGecislerSekmesi(cam::CamIslem& i, const cam::Takim* takim, bool& degisti) {
  const uint8_t t = i.tip;
  if (t != 2) {
    degisti |= denetliSurukle("Z Hatvesi (mm)", i.zHatvesi, 0.05f, "%.3f",
                              [takim](double v) { return cam::kademeHatasi(v, takim); });
    // Stored as a fraction and shown as a percentage: 0.4 appears as 40. It is written back only
    // when the slider moves, so the trip through float does not disturb the stored double every
    // frame.
    float yuzde = static_cast<float>(i.yanalHatve * 100.0);
    if (ImGui::SliderFloat("Yanal Hatve (%)", &yuzde, 5, 90, "%.0f%%")) {
      i.yanalHatve = yuzde / 100.0;
      degisti = true;
    }
    degisti |= mmSurukle("Yüzey Payı (mm)", i.yuzeyPayi, 0.02f, "%.3f");
  }
  if (t == 0) {
    static const char* const yonler[] = {"Dışından (Sol)", "İçinden (Sağ)", "Üzerinde"};
    enumCombo("Ofset Yönü", i.ofsetYonu, yonler, 3, degisti);
  }
  if (t == 2) {
    // The position in this list is the stored cycle number. The tests for 2, 3 and 5 below and the
    // peck offer in islemDuzenleyiciCiz, which writes 2, rely on it, so a new cycle belongs at the
    // end.
    static const char* const donguler[] = {"Punta (G81)",   "Delme (G81)", "Kademeli (G83)",
                                           "Kılavuz (G84)", "Rayba (G85)", "Havşa (G82)"};
    enumCombo("Döngü", i.delikDongusu, donguler, 6, degisti);
    degisti |= mmSurukle("Delik Geçiş Payı (mm)", i.delikGecisPayi, 0.05f, "%.2f");
    ipucu("Boydan boya deliklerde matkap, ucunun boyu ve bu pay kadar çıkışın altına iner");
    if (i.delikDongusu == 2) degisti |= mmSurukle("Peck Derinliği (mm)", i.peckDerinligi, 0.1f, "%.3f");
    if (i.delikDongusu == 5) degisti |= mmSurukle("Bekleme (s)", i.bekleme, 0.05f, "%.3f");
    if (i.delikDongusu == 3) degisti |= mmSurukle("Diş Adımı (mm)", i.disAdimi, 0.05f, "%.3f");
  }
  if (t >= 3 && t <= 9) {
    ImGui::SeparatorText("OpenCAMLib");
    degisti |= mmSurukle("Örnekleme (mm)", i.ornekleme, 0.02f, "%.3f");
    ipucu("Küçük değer = hassas + yavaş (kaba: 0.5, finiş: 0.1)");
    degisti |= mmSurukle("Min. Örnekleme (mm)", i.minOrnekleme, 0.005f, "%.3f");
  }
  if (t == 3) degisti |= ImGui::Checkbox("Cep-içi doldur (waterline + boşaltma)", &i.cepIciDoldur);
  if (t == 4 || t == 7) degisti |= mmSurukle("Tarama Açısı (°)", i.taramaAcisi, 1, "%.0f");
  if (t == 4 || t == 6 || t == 7 || t == 8) {
    degisti |= mmSurukle("Scallop (mm, 0=oransal)", i.scallop, 0.005f, "%.3f");
    ipucu("Kalıntı tarak yüksekliği → stepover otomatik hesaplanır");
  }
  if (t == 5 || t == 9) {
    degisti |= mmSurukle("Önceki Takım Çapı (mm)", i.oncekiTakimCapi, 0.1f, "%.2f");
    ipucu("Bu işlemden önce kullanılan büyük takımın çapı");
  }
  if (t == 7) {
    degisti |= mmSurukle("Dik Eşiği (°)", i.dikEsigi, 1, "%.0f");
    ipucu("Bu eğimin üstü → waterline (dik), altı → paralel (sığ)");
  }
  if (t == 8) degisti |= ImGui::SliderInt("Ofset Paso", &i.ofsetPaso, 1, 40, "%d");
  if (t == 6 || t == 8)
    ImGui::TextColored(kSonuk, "Sürüş kenarı: %d adet (Geometri → Seçimden Al)",
                       static_cast<int>(i.surusKenarlari.size()));
}

// A drilling has no entry or tab settings and leaves early. For the rest, entry 1 shows the ramp
// angle, entry 2 the angle and the helix diameter, and entry 0 neither; tabs are offered to type 0
// alone.
void islemBaglantiSekmesi(cam::CamIslem& i, bool& degisti) {
  if (i.tip == 2) {
    ImGui::TextColored(kSonuk, "Delik döngüsü giriş/çıkışı sabit döngü içindedir");
    return;
  }
  static const char* const girisler[] = {"Dikey Dalma", "Rampa", "Helisel"};
  enumCombo("Giriş", i.girisTipi, girisler, 3, degisti);
  if (i.girisTipi != 0) degisti |= mmSurukle("Rampa Açısı (°)", i.rampaAcisi, 0.1f, "%.1f");
  if (i.girisTipi == 2) degisti |= mmSurukle("Helis Çapı (×D)", i.helisCapi, 0.02f, "%.2f");
  if (i.tip == 0) {
    ImGui::SeparatorText("Tab / Köprü");
    degisti |= ImGui::Checkbox("Tab Etkin", &i.tabEtkin);
    if (i.tabEtkin) {
      degisti |= ImGui::SliderInt("Tab Sayısı", &i.tabSayisi, 1, 12, "%d");
      degisti |= mmSurukle("Tab Genişliği (mm)", i.tabGenisligi, 0.1f, "%.3f");
      degisti |= mmSurukle("Tab Yüksekliği (mm)", i.tabYuksekligi, 0.1f, "%.3f");
    }
  }
}

}  // namespace

// Draws one işlem's window for a frame. Edits go straight into the record, while delete and close
// are only noted inside the window and carried out after ImGui::End.
void islemDuzenleyiciCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam, cam::CamIslem& islem) {
  const uint32_t kimlik = islem.kimlik;
  char baslik[176];
  // ImGui takes the window's identity from "###" onward, so a new name or icon does not make a new
  // window. The name is cut first because the id stands last in a fixed buffer and would be lost
  // to an overlong one.
  std::snprintf(baslik, sizeof baslik, "%s %s###op_%u", cam::islemTipSimgesi(islem.tip),
                utf8Kes(islem.ad, 150).c_str(), kimlik);
  camPenceresiYeri(ImVec2(300, 560));
  // The window class has to be set before Begin, while the pin button is drawn after it, so a
  // click on the pin reaches the class in the next frame.
  bool& ustte = ustteBayragi(kimlik);
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  const bool gorunur = ImGui::Begin(baslik, &acik, ImGuiWindowFlags_None);
  bool sil = false;
  if (gorunur) {
    char pinId[32];
    std::snprintf(pinId, sizeof pinId, "op_%u", kimlik);
    ui::ustteTutDugmesi(pinId, &ustte);
    // A rename does not touch degisti: the name has no part in the path, which stays current.
    adAlani(islem.ad);
    // Wrapped: a warning can be wider than the window.
    if (!islem.mesaj.empty()) uyariSatiri(islem.mesaj);
    bool degisti = false;
    // The tabs scroll in a region of their own: the path line and the command row stay in sight
    // (and the peck cycle's offer over them when there is one).
    const bool kademeli = islem.kademeliOnerisi && !islem.hesaplaniyor;
    // One button row or two, plus the path line, whose room is kept even when there is no path.
    // The negative height below makes the child leave this much free at the bottom.
    const float altSatirlar = ImGui::GetFrameHeightWithSpacing() * (kademeli ? 2 : 1) +
                              ImGui::GetTextLineHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y + 2;
    ImGui::BeginChild("##sekmeler", ImVec2(0, -altSatirlar));
    if (ImGui::BeginTabBar("camSekmeler", ImGuiTabBarFlags_FittingPolicyShrink)) {
      if (ImGui::BeginTabItem("Geometri")) {
        islemGeometriSekmesi(sahne, cam, islem);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Takım")) {
        islemTakimSekmesi(cam, islem, degisti);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Yükseklik")) {
        islemYukseklikSekmesi(cam, islem, degisti);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Geçişler")) {
        islemGecislerSekmesi(islem, cam.takimBul(static_cast<int32_t>(islem.takimNo)), degisti);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Bağlantı")) {
        islemBaglantiSekmesi(islem, degisti);
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
    ImGui::EndChild();
    // Only ever raised here, never lowered, so an unchanged frame cannot hide an earlier edit.
    if (degisti) islem.kirli = true;
    ImGui::Separator();
    if (!islem.yol.bos())
      ImGui::TextColored(kSonuk, "Yol: %.0f mm kesme, %.1f dk", islem.yol.kesmeUzunlugu, islem.yol.sure);
    // A hole drilled deeper than three diameters in one stroke: the işlem's peck cycle.
    if (kademeli && ImGui::Button("⇊ Kademeli (G83) ile yeniden hesapla", ImVec2(-1, 0))) {
      // The cycle must be in place before the computation starts. kademeli keeps its value for the
      // rest of the frame, so the hover test below still refers to this button.
      islem.delikDongusu = 2;
      islem.kademeliOnerisi = false;
      islem.kirli = true;
      hesaplaVeBildir(cam, {cam::KayitTuru::Islem, kimlik});
    }
    if (kademeli && ImGui::IsItemHovered())
      ImGui::SetTooltip("Döngü \"Kademeli (G83)\": her delik Peck Derinliği (%.2f mm) adımlarla delinir",
                        islem.peckDerinligi);
    const float gen = ImGui::GetContentRegionAvail().x;
    ImGui::BeginDisabled(islem.hesaplaniyor);
    // Leaves 150 pixels for the two buttons beside it: a row of 300 gives this one 150, and a
    // narrow row never less than 40.
    if (ImGui::Button(islem.hesaplaniyor ? "Hesaplanıyor..." : "⚙ Hesapla",
                      ImVec2(std::max(40.0f, gen - 150), 0)))
      hesaplaVeBildir(cam, {cam::KayitTuru::Islem, kimlik});
    ImGui::EndDisabled();
    ImGui::SameLine();
    // Read once, after the compute buttons, so that the disabled state and the tooltip agree.
    const bool yolBos = islem.yol.bos();
    ImGui::BeginDisabled(yolBos);
    if (ImGui::Button("▶ Replay", ImVec2(std::max(30.0f, ImGui::GetContentRegionAvail().x - 70), 0)))
      camSimulasyonuAc(cam::KayitTuru::Islem, kimlik);
    ImGui::EndDisabled();
    // A disabled item normally reports no hover; the flag lets the tooltip say why Replay is
    // greyed out.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
      ImGui::SetTooltip("%s", yolBos ? "Önce yolu hesaplayın" : "Simülasyon penceresini aç");
    ImGui::SameLine();
    sil = ImGui::Button("🗑", ImVec2(-1, 0));
  }
  // Needed even when Begin returned false for a collapsed window.
  ImGui::End();
  // After the window is ended: the delete removes the record this function was given.
  if (sil) {
    // Goes through the command so that it can be undone. It uses the copied id, and the return
    // keeps anything from touching islem afterwards; a delete also takes precedence over a close
    // in the same frame.
    cekirdek.islemUygula(std::make_unique<cam::CamIslemSilIslem>(&cam, kimlik));
    return;
  }
  if (!acik) cam.duzenlemeKapat(kimlik);
}

}  // namespace zerka::cam_pencere
