// The parameter tabs of an operation window: milling strategy or drilling cycle, tool, feeds and
// speeds with the automatic calculation, and the approach, retract and link macros.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "cam_ic.h"
#include "zerka/cam/girdi_denetimi.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/makro_onizleme.h"

namespace zerka::cam_pencere {

namespace {

// Draws the milling fields and edits op.strateji in place. d is only ever raised here, so changes
// the caller already noted are kept. A field that depends on a mode is hidden while that mode is
// off, but its value stays in the operation and is back when the mode returns. The number after
// each list is its length, and the tests below compare the stored value with a position in the
// list, so reordering a list changes what saved values mean.
void frezeStratejisi(cam::CamOperasyon& op, const cam::Takim* takim, bool& d) {
  cam::StratejiParametreleri& s = op.strateji;
  ImGui::SeparatorText("Modlar");
  static const char* const stiller[] = {"Helisel", "Zigzag", "Tek Yön"};
  static const char* const yonler[] = {"Eş (Climb)", "Zıt (Conv)"};
  static const char* const koseler[] = {"Dairesel", "Keskin", "Optimize", "Zorunlu"};
  static const char* const radyal[] = {"Çap %", "Maks", "Yollar"};
  static const char* const eksenel[] = {"Maks Derinlik", "Seviye"};
  static const char* const finis[] = {"Yok", "Tabanda"};
  enumCombo("Yol Stili", s.yolStili, stiller, 3, d);
  enumCombo("Frez Yönü", s.frezYonu, yonler, 2, d);
  enumCombo("Köşe Tipi", s.koseTipi, koseler, 4, d);
  enumCombo("Radyal Mod", s.radyalMod, radyal, 3, d);
  enumCombo("Eksenel Mod", s.eksenelMod, eksenel, 2, d);
  enumCombo("Finiş Mod", s.finisMod, finis, 2, d);

  ImGui::SeparatorText("Genel");
  // The radius matters to the first and last corner types, Dairesel (0) and Zorunlu (3); under
  // Keskin and Optimize it is hidden and keeps its value.
  if (s.koseTipi == 0 || s.koseTipi == 3) d |= mmSurukle("Köşe Yarıçap (mm)", s.koseYaricapi, 0.05f, "%.2f");
  d |= mmSurukle("Makine Toleransı (mm)", s.makineToleransi, 0.005f, "%.3f");

  if (op.tip == 2 || op.tip == 3) {
    ImGui::SeparatorText("Kontur / Kompanzasyon");
    static const char* const taraflar[] = {"İçeride", "Dışarıda", "Üzerinde"};
    static const char* const komp[] = {"Yok", "G41 (Sol)", "G42 (Sağ)"};
    enumCombo("Takım Tarafı", s.takimTarafi, taraflar, 3, d);
    d |= ImGui::Checkbox("Cutter Comp (G41/G42)", &s.kompanzasyonEtkin);
    // Unticking the box hides the side but leaves s.kompanzasyon as it was, so code that reads the
    // side has to look at kompanzasyonEtkin as well.
    if (s.kompanzasyonEtkin) enumCombo("Kompanzasyon", s.kompanzasyon, komp, 3, d);
    ImGui::SeparatorText("Tab / Köprü");
    d |= ImGui::Checkbox("Tab Etkin", &s.tabEtkin);
    if (s.tabEtkin) {
      d |= ImGui::SliderInt("Tab Adet", &s.tabAdet, 1, 12, "%d");
      d |= mmSurukle("Tab Genişliği (mm)", s.tabGenisligi, 0.1f, "%.2f");
      d |= mmSurukle("Tab Yüksekliği (mm)", s.tabYuksekligi, 0.1f, "%.2f");
    }
  }
  if (op.tip == 5) {
    ImGui::SeparatorText("Dairesel Frezeleme");
    d |= ImGui::SliderInt("Radyal Pas", &s.radyalPas, 1, 20, "%d");
    d |= mmSurukle("Pas Mesafe (mm)", s.pasMesafe, 0.1f, "%.2f");
  }
  ImGui::SeparatorText("Radyal · Eksenel");
  if (s.radyalMod != 0) {
    d |= mmSurukle("Yanal Hatve (mm)", s.yanalHatveMm, 0.1f, "%.2f");
  } else {
    // The slider works on a float, so the stored percentage is copied out and written back only
    // when the user moves it. A stored 37.4 shows as 37% and stays 37.4 until then; writing back
    // each frame would round it for nothing.
    float y = static_cast<float>(s.yanalCapYuzde);
    if (ImGui::SliderFloat("Yanal · Çap %", &y, 5, 90, "%.0f%%")) {
      s.yanalCapYuzde = y;
      d = true;
    }
  }
  // The axial mode picks one of two fields: a number of levels (mode 1), or a cutting depth. The
  // depth goes through cam::kademeHatasi together with the tool, so its limit can depend on which
  // tool the operation has.
  if (s.eksenelMod == 1)
    d |= ImGui::SliderInt("Seviye Sayısı", &s.seviyeSayisi, 1, 50, "%d");
  else
    d |= denetliSurukle("Kesim Derinliği (mm)", s.kesimDerinligi, 0.1f, "%.2f",
                        [takim](double v) { return cam::kademeHatasi(v, takim); });
  ImGui::SeparatorText("Finiş");
  d |= mmSurukle("Yan Pay (mm)", s.yanPay, 0.02f, "%.2f");
  if (s.finisMod == 1) d |= mmSurukle("Taban Payı (mm)", s.tabanPayi, 0.02f, "%.2f");
  if (op.tip == 1) d |= ImGui::Checkbox("Tam Finiş", &s.tamFinis);
  d |= ImGui::Checkbox("Scallop Önle", &s.scallopOnle);
  if (op.tip == 0) {
    ImGui::SeparatorText("Facing");
    d |= mmSurukle("Raster Açısı (°)", s.rasterAcisi, 1, "%.0f");
  }
  ImGui::SeparatorText("Trochoidal");
  d |= ImGui::Checkbox("Trochoidal Aktif", &s.trokoidalEtkin);
  if (s.trokoidalEtkin) {
    d |= mmSurukle("Adım (mm)", s.trokoidalAdim, 0.1f, "%.2f");
    d |= mmSurukle("Genişlik (mm)", s.trokoidalGenislik, 0.1f, "%.2f");
  }
}

// Draws the fields of the point-based operations, again straight into op.strateji. The peck fields
// stay visible whichever cycle is chosen; of the common fields only the dwell value depends on
// another choice.
void delmeDongusu(cam::CamOperasyon& op, bool& d) {
  cam::StratejiParametreleri& s = op.strateji;
  ImGui::SeparatorText("Döngü");
  static const char* const donguler[] = {"Standart", "Gagalı", "Talaş Kır", "Beklemeli"};
  static const char* const dwell[] = {"Kapalı", "Devir", "Süre"};
  static const char* const sira[] = {"Seçim", "En Yakın"};
  enumCombo("Döngü", s.dongu, donguler, 4, d);
  enumCombo("Dwell Modu", s.dwellModu, dwell, 3, d);
  enumCombo("Nokta Sırası", s.noktaSirasi, sira, 2, d);
  ImGui::SeparatorText("Peck / Dwell");
  d |= mmSurukle("Peck Derinlik (mm)", s.peckDerinlik, 0.1f, "%.2f");
  d |= mmSurukle("Geri Çekme (mm)", s.geriCekme, 0.05f, "%.2f");
  // One number serves both dwell modes: a 2 entered under Devir is still 2 after switching to
  // Süre, where it is a time.
  if (s.dwellModu != 0) d |= mmSurukle("Dwell Değer", s.dwellDeger, 0.05f, "%.2f");
  d |= mmSurukle("Peck Azaltma (mm)", s.peckAzaltma, 0.05f, "%.2f");
  d |= mmSurukle("Min. Peck (mm)", s.minPeck, 0.05f, "%.2f");
  d |= mmSurukle("Delik Geçiş Payı (mm)", s.delikGecisPayi, 0.05f, "%.2f");
  // IsItemHovered asks about the item drawn last, so this test has to follow its field directly; a
  // widget put between them would take over the tooltip.
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Boydan boya deliklerde matkap, ucunun boyu ve bu pay kadar çıkışın altına iner");
  if (op.tip == 6) {
    d |= mmSurukle("Punta Pahı (mm)", s.puntaPahi, 0.05f, "%.2f");
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "Punta, ucu delik çapı artı iki pah genişliğine ulaşana dek iner (en çok ucunun boyu)");
  }
}

// `kayit`: the operation, whose set-up's frame a step's target height is given in.
void ozelAdimlarCiz(const cam::CamSistemi& cam, cam::ProgramKaydi kayit, cam::HareketMakrosu& m, bool& d) {
  // The position in this list is the step type, and the switch below picks the fields by the same
  // number. A new type needs a name here, a higher count in enumCombo and a case.
  static const char* const tipler[] = {"Eksenel", "Teget", "Rampa", "Helis", "Düzleme"};
  // The row buttons only note an index, and the list is changed after the loop. Erasing or
  // swapping inside it would pull the element from under the reference a and shift the rows still
  // to be drawn.
  int silinecek = -1, yukari = -1, asagi = -1;
  for (size_t i = 0; i < m.adimlar.size(); ++i) {
    cam::MakroAdimi& a = m.adimlar[i];
    // Each row repeats the same labels, so the index is pushed as an id; without it the fields of
    // all rows would share one identity in ImGui.
    ImGui::PushID(static_cast<int>(i));
    ImGui::SetNextItemWidth(120);
    enumCombo("##adimTip", a.tip, tipler, 5, d);
    ImGui::SameLine();
    if (ImGui::SmallButton("↑")) yukari = static_cast<int>(i);
    ImGui::SameLine();
    if (ImGui::SmallButton("↓")) asagi = static_cast<int>(i);
    ImGui::SameLine();
    if (ImGui::SmallButton("✕")) silinecek = static_cast<int>(i);
    switch (a.tip) {
      case 0:
      case 1:
        d |= mmSurukle("Mesafe (mm)", a.mesafe, 0.1f, "%.2f");
        break;
      case 2:
        d |= mmSurukle("Açı (°)", a.aci, 0.5f, "%.1f");
        d |= mmSurukle("Mesafe (mm)", a.mesafe, 0.1f, "%.2f");
        break;
      case 3:
        d |= mmSurukle("Açı (°)", a.aci, 0.5f, "%.1f");
        d |= mmSurukle("Yarıçap (mm)", a.yaricap, 0.1f, "%.2f");
        break;
      case 4:
        // A levelling step has a target height instead of a distance, so it is drawn with the
        // operation's record to be shown in the frame of its set-up.
        d |= yukseklikAlani(cam, kayit, "Hedef Z (mm)", a.hedefZ, 0.1f, "%.3f");
        break;
      default:
        break;
    }
    ImGui::Separator();
    ImGui::PopID();
  }
  if (ImGui::Button("＋ Adım", ImVec2(-1, 0))) {
    m.adimlar.push_back(cam::MakroAdimi{0, 5, 5, 3, 0, 0});
    d = true;
  }
  // Counted after the add button, so a step appended in this frame is already included in the
  // limit for moving down.
  const int n = static_cast<int>(m.adimlar.size());
  // At most one change is made per frame, deleting first. The bounds drop moves off either end:
  // with three steps, ↓ on index 1 passes 1 < 2 and swaps it with index 2, while ↓ on index 2 does
  // nothing. ↑ on index 0 fails the test > 0 in the same way as the -1 that means no press.
  if (silinecek >= 0) {
    m.adimlar.erase(m.adimlar.begin() + silinecek);
    d = true;
  } else if (yukari > 0) {
    std::swap(m.adimlar[static_cast<size_t>(yukari)], m.adimlar[static_cast<size_t>(yukari - 1)]);
    d = true;
  } else if (asagi >= 0 && asagi < n - 1) {
    std::swap(m.adimlar[static_cast<size_t>(asagi)], m.adimlar[static_cast<size_t>(asagi + 1)]);
    d = true;
  }
}

// Draws the editor of one macro, with fields chosen by its type: 4 and 5 have just a jump height,
// 6 has two heights, and 0 to 3 have a preview followed by either a ready-made motion or the
// user's own steps. The type numbers are the positions in the list of new macros in makroSekmesi.
void makroDuzenle(const cam::CamSistemi& cam, cam::ProgramKaydi kayit, cam::HareketMakrosu& m, bool& d) {
  d |= ImGui::Checkbox("Aktif", &m.aktif);
  if (m.tip == 4 || m.tip == 5) {
    d |= mmSurukle("Sıçrama (mm)", m.sicrama, 0.1f, "%.2f");
    return;
  }
  if (m.tip == 6) {
    // Both are distances above the operation's top Z, so they follow the part wherever it stands.
    d |= mmSurukle("Güvenlik (üstten, mm)", m.guvenliZ, 0.1f, "%.3f");
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "Üst Z'nin bu kadar üstünde hızlı geçiş; yazılmadıkça parça operasyonunun güvenlik düzlemi "
          "geçerli");
    d |= mmSurukle("Yaklaşma (üstten, mm)", m.yaklasmaZ, 0.1f, "%.3f");
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("Üst Z'nin bu kadar üstüne hızlı iner, oradan keserek girer");
    return;
  }
  // Types 4 to 6 have returned by now, so this stops a number beyond the known ones; such a macro
  // shows nothing but its Aktif box.
  if (m.tip > 3) return;
  // The second argument is true for the two retracting types, 1 and 3, and false for the
  // approaching ones, 0 and 2.
  makroOnizlemeCiz(m, m.tip == 1 || m.tip == 3, ImVec2(ImGui::GetContentRegionAvail().x, 130), d);
  ImGui::Spacing();
  static const char* const modlar[] = {"Hazır", "Custom (Build by user)"};
  enumCombo("Mod", m.ozel, modlar, 2, d);
  // The step list takes the place of the motion fields. Both sets stay stored in the macro, so
  // switching the mode back and forth loses neither.
  if (m.ozel == 1) {
    ozelAdimlarCiz(cam, kayit, m, d);
    return;
  }
  static const char* const hareketler[] = {"Dikine", "Rampa", "Helis", "Yay", "Teğet Çizgi", "Ön Delik"};
  enumCombo("Hareket", m.hareket, hareketler, 6, d);
  d |= mmSurukle("Açı (°)", m.aci, 0.5f, "%.1f");
  d |= mmSurukle("Yarıçap (mm)", m.yaricap, 0.1f, "%.2f");
  d |= mmSurukle("Mesafe (mm)", m.mesafe, 0.1f, "%.2f");
}

}  // namespace

