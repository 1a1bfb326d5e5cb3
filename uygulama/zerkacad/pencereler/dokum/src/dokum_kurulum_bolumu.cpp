/*
 * Draws the editable set-up of one casting simulation and writes each edit straight into its
 * `kurulum` record. An edit marks the solidification result, the filling result or both as stale,
 * by what it affects, and most edits that change a marker's look ask for one rebuild of the scene
 * views at the end of the frame. Positions picked in the 3D view arrive later through a callback,
 * which finds the simulation again by id, moves the hit into the body's frame, and undoes the edit
 * if it brings a new contact error. The moduli are refreshed before the rows are drawn, because
 * the automatic inlet mass and the feeder checks read them. Refusals are kept in the window state,
 * so they stay visible in later frames.
 */
#include "zerka/pencereler/dokum/dokum_kurulum_bolumu.h"

#include <fmt/format.h>
#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "dokum_paleti.h"
#include "zerka/belge/dugum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka {

using namespace dokum_pencere;

using dokum::DokumSimulasyonu;

namespace {

constexpr ImVec4 SOGUTUCU{0.45f, 0.62f, 1.0f, 1.0f};
constexpr ImVec4 BESLEYICI{1.0f, 0.62f, 0.25f, 1.0f};
constexpr ImVec4 SECIM_DUGMESI{0.08f, 0.42f, 0.55f, 1.0f};

// A pouring direction the combo offers: the label drawn and the unit vector written to the set-up.
struct Yon {
  const char* etiket;
  Vec3<float> yon;
};
// The order here is the order in the combo. The vectors have length 1, as do those a pick yields
// through `birimTers`, so a picked axis-parallel face is recognised and gets its label.
constexpr Yon YONLER[6] = {
    {"−Z (aşağı, standart)", {0, 0, -1}},
    {"+Z (yukarı)", {0, 0, 1}},
    {"−X", {-1, 0, 0}},
    {"+X", {1, 0, 0}},
    {"−Y", {0, -1, 0}},
    {"+Y", {0, 1, 0}},
};

// Only the heat transfer coefficient is stored with a chill. The material is found again from that
// number, so no two entries may lie within 1 W/m²K of each other.
struct SogutucuMalzemesi {
  const char* etiket;
  double htc;
};
// Each label repeats its coefficient as text, so a changed value needs its label changed too.
constexpr SogutucuMalzemesi SOGUTUCU_MALZEMELERI[4] = {{"Bakır (5000)", 5000.0},
                                                       {"Çelik (3000)", 3000.0},
                                                       {"Grafit (4000)", 4000.0},
                                                       {"Dökme demir (1500)", 1500.0}};

// Indexed by `yollukTipi`. The combo's count of 3 and the clamp to 2 in the runner rows must
// follow the length of this table.
constexpr const char* YOLLUK_TIPLERI[3] = {"Üstten", "Alttan", "Yandan"};

// Compares each axis on its own with a strict bound: (0, 0.0005, -1) still equals −Z, while (0,
// 0.002, -1) does not.
bool yonEsit(const Vec3<float>& a, const Vec3<float>& b) {
  return std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) < 0.001f && std::fabs(a.z - b.z) < 0.001f;
}

// Where a new inlet or feeder starts: on the part's top face, over its material, seated on the
// exact face (the lattice's top cell stands up to a cell off it). A simulation not run yet gets its
// lattice from the cast body first; the origin only without a body.
Vec3<float> baslangicNoktasi(Sahne& sahne, DokumSimulasyonu& s) {
  // `govde` stays null unless the node exists, carries a body and that body is valid. Each later
  // step that needs the exact shape depends on this one check.
  const Dugum* d = DokumSistemi::dokumGovdesi(sahne, s.hedefGovde);
  const geometri::BrepGovde* govde = d && d->govde && d->govde->gecerli() ? d->govde.get() : nullptr;
  // Changes the simulation: the lattice is built here on first need and kept, so later calls skip
  // the work.
  if (!s.kafes.gecerli() && govde) s.kafesHazirla(*govde);
  const Vec3<float> p = dokum::ustYuzeyNoktasi(s.kafes, s.kurulum.yercekimiYonu);
  return govde && s.kafes.gecerli() ? dokum::yuzeyeOturt(*govde, p, s.kurulum.yercekimiYonu) : p;
}

