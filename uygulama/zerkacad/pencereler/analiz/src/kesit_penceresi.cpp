// Section windows: the list of all planes and one detail window per plane, with the cap combo
// and the section export through the context's file dialog.
#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/baglam/pencere_yeri.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/pencereler/analiz_pencereleri.h"
#include "zerka/pencereler/kesit_cizimi.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

const ImVec4 GRI{0.55f, 0.60f, 0.68f, 1.0f};
const ImVec4 KEHRIBAR{0.95f, 0.80f, 0.25f, 1.0f};
const ImVec4 SECIM_DUGMESI{0.08f, 0.42f, 0.55f, 1.0f};

// A direction's index is its axis class, and the first six names follow the same order, so index 4
// is {0, -1, 0} and "-Y". The seventh name has no direction here: it stands for a normal along
// none of the axes. Reordering one array means reordering the other.
const Vec3<float> YONLER[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
const char* const EKSEN_ADLARI[7] = {"X", "Y", "Z", "-X", "-Y", "-Z", "Serbest"};

// Pin state of each detail window, kept between frames. References into a std::map stay valid when
// other entries are added, so kesitPenceresiCiz can hold one while it draws.
std::map<VarlikId, bool>& ustteTut() {
  static std::map<VarlikId, bool> m;
  return m;
}

bool& listeUstte() {
  static bool b = false;
  return b;
}

void kesitListesiCiz(analiz::AnalizSistemi& sistem) {
  if (!kesitListesiGorunur()) return;
  ui::ustteTutPencereSinifi(listeUstte());
  ImGui::SetNextWindowSize({430, 300}, ImGuiCond_FirstUseEver);
  // Begin returns false for a collapsed window, and End is still due then, hence the End before
  // the early return.
  const bool gorunur =
      ImGui::Begin("✂ Kesit Düzlemleri###kesit_liste", &kesitListesiGorunur(), ImGuiWindowFlags_None);
  ui::ustteTutDugmesi("kesit_liste", &listeUstte());
  if (!gorunur) {
    ImGui::End();
    return;
  }
  if (ImGui::Button("➕ Yeni Kesit")) {
    const VarlikId yeni = sistem.kesitEkle(VARLIK_YOK);
    if (yeni != VARLIK_YOK) kesitPenceresiAc(yeni);
  }
  ImGui::SameLine();
  kapakKombosu(sistem);
  if (sistem.kesitler().size() > 4) ImGui::TextColored(KEHRIBAR, "⚠ İlk 4 aktif düzlem GPU clip'e girer");
  // Deletion waits until the table is closed: the row still uses k and the id after its button.
  VarlikId silinecek = VARLIK_YOK;
  if (ImGui::BeginTable(
          "kesitler", 6,
          ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingStretchProp)) {
    ImGui::TableSetupColumn("Aktif", ImGuiTableColumnFlags_WidthFixed, 38);
    ImGui::TableSetupColumn("Ad", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Eksen", ImGuiTableColumnFlags_WidthFixed, 74);
    ImGui::TableSetupColumn("Ofset (mm)", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Ters", ImGuiTableColumnFlags_WidthFixed, 34);
    ImGui::TableSetupColumn("##sil", ImGuiTableColumnFlags_WidthFixed, 30);
    ImGui::TableHeadersRow();
    const std::vector<VarlikId> liste = sistem.kesitler();
    for (VarlikId id : liste) {
      analiz::KesitDuzlemi* k = sistem.kesit(id);
      if (!k) continue;
      // Each row uses the same labels, such as "##aktif", so the plane's id keeps their ImGui ids
      // apart. The skip of a missing plane comes before this push, which keeps PushID and PopID
      // paired.
      ImGui::PushID(static_cast<int>(id));
      bool degisti = false;
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      degisti |= ImGui::Checkbox("##aktif", &k->aktif);
      ImGui::TableNextColumn();
      const auto acik = kesitPencereleri().find(id);
      // The row is highlighted while its detail window is open. A click opens the window but never
      // closes it.
      if (ImGui::Selectable(k->ad().c_str(), acik != kesitPencereleri().end() && acik->second))
        kesitPenceresiAc(id);
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("Tıkla: ayrıntı penceresini aç");
      ImGui::TableNextColumn();
      int sinif = eksenSinifi(k->normal);
      ImGui::SetNextItemWidth(-1);
      // Picking "Serbest" (6) changes nothing: it has no direction of its own, and the next frame
      // derives the class from the unchanged normal again.
      if (ImGui::Combo("##eksen", &sinif, EKSEN_ADLARI, 7) && sinif < 6) {
        k->normal = eksenYonu(sinif);
        degisti = true;
      }
      ImGui::TableNextColumn();
      ImGui::SetNextItemWidth(-1);
      degisti |= ImGui::DragFloat("##ofset", &k->mesafe, 0.2f, -10000.0f, 10000.0f, "%.2f");
      ImGui::TableNextColumn();
      degisti |= ImGui::Checkbox("##ters", &k->ters);
      ImGui::TableNextColumn();
      if (ImGui::SmallButton("🗑")) silinecek = id;
      // Edits of all the row's fields are gathered, so a row causes at most one update per frame.
      if (degisti) sistem.kesitGuncelle(id);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  if (silinecek != VARLIK_YOK) {
    sistem.kesitSil(silinecek);
    kesitPencereleri().erase(silinecek);
  }
  ImGui::End();
}

}  // namespace

// Maps a plane to whether its detail window is open. The detail window sets its entry to false
// instead of erasing it, because kesitPencereleriCiz is iterating over this map at that moment and
// drops such entries on its next pass.
std::map<VarlikId, bool>& kesitPencereleri() {
  static std::map<VarlikId, bool> m;
  return m;
}

bool& kesitListesiGorunur() {
  static bool b = false;
  return b;
}

void kesitPenceresiAc(VarlikId id) { kesitPencereleri()[id] = true; }

// With the list open this is true for any id, as the list shows all planes.
bool kesitPenceresiGorunur(VarlikId id) {
  const auto it = kesitPencereleri().find(id);
  return (it != kesitPencereleri().end() && it->second) || kesitListesiGorunur();
}

void tumKesitleriGoster() { kesitListesiGorunur() = true; }

// Not to be called while kesitPencereleriCiz walks the map: clear() would invalidate its iterator.
void analizPencereleriniKapat() {
  analizPencereleri().clear();
  kesitPencereleri().clear();
  kesitListesiGorunur() = false;
}

// Compares each component within 1e-4, so {0, 1.00005, 0} is class 1, while {0.6, 0, 0.8} matches
// no row and gives 6. The length counts too: {0, 0, 3} is also 6.
int eksenSinifi(const Vec3<float>& n) {
  for (int i = 0; i < 6; ++i)
    if (std::fabs(n.x - YONLER[i].x) <= 1e-4f && std::fabs(n.y - YONLER[i].y) <= 1e-4f &&
        std::fabs(n.z - YONLER[i].z) <= 1e-4f)
      return i;
  return 6;
}

// Class 5 and everything outside the table share the fallback, -Z, which is also the table's own
// entry for 5.
Vec3<float> eksenYonu(int sinif) { return sinif >= 0 && sinif <= 4 ? YONLER[sinif] : Vec3<float>{0, 0, -1}; }

const char* eksenAdi(int sinif) { return sinif >= 0 && sinif < 7 ? EKSEN_ADLARI[sinif] : "Serbest"; }

bool kapakKombosu(analiz::AnalizSistemi& sistem) {
  const char* kipler[4] = {"Kapak yok", "Kapalı (opak)", "Yarı saydam", "Saydam"};
  // A stored mode above 3 is shown as the last entry, so the index stays within the four names.
  int kip = std::min<int>(sistem.kapakModu, 3);
  ImGui::SetNextItemWidth(150);
  const bool secildi = ImGui::Combo("Kapak", &kip, kipler, 4);
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip(
        "Kesilen iç yüzeyi DOLU göster (veri-renkli kapak).\nKalınlık analizi aktifken kapakta yerel cidar "
        "ısı haritası.");
  if (!secildi) return false;
  sistem.kapakModu = static_cast<uint8_t>(kip);
  // The cap mode is shared by all planes, so each of them is updated, not just the one whose
  // window holds the combo.
  const std::vector<VarlikId> liste = sistem.kesitler();
  for (VarlikId id : liste) sistem.kesitGuncelle(id);
  return true;
}

void kesitDisaAktarBaslat(UygulamaBaglam& b, VarlikId kesit, bool svg) {
  if (!b.kesitDosyasiSec || !b.sahne || !b.analiz) {
    if (b.mesajGoster) b.mesajGoster("Dosya seçilemiyor: kesit dışa aktarılamadı");
    return;
  }
  // The callback may run after this call has returned. It therefore keeps the plane's id and looks
  // the plane up again, since a pointer could dangle if the plane were deleted meanwhile. The
  // context itself must outlive the callback.
  UygulamaBaglam* bp = &b;
  b.kesitDosyasiSec(svg, [bp, kesit, svg](const std::string& yol) {
    if (yol.empty()) return;  // cancelled
    const analiz::KesitDuzlemi* k = bp->analiz->kesit(kesit);
    if (!k) {
      if (bp->mesajGoster) bp->mesajGoster("Kesit artık yok: dışa aktarılamadı");
      return;
    }
    bool basarili = false;
    const std::string metin = kesitDisaAktar(*bp->sahne, *k, svg, yol, basarili);
    if (bp->mesajGoster) bp->mesajGoster(metin);
  });
}

// The list is drawn first, so a plane added or deleted there already counts for the detail windows
// of the same frame.
void kesitPencereleriCiz(UygulamaBaglam& b) {
  if (!b.analiz) return;
  analiz::AnalizSistemi& sistem = *b.analiz;
  kesitListesiCiz(sistem);
  std::map<VarlikId, bool>& m = kesitPencereleri();
  // Below the analysis windows' cascade: a section opened beside an analysis leaves its title in
  // sight.
  int sira = static_cast<int>(analizPencereleri().size());
  // The iterator advances by hand because erase returns the next entry. An entry goes when its
  // window was closed or its plane no longer exists; sira grows only for windows drawn, so dropped
  // ones leave no gap in the cascade.
  for (auto it = m.begin(); it != m.end();) {
    analiz::KesitDuzlemi* k = it->second ? sistem.kesit(it->first) : nullptr;
    if (!k) {
      it = m.erase(it);
      continue;
    }
    yandaAcil(b.gorunumSerbestAlani, ImVec2(300, 380), sira++);
    kesitPenceresiCiz(b, *k);
    ++it;
  }
}

std::string kesitReferansi(Sahne& sahne, const analiz::KesitDuzlemi& k) {
  // Once the reference body is gone from the scene, the text falls back to the plane's stored
  // centre, for example "(5.00, 2.00, 3.00)".
  if (const Dugum* d = k.referansGovde != VARLIK_YOK ? sahne.dugum(k.referansGovde) : nullptr)
    return "Referans: " + d->ad + (k.yuzeyReferansi ? " yüzeyinde seçilen nokta" : " merkezi");
  char metin[96];
  std::snprintf(metin, sizeof(metin), "Referans: sabit nokta (%.2f, %.2f, %.2f)", k.merkez.x, k.merkez.y,
                k.merkez.z);
  return metin;
}

// Needs b.analiz and b.sahne to be set. The plane may be deleted by the last button, so k must not
// be used after that, here or in the caller.
void kesitPenceresiCiz(UygulamaBaglam& b, analiz::KesitDuzlemi& k) {
  analiz::AnalizSistemi& sistem = *b.analiz;
  const VarlikId id = k.varlik();
  bool& ustte = ustteTut()[id];
  char baslik[160];
  // ImGui takes the window's identity from the part after "###", so renaming the plane changes the
  // title but keeps the window's place and size.
  std::snprintf(baslik, sizeof(baslik), "✂ %s###kesit_%u", k.ad().c_str(), static_cast<unsigned>(id));
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  const bool gorunur = ImGui::Begin(baslik, &acik, ImGuiWindowFlags_None);
  char pinId[32];
  std::snprintf(pinId, sizeof(pinId), "kesit_%u", static_cast<unsigned>(id));
  ui::ustteTutDugmesi(pinId, &ustte);
  // Handled before the early return, so a window closed while its contents are hidden is dropped
  // as well.
  if (!acik) kesitPencereleri()[id] = false;
  if (!gorunur) {
    ImGui::End();
    return;
  }
  bool degisti = false;
  ImGui::TextColored(GRI, "Düzlem Normali");
  for (int i = 0; i < 6; ++i) {
    if (i) ImGui::SameLine();
    if (ImGui::Button(EKSEN_ADLARI[i])) {
      k.normal = YONLER[i];
      degisti = true;
    }
  }
  // Read once before the button: a click may change the selection state, and the push and pop of
  // the colour must still match.
  const bool secimde = sistem.secimAktif() && sistem.secimTuru() == 3;
  if (secimde) ImGui::PushStyleColor(ImGuiCol_Button, SECIM_DUGMESI);
  if (ImGui::Button("🎯 Yüzeyden", {-1, 0})) sistem.kesitNormalSecimi(id, {});
  if (secimde) ImGui::PopStyleColor();
  ImGui::Text("N: %.2f %.2f %.2f", k.normal.x, k.normal.y, k.normal.z);
  degisti |= ImGui::DragFloat("Mesafe", &k.mesafe, 0.2f, -10000.0f, 10000.0f, "%.2f mm");
  // Only text is built between the drag field and the hover test, so the test still refers to
  // "Mesafe". An ImGui item placed in between would take over the tooltip.
  const std::string referans = kesitReferansi(*b.sahne, k);
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Düzlemin referanstan normal boyunca uzaklığı\n%s", referans.c_str());
  // The text goes through "%s" because it contains the body's name, where a percent sign would
  // otherwise be read as a format.
  ImGui::TextColored(GRI, "%s", referans.c_str());
  degisti |= ImGui::Checkbox("Kesit Aktif (clip)", &k.aktif);
  ImGui::SameLine();
  degisti |= ImGui::Checkbox("Ters", &k.ters);
  degisti |= ImGui::Checkbox("Profil Göster", &k.profilGoster);
  // This combo updates the planes itself, so its result does not feed degisti.
  kapakKombosu(sistem);
  if (degisti) sistem.kesitGuncelle(id);

  ImGui::Separator();
  ImGui::TextColored(GRI, "Dışa Aktar (kesit konturu)");
  // Leaves 90 pixels of the row for the SVG button, which fills what remains.
  if (ImGui::Button("DXF ↓", {ImGui::GetContentRegionAvail().x - 90, 0})) kesitDisaAktarBaslat(b, id, false);
  ImGui::SameLine();
  if (ImGui::Button("SVG ↓", {-1, 0})) kesitDisaAktarBaslat(b, id, true);
  ImGui::Separator();
  if (ImGui::Button("🗑 Sil", {-1, 0})) {
    // The flag is cleared, not erased, to keep the caller's iterator valid. After kesitSil only
    // End follows.
    kesitPencereleri()[id] = false;
    sistem.kesitSil(id);
  }
  ImGui::End();
}

// Analyses are tried before sections, and an analysis also becomes the active one. False means the
// id is neither, and nothing was opened.
bool analizVeyaKesitPenceresiAc(UygulamaBaglam&, analiz::AnalizSistemi& sistem, VarlikId id) {
  if (sistem.analiz(id)) {
    sistem.aktifAnaliz = id;
    analizPenceresiAc(id);
    return true;
  }
  if (sistem.kesit(id)) {
    kesitPenceresiAc(id);
    return true;
  }
  return false;
}

void ZerkaKesitPanel::ciz(UygulamaBaglam& b) { kesitPencereleriCiz(b); }

}  // namespace zerka