// Keeps the tab state of each operation between frames. The first request for an id creates a
// default entry, and the returned reference stays valid when others are added, because
// unordered_map does not move its elements.
MakroSekmeDurumu& makroSekmeDurumu(uint32_t opKimlik) {
  static std::unordered_map<uint32_t, MakroSekmeDurumu> harita;
  return harita[opKimlik];
}

// Routes the tab by operation type. The tool goes to the milling branch only, where the cutting
// depth is checked against it.
void stratejiSekmesi(cam::CamOperasyon& op, const cam::Takim* takim, bool& degisti) {
  if (cam::noktaTipiMi(op.tip))
    delmeDongusu(op, degisti);
  else
    frezeStratejisi(op, takim, degisti);
}

void takimSekmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti) {
  // op.takimId holds the tool's number, not a position in the library. The lookup can come back
  // null, and every use below allows for that.
  const cam::Takim* takim = cam.takimBul(static_cast<int32_t>(op.takimId));
  char onizleme[160] = "—";
  if (takim)
    std::snprintf(onizleme, sizeof onizleme, "T%d  %s (Ø%.2f)", takim->numara, takim->ad.c_str(), takim->cap);
  if (ImGui::BeginCombo("Takım", onizleme)) {
    for (const cam::Takim& t : cam.takimlar()) {
      char satir[160];
      std::snprintf(satir, sizeof satir, "T%d  %s (Ø%.2f)", t.numara, t.ad.c_str(), t.cap);
      ImGui::PushID(t.numara);
      if (ImGui::Selectable(satir, takim && takim->numara == t.numara)) {
        op.takimId = static_cast<uint32_t>(t.numara);
        degisti = true;
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  // Looked up again because the list above may just have changed op.takimId; the summary and the
  // edit button then act on the new tool in the same frame.
  takim = cam.takimBul(static_cast<int32_t>(op.takimId));
  if (takim) {
    ImGui::SeparatorText("Özet");
    ImGui::Text("Tip:  %s", cam::takimTipAdi(takim->tip));
    ImGui::Text("Çap:  Ø%.2f mm", takim->cap);
    ImGui::Text("Ağız: %d", takim->agiz);
    ImGui::Text("T-No: %d", takim->numara);
  } else {
    ImGui::TextColored(kSonuk, "Takım seçilmedi");
  }
  ImGui::Spacing();
  ImGui::BeginDisabled(!takim);
  // The disabled block already stops the click; the second test keeps takim->numara from being
  // read through a null pointer whatever the button returns.
  if (ImGui::Button("✏ Takımı Düzenle (Grafiksel)", ImVec2(-1, 0)) && takim) takimPenceresiAc(takim->numara);
  ImGui::EndDisabled();
  // ImGui reports a disabled item as not hovered unless this flag is given, and the hint to pick a
  // tool first is needed exactly then.
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip("%s", takim ? "Takım penceresini açar (grafiksel tanım)" : "Önce bir takım seçin");
  if (ImGui::Button("＋ Yeni Takım Ekle", ImVec2(-1, 0))) {
    // A tool of the operation's kind: a drill for drilling, a spot drill for spotting.
    op.takimId = static_cast<uint32_t>(yeniTakimEkle(cam, cam::opTakimTipi(op.tip)));
    degisti = true;
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Kütüphaneye yeni takım ekler, bu operasyona atar ve penceresini açar");
}

// Draws material, automatic calculation and feeds. The material index belongs to the whole
// CamSistemi, so choosing one here changes it for every operation's window. The choice alone
// leaves the feeds untouched and does not raise degisti; the button applies it.
void hizSekmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti) {
  const auto& malzemeler = cam::malzemeKatalogu();
  const int son = static_cast<int>(malzemeler.size()) - 1;
  // Brings an index outside the catalogue back into range before it is used. This needs at least
  // one material: with an empty catalogue son would be -1 and the clamp's limits would be
  // reversed.
  cam.malzemeIndeksi = std::clamp(cam.malzemeIndeksi, 0, son);
  if (ImGui::BeginCombo("Malzeme", malzemeler[static_cast<size_t>(cam.malzemeIndeksi)].ad)) {
    for (int k = 0; k <= son; ++k)
      if (ImGui::Selectable(malzemeler[static_cast<size_t>(k)].ad, k == cam.malzemeIndeksi))
        cam.malzemeIndeksi = k;
    ImGui::EndCombo();
  }
  const cam::Takim* takim = cam.takimBul(static_cast<int32_t>(op.takimId));
  cam::IlerlemeHizlari& h = op.ilerlemeler;
  if (ImGui::Button("⚡ Otomatik Hesapla (Vc/fz)", ImVec2(-1, 0)) && takim) {
    const cam::IsMalzemesi& mz = malzemeler[static_cast<size_t>(cam.malzemeIndeksi)];
    const cam::KesmeVerisi v = cam::kesmeVerisiHesapla(mz, takim->cap, takim->agiz);
    h.kesmeHizi = mz.vc;
    h.disBasinaIlerleme = mz.fz;
    h.devir = v.devir;
    h.ilerleme = v.ilerleme;
    // Plunging gets three tenths of the cutting feed: a computed 900 mm/min gives 270. The
    // approach, retract and finishing feeds are not touched by the calculation.
    h.dalmaIlerlemesi = 0.3 * v.ilerleme;
    degisti = true;
  }
  if (!takim) ImGui::TextColored(kSonuk, "Hesap için önce takım seçin");
  ImGui::SeparatorText("Kesim");
  // Editing Vc or fz by hand does not recompute the speed and feed below. The button does not read
  // these two fields either; it overwrites them with the material's values.
  degisti |= mmSurukle("Kesme Hızı Vc (m/dk)", h.kesmeHizi, 1, "%.0f");
  degisti |= mmSurukle("Diş Başına fz (mm)", h.disBasinaIlerleme, 0.005f, "%.3f");
  ImGui::SeparatorText("Hesaplanan");
  degisti |= ilerlemeAlanlari(h.devir, h.ilerleme, h.dalmaIlerlemesi);
  degisti |= mmSurukle("Yaklaşma (mm/dk)", h.yaklasmaIlerlemesi, 5, "%.0f");
  degisti |= mmSurukle("Geri Çekme (mm/dk)", h.geriCekmeIlerlemesi, 10, "%.0f");
  degisti |= mmSurukle("Finiş (mm/dk)", h.finisIlerlemesi, 10, "%.0f");
}

// Lists the operation's macros, edits the selected one and adds new ones. The order counts: the
// selection is brought into range first, and the deletion comes after the last use of the selected
// macro.
void makroSekmesi(const cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti) {
  // The selection belongs to this operation's window: a delete never reaches another's macro.
  MakroSekmeDurumu& dur = makroSekmeDurumu(op.kimlik);
  // Deleting the last of three macros leaves 2 selected with a size of 2, so the next frame falls
  // back to 0. An empty list also gives 0, and the branch below then avoids indexing.
  if (dur.seciliMakro >= static_cast<int>(op.makrolar.size())) dur.seciliMakro = 0;
  ImGui::TextColored(kSonuk, "Giriş/çıkış/bağlantı makroları");
  for (size_t i = 0; i < op.makrolar.size(); ++i) {
    const cam::HareketMakrosu& m = op.makrolar[i];
    char etiket[64];
    std::snprintf(etiket, sizeof etiket, "%s%s", cam::hareketTipAdi(m.tip), m.aktif ? "" : " (pasif)");
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(etiket, dur.seciliMakro == static_cast<int>(i)))
      dur.seciliMakro = static_cast<int>(i);
    ImGui::PopID();
  }
  ImGui::Separator();
  if (op.makrolar.empty()) {
    ImGui::TextColored(kSonuk, "Makro yok");
  } else {
    // The editor's widgets carry the selected index in their id, so switching to another macro
    // does not hand it the edit state of the previous one.
    ImGui::PushID(dur.seciliMakro);
    cam::HareketMakrosu& m = op.makrolar[static_cast<size_t>(dur.seciliMakro)];
    // makroDuzenle reports every edit through one flag, so the old height is kept to tell whether
    // it was the clearance that changed.
    const double onceki = m.guvenliZ;
    makroDuzenle(cam, {cam::KayitTuru::Operasyon, op.kimlik}, m, degisti);
    // A clearance set here is the operation's own; until then it retracts to the set-up's plane.
    if (m.tip == 6 && m.guvenliZ != onceki) op.guvenliZKendi = true;
    // The clearance macro's height is over the top: the height it makes, or the set-up's plane that
    // wins until it is set, as the program writes it.
    if (m.tip == 6 || m.tip == 0)
      kullanilanGuvenliZSatiri(cam, {cam::KayitTuru::Operasyon, op.kimlik}, "operasyonun güvenlik makrosu");
    ImGui::PopID();
    ImGui::Spacing();
    if (ImGui::SmallButton("✕ Seçili Makroyu Sil")) {
      op.makrolar.erase(op.makrolar.begin() + dur.seciliMakro);
      degisti = true;
    }
  }
  ImGui::SeparatorText("Yeni Makro");
  static const char* const turler[] = {"Approach",    "Retract",       "LinkApproach", "LinkRetract",
                                       "ReturnLevel", "ReturnBetween", "Clearance"};
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 90);
  ImGui::Combo("##yeniTip", &dur.yeniTur, turler, 7);
  ImGui::SameLine();
  if (ImGui::Button("＋ Makro Ekle", ImVec2(-1, 0))) {
    cam::HareketMakrosu m;
    // The combo's int is limited to the seven types before it is narrowed; a -1 would otherwise
    // become 255 in the uint8_t.
    m.tip = static_cast<uint8_t>(std::clamp(dur.yeniTur, 0, 6));
    op.makrolar.push_back(m);
    dur.seciliMakro = static_cast<int>(op.makrolar.size()) - 1;
    degisti = true;
  }
}

}  // namespace zerka::cam_pencere