// Removes an element's marker from the scene. The node is looked up first because an element may
// have no marker, or its node may be gone already.
void dugumKaldir(Sahne& sahne, uint32_t dugum) {
  if (dugum != VARLIK_YOK && sahne.dugum(dugum)) sahne.sil(dugum);
}

// Turns an outward face normal into a unit direction pointing into the body: (0, 0, 2) becomes (0,
// 0, -1). The length must not be zero, so callers test the squared length against 1e-8 first.
Vec3<float> birimTers(const Vec3<float>& n) {
  const float u = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return {-n.x / u, -n.y / u, -n.z / u};
}

}  // namespace

// The first table entry that matches wins. A direction picked on a slanted face matches none and
// shows as "özel".
const char* dokumYonuEtiketi(const Vec3<float>& yon) {
  for (const Yon& y : YONLER)
    if (yonEsit(y.yon, yon)) return y.etiket;
  return "özel";
}

// The bound is strict: 4999.5 still reads as "Bakır (5000)", but 4999 is exactly 1 away and reads
// as "özel".
const char* sogutucuMalzemeEtiketi(double htc) {
  for (const SogutucuMalzemesi& m : SOGUTUCU_MALZEMELERI)
    if (std::fabs(m.htc - htc) < 1.0) return m.etiket;
  return "özel";
}

// `verim` and `cekme` are fractions, and only the shrinkage is printed as a percentage. For a
// casting of 100000 mm³, a feeder of 20000 mm³, `verim` 0.14 and `cekme` 0.05, the text sets 2800
// mm³ on offer against 0.05 × 120000 = 6000 mm³ needed.
std::string beslemeHacmiMetni(double dokumHacmi, double besleyiciHacmi, double verim, double cekme) {
  if (dokum::beslemeHacmiYeterli(dokumHacmi, besleyiciHacmi, verim, cekme)) return {};
  return fmt::format(
      "⚠ Besleme hacmi yetersiz: besleyici {:.0f} mm³ × verim {:.2f} = {:.0f} mm³, çekme %{:.1f} × ({:.0f} + "
      "{:.0f}) "
      "mm³ = {:.0f} mm³ ister — büyüt",
      besleyiciHacmi, verim, besleyiciHacmi * verim, 100.0 * cekme, dokumHacmi, besleyiciHacmi,
      cekme * (dokumHacmi + besleyiciHacmi));
}

bool kurulumSecimiIsle(DokumSistemi& sistem, Sahne& sahne, uint32_t sim, Vec3<double> konum,
                       Vec3<double> normal, bool normalVar, const KurulumUygula& uygula, bool devam) {
  // The pick can outlive the simulation, so it is looked up by id on every hit. Returning false
  // ends a pick whose simulation is gone.
  DokumSimulasyonu* s = sistem.simulasyon(sim);
  if (!s) return false;
  DonusumBilesen d;
  if (const Dugum* g = DokumSistemi::dokumGovdesi(sahne, s->hedefGovde)) d = g->donusum;
  // The set-up is stored in the body's own frame, so that it stays in place on the body when the
  // body is moved. The point takes the full inverse transform; the normal is a direction and takes
  // only the inverse rotation, or the body's offset would bend it.
  const Vec3<double> p = d.ters().noktaDonustur(konum);
  const Vec3<double> n = d.donus.eslenik().dondur(normal);
  // An inlet or feeder set where it does not touch the casting (on another body, in the air) is
  // refused with the reason, and the set-up stays as it was.
  const dokum::DokumKurulum once = s->kurulum;
  // Taken before the edit, to tell an error the pick causes from one that was there already.
  // Without it, a set-up with one misplaced element would refuse every other pick as well.
  const std::string onceki = sistem.kurulumTemasHatasi(sim);
  uygula(*s, Vec3<float>{float(p.x), float(p.y), float(p.z)}, Vec3<float>{float(n.x), float(n.y), float(n.z)},
         normalVar);
  std::string& yerlesim = sistem.pencereDurumu(sim).yerlesimHatasi;
  // Each new pick drops the message of the last refusal, so the window shows only the outcome of
  // the latest one.
  yerlesim.clear();
  // Refuses only when there is an error now and its text differs from the earlier one. An
  // unchanged error lets the edit stand.
  if (const std::string hata = sistem.kurulumTemasHatasi(sim); !hata.empty() && hata != onceki) {
    // Its markers stay the set-up's own: the restored records keep their scene entities.
    s->kurulum = once;
    yerlesim = "Reddedildi: " + hata;
    if (sistem.bildir) sistem.bildir(yerlesim);
  }
  // Runs after accepted and refused picks alike. A pick happens outside the section's drawing, so
  // it cannot use the `yenidenKur` flag there and has to rebuild the views itself.
  sistem.yollukGorunumleriKur(sim);
  // A refusal does not end a pick that goes on: after a rejected runner point the user can click
  // again at once.
  return devam;
}

void kurulumKonumSec(DokumSistemi& sistem, Sahne& sahne, DokumSimulasyonu& s, const char* secimId,
                     const char* ipucu, KurulumUygula uygula, bool devam) {
  ImGui::SameLine();
  ImGui::PushID(secimId);
  // Without a selection bridge the button is still drawn, but disabled, so the row keeps its
  // layout and the tooltip can give the reason.
  SahneRefSecim* secim = sistem.refSecim;
  if (!secim) {
    ImGui::BeginDisabled();
    ImGui::SmallButton("🎯");
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
      ImGui::SetTooltip("Sahneden seçim bağlı değil (main köprüsü eksik)");
    ImGui::PopID();
    return;
  }
  const uint32_t sim = s.varlik();
  // Read once, before the button. The colour push and pop both depend on this value and must agree
  // within the frame.
  const bool aktif = secim->istekEslesir(static_cast<int>(sim), secimId);
  if (aktif) ImGui::PushStyleColor(ImGuiCol_Button, SECIM_DUGMESI);
  const bool basildi = ImGui::SmallButton("🎯");
  if (aktif) ImGui::PopStyleColor();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ipucu);
  if (basildi) {
    // The button is a toggle: pressed while its own pick is running it ends that pick, otherwise
    // it starts one.
    if (aktif) {
      secim->bitir();
    } else {
      // The callback runs in later frames, so it holds pointers to the system and the scene, which
      // must outlive the request, and the simulation's id instead of a reference to it.
      DokumSistemi* sis = &sistem;
      Sahne* sah = &sahne;
      secim->baslat(
          static_cast<int>(sim), secimId,
          [sis, sah, sim, uygula, devam](const SahneRefSecim::Vurus& v) {
            return kurulumSecimiIsle(*sis, *sah, sim, v.konum, v.normal, v.normalVar, uygula, devam);
          },
          std::string(ipucu) + " · ESC=bitir", 0, true);
    }
  }
  ImGui::PopID();
}

void kurulumBolumu(Sahne& sahne, DokumSistemi& sistem, DokumSimulasyonu& s) {
  ImGui::Separator();
  // While the header is closed nothing below runs, so neither the moduli nor the messages are
  // refreshed from here.
  if (!ImGui::CollapsingHeader("🏭 Döküm Kurulumu")) return;
  dokum::DokumKurulum& k = s.kurulum;
  // Collects the rebuild requests of all rows, so that several edits in one frame cost a single
  // rebuild.
  bool yenidenKur = false;
  // For edits that touch both the metal's way into the mould and its cooling: the pouring
  // direction and the feeders' place and size.
  auto ikisi = [&s] {
    s.katilasmaBayat = true;
    s.dolumBayat = true;
  };

  // Pouring direction.
  ImGui::TextColored(ETIKET, "Döküm Yönü (gravite)");
  ImGui::SetNextItemWidth(170.0f);
  if (ImGui::BeginCombo("##dokumYon", dokumYonuEtiketi(k.yercekimiYonu))) {
    for (const Yon& y : YONLER)
      if (ImGui::Selectable(y.etiket, yonEsit(y.yon, k.yercekimiYonu))) {
        k.yercekimiYonu = y.yon;
        ikisi();
        yenidenKur = true;
      }
    ImGui::EndCombo();
  }
  kurulumKonumSec(
      sistem, sahne, s, "kur_yon", "Yüz normalinden döküm yönü seç",
      [](DokumSimulasyonu& d, Vec3<float>, Vec3<float> n, bool normalVar) {
        // A hit without a usable normal leaves the direction as it was. The length test also keeps
        // `birimTers` from dividing by zero.
        if (!normalVar || n.x * n.x + n.y * n.y + n.z * n.z < 1e-8f) return;
        d.kurulum.yercekimiYonu = birimTers(n);
        d.katilasmaBayat = true;
        d.dolumBayat = true;
      },
      false);

  // The feeders' checks and the inlets' automatic mass read the moduli and the cavity of the set-up
  // as it stands (not while a field is dragged).
  if (s.kafes.gecerli() && (!s.modul.gecerli || !ImGui::IsAnyItemActive()))
    sistem.modulleriGuncelle(s.varlik());

  // Inlets.
  ImGui::Spacing();
  ImGui::TextColored(ETIKET, "Girişler (%d)", static_cast<int>(k.girisler.size()));
  ImGui::SameLine();
  if (ImGui::SmallButton("➕##giris")) {
    dokum::DokumGiris g;
    g.konum = baslangicNoktasi(sahne, s);
    g.yon = k.yercekimiYonu;
    // A new inlet pours the metal the cavity takes; 5 kg stays its mass while the cavity is unknown.
    g.kutle = 5.0;
    g.kutleOto = 1;
    k.girisler.push_back(g);
    // Asked for after the inlet is in the list, so the simulation passed on already contains it.
    // If no positive mass comes back, the 5 kg stand in for the suggested time, and an unknown
    // wall thickness goes in as 0.
    const double oto = dokum::otomatikGirisKutlesi(s);
    k.girisler.back().sure =
        dokum::dokumSuresiOner(s.alasim, oto > 0.0 ? oto : g.kutle, s.modul.gecerli ? s.modul.kalinlik : 0.0);
    s.dolumBayat = true;
    yenidenKur = true;
  }
  // Computed once for all rows, after a possible addition above. A negative value means the cavity
  // is not known yet.
  const double otoKutle = dokum::otomatikGirisKutlesi(s);
  for (size_t i = 0; i < k.girisler.size(); ++i) {
    dokum::DokumGiris& g = k.girisler[i];
    // What the inlet pours: the automatic mass once the cavity is known.
    dokum::DokumGiris etkin = g;
    // Only the copy takes the automatic mass. With 2.35 kg automatic and 5 kg stored, the row
    // shows and checks 2.35 kg, and clearing "oto kg" brings the 5 kg back.
    if (g.kutleOto && otoKutle >= 0.0) etkin.kutle = otoKutle;
    ImGui::PushID(static_cast<int>(i));
    bool aktif = g.aktif != 0;
    if (ImGui::Checkbox("##aktif", &aktif)) {
      g.aktif = aktif;
      s.dolumBayat = true;
      yenidenKur = true;
    }
    ImGui::SameLine();
    ImGui::TextColored(DEGER, "Giriş %d", static_cast<int>(i + 1));
    char id[32];
    std::snprintf(id, sizeof(id), "kur_giris_%d", static_cast<int>(i));
    kurulumKonumSec(
        sistem, sahne, s, id, "Giriş konumunu sahneden seç",
        [i](DokumSimulasyonu& d, Vec3<float> p, Vec3<float> n, bool normalVar) {
          // The row may have been deleted while its pick was running, so the captured index is
          // checked against the list at every hit.
          if (i >= d.kurulum.girisler.size()) return;
          dokum::DokumGiris& gg = d.kurulum.girisler[i];
          gg.konum = p;
          // The position is always taken, the direction only with a usable normal. The metal then
          // enters against the face: an outward normal (0, 0, 1) pours along (0, 0, -1).
          if (normalVar && n.x * n.x + n.y * n.y + n.z * n.z > 1e-8f) gg.yon = birimTers(n);
          d.dolumBayat = true;
        },
        false);
    ImGui::SameLine();
    if (ImGui::SmallButton("🗑")) {
      // The marker's id is copied first because `g` refers into the vector and is invalid after
      // the erase. For the same reason the loop stops here, and the remaining rows are drawn again
      // in the next frame. `PopID` has to come before the `break`, while the indent is not open
      // yet.
      const uint32_t dugum = g.isaretVarlik;
      k.girisler.erase(k.girisler.begin() + static_cast<std::ptrdiff_t>(i));
      dugumKaldir(sahne, dugum);
      s.dolumBayat = true;
      ImGui::PopID();
      break;
    }
    ImGui::Indent(18.0f);
    if (g.kutleOto) {
      // Dragging the automatic value sets the mass by hand.
      double m = etkin.kutle;
      // The field says the figure, its label the unit: a unit in both ran past the field's edge.
      if (suruklD("kg##m", m, 0.1f, 0.01f, 100000.0f, otoKutle >= 0.0 ? "oto %.2f" : "oto", 80.0f)) {
        g.kutle = m;
        g.kutleOto = 0;
        s.dolumBayat = true;
      }
      if (ImGui::IsItemHovered()) {
        if (otoKutle >= 0.0)
          ImGui::SetTooltip(
              "Otomatik kütle: kalıbı dolduran metal (parça, besleyici ve yolluk hacmi × yoğunluk) = "
              "%.3f kg (SPH dolum)",
              otoKutle);
        else
          ImGui::SetTooltip(
              "Otomatik kütle: kalıbı dolduran metal — kafes kurulunca hesaplanır (şimdilik %.2f kg)",
              g.kutle);
      }
    } else if (suruklD("kg##m", g.kutle, 0.1f, 0.01f, 100000.0f, "%.2f", 80.0f)) {
      s.dolumBayat = true;
    }
    ImGui::SameLine();
    // A pouring time typed at or below 0 pours nothing: refused at the field, the one before kept.
    double sure = g.sure;
    if (suruklD("süre##s", sure, 0.1f, 0.1f, 600.0f, "%.1f s", 70.0f)) {
      std::string& hata = sistem.pencereDurumu(s.varlik()).girisAlanHatasi;
      if (std::isfinite(sure) && sure > 0.0) {
        g.sure = sure;
        s.dolumBayat = true;
        // All inlets share this one message, so a valid time on any of them clears it.
        hata.clear();
      } else {
        hata = fmt::format("Giriş {} döküm süresi {:.1f} s reddedildi: pozitif olmalı", i + 1, sure);
      }
    }
    ImGui::SameLine();
    if (ImGui::SmallButton("📐")) {
      // Uses the mass the row shows, not the stored one, so the suggested time fits what is really
      // poured in automatic mode.
      g.sure = dokum::dokumSuresiOner(s.alasim, etkin.kutle, s.modul.gecerli ? s.modul.kalinlik : 0.0);
      s.dolumBayat = true;
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Süreyi formülden öner (√W — alaşıma göre)");
    if (suruklD("gecikme##g", g.gecikme, 0.1f, 0.0f, 600.0f, "%.1f s", 70.0f)) s.dolumBayat = true;
    ImGui::SameLine();
    // The diameter also asks for new views, unlike the mass, the time and the delay, which only
    // make the filling stale.
    if (suruklD("⌀##c", g.cap, 0.5f, 2.0f, 200.0f, "%.0f mm", 70.0f)) {
      s.dolumBayat = true;
      yenidenKur = true;
    }
    // Read again after the mass field: a drag there has already switched the automatic mass off,
    // and the box shows it in the same frame.
    bool oto = g.kutleOto != 0;
    if (ImGui::Checkbox("oto kg", &oto)) {
      g.kutleOto = oto ? 1 : 0;
      s.dolumBayat = true;
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Kütleyi kalıbın aldığı metalden al");
    // The mass the row shows and both fillings pour.
    const double v = dokum::girisHizi(etkin, s.alasim.yogunluk);
    const double vk = s.alasim.campbellKritikHiz();
    if (v > vk) {
      ImGui::PushStyleColor(ImGuiCol_Text, UYARI);
      char uyari[128];
      std::snprintf(uyari, sizeof(uyari), "⚠ Giriş hızı %.2f m/s > kritik %.1f (çapı büyüt/süreyi uzat)", v, vk);
      sarili(uyari);
      ImGui::PopStyleColor();
    }
    ImGui::Unindent(18.0f);
    ImGui::PopID();
  }

  // Pouring temperature against the alloy's range.
  double alt = 0.0, ust = 0.0;
  dokum::dokumSicakligiAraligi(s.alasim, alt, ust);
  // Both bounds count as allowed: a temperature equal to `alt` or `ust` gives no warning.
  if (alt > s.fdm.dokumSicakligi)
    ImGui::TextColored(UYARI, "⚠ Döküm sıcaklığı düşük (önerilen %.0f–%.0f °C) — misrun riski", alt, ust);
  else if (s.fdm.dokumSicakligi > ust)
    ImGui::TextColored(UYARI, "⚠ Döküm sıcaklığı yüksek (önerilen %.0f–%.0f °C) — erozyon/çekme", alt, ust);

  // Chills.
  ImGui::Spacing();
  ImGui::TextColored(ETIKET, "Soğutucular (%d)", static_cast<int>(k.sogutucular.size()));
  ImGui::SameLine();
  if (ImGui::SmallButton("➕##chill")) {
    // A chill starts with its default values and no computed place; the pick button on its row
    // sets the position. Chill edits mark only the solidification stale, since the filling keeps
    // its result.
    k.sogutucular.push_back(dokum::DokumSogutucu{});
    s.katilasmaBayat = true;
    yenidenKur = true;
  }
  for (size_t j = 0; j < k.sogutucular.size(); ++j) {
    dokum::DokumSogutucu& c = k.sogutucular[j];
    // The lists use the same widget labels, such as "##aktif". The offsets 1000, 2000 and 3000
    // keep their ids apart as long as no list exceeds 1000 rows.
    ImGui::PushID(static_cast<int>(1000 + j));
    bool aktif = c.aktif != 0;
    if (ImGui::Checkbox("##aktif", &aktif)) {
      c.aktif = aktif;
      s.katilasmaBayat = true;
      yenidenKur = true;
    }
    ImGui::SameLine();
    ImGui::TextColored(SOGUTUCU, "Soğutucu %d", static_cast<int>(j + 1));
    char id[32];
    std::snprintf(id, sizeof(id), "kur_chill_%d", static_cast<int>(j));
    kurulumKonumSec(
        sistem, sahne, s, id, "Soğutucu konumunu sahneden seç",
        [j](DokumSimulasyonu& d, Vec3<float> p, Vec3<float>, bool) {
          if (j >= d.kurulum.sogutucular.size()) return;
          d.kurulum.sogutucular[j].konum = p;
          d.katilasmaBayat = true;
        },
        false);
    ImGui::SameLine();
    if (ImGui::SmallButton("🗑")) {
      const uint32_t dugum = c.isaretVarlik;
      k.sogutucular.erase(k.sogutucular.begin() + static_cast<std::ptrdiff_t>(j));
      dugumKaldir(sahne, dugum);
      s.katilasmaBayat = true;
      ImGui::PopID();
      break;
    }
    ImGui::Indent(18.0f);
    ImGui::SetNextItemWidth(120.0f);
    if (ImGui::BeginCombo("##malz", sogutucuMalzemeEtiketi(c.htc))) {
      for (const SogutucuMalzemesi& m : SOGUTUCU_MALZEMELERI)
        if (ImGui::Selectable(m.etiket, std::fabs(m.htc - c.htc) < 1.0)) {
          // Choosing a material only writes its coefficient. If the field beside it is then
          // dragged from 3000 to 3050, the combo shows "özel".
          c.htc = m.htc;
          s.katilasmaBayat = true;
        }
      ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (suruklD("HTC##h", c.htc, 50.0f, 100.0f, 20000.0f, "%.0f W/m²K", 90.0f)) s.katilasmaBayat = true;
    ImGui::SameLine();
    if (suruklD("r##r", c.yaricap, 0.5f, 2.0f, 200.0f, "%.0f mm", 60.0f)) {
      s.katilasmaBayat = true;
      yenidenKur = true;
    }
    ImGui::Unindent(18.0f);
    ImGui::PopID();
  }

  // Feeders.
  ImGui::Spacing();
  ImGui::TextColored(ETIKET, "Besleyiciler (%d)", static_cast<int>(k.besleyiciler.size()));
  ImGui::SameLine();
  if (ImGui::SmallButton("➕##besle")) {
    dokum::DokumBesleyici b;
    b.konum = baslangicNoktasi(sahne, s);
    k.besleyiciler.push_back(b);
    ikisi();
    yenidenKur = true;
  }
  if (s.besleyiciOnerisi.var) {
    ImGui::SameLine();
    // The same as accepting the suggestion: added once, and the suggestion goes.
    if (ImGui::SmallButton("➕ öneriden")) sistem.besleyiciOnerisiniKabulEt(s.varlik());
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("Chvorinov önerisini (hayalet) kuruluma gerçek besleyici olarak ekle");
  }
  for (size_t n = 0; n < k.besleyiciler.size(); ++n) {
    dokum::DokumBesleyici& b = k.besleyiciler[n];
    ImGui::PushID(static_cast<int>(2000 + n));
    bool aktif = b.aktif != 0;
    if (ImGui::Checkbox("##aktif", &aktif)) {
      b.aktif = aktif;
      ikisi();
      yenidenKur = true;
    }
    ImGui::SameLine();
    ImGui::TextColored(BESLEYICI, "Besleyici %d", static_cast<int>(n + 1));
    char id[32];
    std::snprintf(id, sizeof(id), "kur_besle_%d", static_cast<int>(n));
    kurulumKonumSec(
        sistem, sahne, s, id, "Besleyici taban merkezini sahneden seç",
        [n](DokumSimulasyonu& d, Vec3<float> p, Vec3<float>, bool) {
          if (n >= d.kurulum.besleyiciler.size()) return;
          d.kurulum.besleyiciler[n].konum = p;
          d.katilasmaBayat = true;
          d.dolumBayat = true;
        },
        false);
    ImGui::SameLine();
    if (ImGui::SmallButton("🗑")) {
      const uint32_t dugum = b.isaretVarlik;
      k.besleyiciler.erase(k.besleyiciler.begin() + static_cast<std::ptrdiff_t>(n));
      dugumKaldir(sahne, dugum);
      ikisi();
      ImGui::PopID();
      break;
    }
    ImGui::Indent(18.0f);
    if (suruklD("⌀##c", b.cap, 0.5f, 5.0f, 400.0f, "%.0f mm", 70.0f)) {
      ikisi();
      yenidenKur = true;
    }
    ImGui::SameLine();
    if (suruklD("boy##y", b.yukseklik, 0.5f, 5.0f, 600.0f, "%.0f mm", 70.0f)) {
      ikisi();
      yenidenKur = true;
    }
    ImGui::SameLine();
    bool acik = b.acik != 0;
    if (ImGui::Checkbox("açık", &acik)) {
      // Open or closed leaves the feeder's shape alone, so only the solidification goes stale. The
      // volume check below uses the new efficiency in the same frame.
      b.acik = acik;
      s.katilasmaBayat = true;
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Açık (atmosferik) / kör besleyici");
    // Checked against the section the feeder stands on (its share of it), as the suggestion is
    // sized; the whole part only while that section is not known.
    const dokum::ModulAnalizi* kesit = n < s.besleyiciKesitleri.size() && s.besleyiciKesitleri[n].gecerli
                                           ? &s.besleyiciKesitleri[n]
                                           : nullptr;
    // The feeder's own figures are those of its body as the casting's figures count it (the
    // cylinder typed without the body).
    const dokum::ModulAnalizi* govdesi = n < s.besleyiciGovdeleri.size() && s.besleyiciGovdeleri[n].gecerli
                                             ? &s.besleyiciGovdeleri[n]
                                             : nullptr;
    // A feeder just added may have no section or body entry yet; the bounds checks above then give
    // null. The volume check falls back to the whole part, and is skipped when that is unknown
    // too.
    if (kesit || s.modul.gecerli) {
      const double vf = govdesi ? govdesi->hacim : dokum::silindirHacmi(b.cap, b.yukseklik);
      const double verim = b.acik ? dokum::BESLEME_VERIMI_ACIK : dokum::BESLEME_VERIMI_KOR;
      if (const std::string m =
              beslemeHacmiMetni(kesit ? kesit->hacim : s.modul.hacim, vf, verim, s.alasim.cekme);
          !m.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, UYARI);
        sarili(m);
        ImGui::PopStyleColor();
      }
    }
    // Unlike the volume check, this one has no fallback to the whole part: without a known section
    // there is no required modulus.
    if (kesit) {
      const double mr = govdesi ? govdesi->modul : dokum::besleyiciModulu(b.cap, b.yukseklik),
                   gerekli = s.modulCarpani * kesit->modul;
      // With a factor of 1.2 and a section modulus of 10 mm, 12 mm is required: 11.5 warns, 12
      // does not. The small tolerance keeps rounding from raising a warning at equality.
      if (mr < gerekli - 1e-6)
        ImGui::TextColored(UYARI, "⚠ Besleyici modülü %.2f < gerekli %.2f mm — çapı büyüt", mr, gerekli);
    }
    ImGui::Unindent(18.0f);
    ImGui::PopID();
  }

  // Runners.
  ImGui::Spacing();
  ImGui::TextColored(ETIKET, "Yolluklar (%d)", static_cast<int>(k.yolluklar.size()));
  ImGui::SameLine();
  if (ImGui::SmallButton("➕##yolluk")) {
    // No rebuild is requested here; each point picked for the runner later rebuilds the views
    // itself.
    k.yolluklar.push_back(dokum::DokumYolluk{});
    s.dolumBayat = true;
  }
  for (size_t l = 0; l < k.yolluklar.size(); ++l) {
    dokum::DokumYolluk& y = k.yolluklar[l];
    ImGui::PushID(static_cast<int>(3000 + l));
    bool aktif = y.aktif != 0;
    if (ImGui::Checkbox("##aktif", &aktif)) {
      y.aktif = aktif;
      s.dolumBayat = true;
      yenidenKur = true;
    }
    ImGui::SameLine();
    ImGui::TextColored(UYARI, "Yolluk %d", static_cast<int>(l + 1));
    char id[32];
    std::snprintf(id, sizeof(id), "kur_yolluk_%d", static_cast<int>(l));
    kurulumKonumSec(
        sistem, sahne, s, id, "Güzergâh noktalarını sırayla tıkla",
        [l](DokumSimulasyonu& d, Vec3<float> p, Vec3<float>, bool) {
          if (l >= d.kurulum.yolluklar.size()) return;
          // Points are appended in the order of the clicks, and that order is the route. The pick
          // stays on after each point, and a refused point vanishes with the restored set-up.
          d.kurulum.yolluklar[l].noktalar.push_back(p);
          d.dolumBayat = true;
        },
        true);
    ImGui::SameLine();
    if (ImGui::SmallButton("🗑")) {
      const uint32_t dugum = y.isaretVarlik;
      k.yolluklar.erase(k.yolluklar.begin() + static_cast<std::ptrdiff_t>(l));
      dugumKaldir(sahne, dugum);
      s.dolumBayat = true;
      ImGui::PopID();
      break;
    }
    ImGui::Indent(18.0f);
    // Clamped because the value indexes a table of three labels. The stored type changes only when
    // the user chooses one.
    int tip = std::min<int>(y.yollukTipi, 2);
    ImGui::SetNextItemWidth(90.0f);
    if (ImGui::Combo("##tip", &tip, YOLLUK_TIPLERI, 3)) {
      y.yollukTipi = static_cast<uint8_t>(tip);
      s.dolumBayat = true;
    }
    ImGui::SameLine();
    if (suruklD("kesit##k", y.kesitAlani, 5.0f, 10.0f, 5000.0f, "%.0f mm²", 80.0f)) {
      s.dolumBayat = true;
      yenidenKur = true;
    }
    ImGui::SameLine();
    ImGui::Text("%d nokta", static_cast<int>(y.noktalar.size()));
    if (!y.noktalar.empty()) {
      ImGui::SameLine();
      if (ImGui::SmallButton("✖")) {
        // Empties the route but keeps the runner with its type and section, so a new route can be
        // clicked in.
        y.noktalar.clear();
        s.dolumBayat = true;
        yenidenKur = true;
      }
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("Güzergâh noktalarını temizle");
    }
    ImGui::Unindent(18.0f);
    ImGui::PopID();
  }

  // Both messages live in the window state and are drawn until a valid time or the next pick
  // clears them.
  for (const std::string* hata : {&sistem.pencereDurumu(s.varlik()).girisAlanHatasi,
                                   &sistem.pencereDurumu(s.varlik()).yerlesimHatasi})
    if (!hata->empty()) {
      ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
      sarili("⚠ " + *hata);
      ImGui::PopStyleColor();
    }
  if (const SahneRefSecim* secim = sistem.refSecim;
      secim && secim->aktif() && secim->isteyen() == static_cast<int>(s.varlik()))
    ImGui::TextColored(IYI, "● %s", secim->ipucu());

  // Comes last, so the views are built from the set-up after all edits and deletions of this
  // frame.
  if (yenidenKur) sistem.yollukGorunumleriKur(s.varlik());
}

}  // namespace zerka
