/*
 * Draws an editing window for each open shape design element and turns what is done there into
 * parameter writes, scene picks and undo steps. The state is kept per element id in three maps of
 * this unit: open windows, pin flags and snapshots. A snapshot is taken on the first draw of an
 * existing element; confirming or closing compares it with the present values, cancelling restores
 * it, and all three then drop it. A pending element gets no snapshot, and cancelling deletes it
 * instead. Picked and typed points are both stored through noktayiYaz.
 */
#include "zerka/pencereler/parca/gsd_penceresi.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "pencere_ortak.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/parca/gsd_islemleri.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

using namespace pencere;
using gsd::GsdFeature;
using gsd::GsdSistemi;
using parca::FeatureTanim;
using parca::ParametreTanim;

std::unordered_map<VarlikId, bool> acikPencereler;
// Entries outlive the closing of a window, so a pinned window opens pinned again until
// gsdPencereleriniSifirla.
std::unordered_map<VarlikId, bool> ustteTutBayraklari;
// An existing element as it was when its window opened: "✖ İptal" puts it back.
struct GsdOnce {
  parca::ParametreHaritasi parametreler;
  std::string ad;
};
// An entry exists only while an existing element is being edited; a lookup that fails means there
// is nothing to record or restore.
std::unordered_map<VarlikId, GsdOnce> onceler;

// Another window may own the running pick, so it is ended only when its requester is this element.
void secimiBitir(SahneRefSecim& ref, VarlikId id) {
  if (ref.aktif() && ref.isteyen() == static_cast<int>(id)) ref.bitir();
}

// Edits kept by "✔ Tamam" or the close box become one undo step, from the values and name the
// element had when its window opened; nothing is recorded when they are the same.
void duzenlemeyiKaydet(GsdSistemi& s, VarlikId id) {
  const auto it = onceler.find(id);
  const GsdFeature* f = s.featureBul(id);
  if (it == onceler.end() || !f) return;
  gsd::GsdDuzenleIslem::Hal eski{it->second.parametreler, it->second.ad};
  gsd::GsdDuzenleIslem::Hal yeni{f->parametreler(), f->ad()};
  if (eski == yeni) return;
  s.cekirdek->islemUygula(std::make_unique<gsd::GsdDuzenleIslem>(&s, id, std::move(eski), std::move(yeni)));
}

// Each point has its own label, which lets a row tell its own pick from that of another row of the
// same element.
std::string noktaEtiketi(const std::string& anahtar) { return "gsd_nokta_" + anahtar; }

void gsdNoktaSatiri(SahneRefSecim& ref, GsdSistemi& s, GsdFeature& f, const ParametreTanim& p,
                    const FeatureTanim& tanim) {
  const std::string& k = p.anahtar;
  const bool seciliyor = ref.istekEslesir(static_cast<int>(f.varlik()), noktaEtiketi(k));
  float xyz[3] = {static_cast<float>(f.parametre(k + "x", 0.0)),
                  static_cast<float>(f.parametre(k + "y", 0.0)),
                  static_cast<float>(f.parametre(k + "z", 0.0))};
  // Every point row uses the same button text and "##xyz", so the key on the id stack keeps their
  // ids apart.
  ImGui::PushID(k.c_str());
  if (seciliyor) ImGui::PushStyleColor(ImGuiCol_Button, SECIM_DUGMESI_RENGI);
  const bool basildi = ImGui::Button(seciliyor ? "🎯 Seçiliyor…" : "🎯");
  if (seciliyor) ImGui::PopStyleColor();
  if (basildi) {
    const std::vector<std::string> hepsi = noktaAnahtarlari(f, tanim);
    const auto it = std::find(hepsi.begin(), hepsi.end(), k);
    // A pick runs from the clicked row to the last visible point: with eight points and the third
    // row clicked, i is 2 and six keys are passed on. A key that is not listed starts from the
    // first.
    const size_t i = it == hepsi.end() ? 0 : static_cast<size_t>(it - hepsi.begin());
    noktaSecBaslat(ref, s, f, k,
                   std::vector<std::string>(hepsi.begin() + static_cast<std::ptrdiff_t>(i), hepsi.end()), 0);
  }
  ImGui::SameLine();
  ImGui::PushStyleColor(ImGuiCol_Text, seciliyor ? CANLI_RENGI : BILGI_RENGI);
  ImGui::Text("%s", p.etiket.c_str());
  ImGui::PopStyleColor();
  ImGui::SetNextItemWidth(-FLT_MIN);
  // Equal limits of 0 mean no limits. Values are written only on a change, so merely drawing the
  // row never rounds the stored doubles to float.
  if (ImGui::DragFloat3("##xyz", xyz, 0.1f, 0.0f, 0.0f, "%.3f"))
    noktayiYaz(s, f.varlik(), k, Vec3<double>{xyz[0], xyz[1], xyz[2]});
  ImGui::PopID();
}

}  // namespace

void gsdPenceresiAc(VarlikId id) { acikPencereler[id] = true; }

bool gsdPenceresiAcikMi(VarlikId id) {
  const auto it = acikPencereler.find(id);
  return it != acikPencereler.end() && it->second;
}

// Forgets all window state without recording edits or restoring old values.
void gsdPencereleriniSifirla() {
  acikPencereler.clear();
  ustteTutBayraklari.clear();
  onceler.clear();
}

// The order of the definition is the order in which points are picked. Points hidden by their
// condition are left out, so a pick does not stop at a row that is not shown.
std::vector<std::string> noktaAnahtarlari(const GsdFeature& f, const FeatureTanim& tanim) {
  std::vector<std::string> v;
  for (const ParametreTanim& p : tanim.parametreler)
    if (p.tur == parca::Nokta && (!p.kosul || p.kosul(f.parametreler()))) v.push_back(p.anahtar);
  return v;
}

// A point is stored as three parameters: the key "p" gives "px", "py" and "pz", the names
// gsdNoktaSatiri reads back.
void noktayiYaz(GsdSistemi& s, VarlikId id, const std::string& anahtar, const Vec3<double>& konum) {
  s.parametreAyarla(id, anahtar + "x", konum.x);
  s.parametreAyarla(id, anahtar + "y", konum.y);
  s.parametreAyarla(id, anahtar + "z", konum.z);
}

// Each hit writes one key of the list, beginning at index baslangic; anahtar serves only for the
// label and the hint of a single point.
void noktaSecBaslat(SahneRefSecim& ref, GsdSistemi& s, GsdFeature& f, const std::string& anahtar,
                    std::vector<std::string> anahtarlar, size_t baslangic) {
  const VarlikId id = f.varlik();
  // Must be read before the list is moved into the callback.
  const size_t sayi = anahtarlar.size();
  // Shared, because the callback has to advance the position between hits and copies of it must
  // see the same count.
  auto sonraki = std::make_shared<size_t>(baslangic);
  std::string ipucu;
  if (sayi >= 2) ipucu = "1/" + std::to_string(sayi) + " nokta seç · ESC=bitir";
  GsdSistemi* sistem = &s;
  SahneRefSecim* r = &ref;
  ref.baslat(
      static_cast<int>(id), noktaEtiketi(anahtar),
      [sistem, id, anahtarlar = std::move(anahtarlar), sonraki, sayi, r](const SahneRefSecim::Vurus& v) {
        // The element is looked up by id on every hit, since it may be deleted while the pick
        // runs.
        if (!sistem->featureBul(id)) return false;
        // Guards the index below when the list is empty or the start lies past its end.
        if (*sonraki >= sayi) return false;
        noktayiYaz(*sistem, id, anahtarlar[*sonraki], v.konum);
        // With two keys the first hit makes this 1 and the pick goes on for the second key; the
        // next makes it 2 and false ends the pick.
        ++*sonraki;
        if (*sonraki >= sayi) return false;
        char metin[160];
        std::snprintf(metin, sizeof metin, "%zu/%zu nokta seçildi · sıradaki: %s · ESC=bitir", *sonraki, sayi,
                      anahtarlar[*sonraki].c_str());
        r->ipucuAyarla(metin);
        return true;
      },
      ipucu.empty() ? noktaEtiketi(anahtar) + " seç · ESC=bitir" : ipucu, 0, true);
}

// A refused confirmation changes nothing here: window, pick and snapshot stay. Otherwise the edit
// is recorded before the snapshot it is compared with is erased.
bool gsdOnayla(GsdSistemi& s, SahneRefSecim& ref, VarlikId id) {
  if (!s.onayla(id)) return false;
  secimiBitir(ref, id);
  acikPencereler[id] = false;
  duzenlemeyiKaydet(s, id);
  onceler.erase(id);
  return true;
}

void gsdIptal(GsdSistemi& s, SahneRefSecim& ref, VarlikId id) {
  secimiBitir(ref, id);
  acikPencereler[id] = false;
  const auto it = onceler.find(id);
  if (s.bekleyen() == id || it == onceler.end()) {
    // Only the element this window made is thrown away.
    if (s.bekleyen() == id) s.featureSil(id);
  } else if (GsdFeature* f = s.featureBul(id)) {
    // Unchanged parameters are not set again; the name is put back either way.
    if (f->parametreler() != it->second.parametreler) s.parametreleriAyarla(id, it->second.parametreler);
    f->adAyarla(it->second.ad);
  }
  onceler.erase(id);
}

// Closing keeps the edits, where gsdIptal puts the old values back.
void gsdPenceresiKapat(GsdSistemi& s, SahneRefSecim& ref, VarlikId id) {
  secimiBitir(ref, id);
  acikPencereler[id] = false;
  duzenlemeyiKaydet(s, id);
  onceler.erase(id);
}

void gsdParametreleriCiz(SahneRefSecim& ref, GsdSistemi& s, GsdFeature& f, const FeatureTanim& tanim) {
  for (const ParametreTanim& p : tanim.parametreler) {
    // The condition is tested as each row is reached, so an edit in one row can show or hide later
    // rows in the same frame.
    if (p.kosul && !p.kosul(f.parametreler())) continue;
    if (p.tur == parca::Nokta) {
      gsdNoktaSatiri(ref, s, f, p, tanim);
      continue;
    }
    double yeni = 0.0;
    // Yuvarla rounds a stored option index to the nearest: 1.6 selects option 2, where Kes would
    // give 1.
    if (parametreSatiri(p, f.parametre(p.anahtar, 0.0), SecimOkuma::Yuvarla, yeni))
      s.parametreAyarla(f.varlik(), p.anahtar, yeni);
  }
}

void gsdPenceresiCiz(Cekirdek&, Sahne&, GsdSistemi& s, GsdFeature& f, SahneRefSecim& ref) {
  const FeatureTanim* t = gsd::gsdTanimBul(f.tip());
  if (!t) return;
  const VarlikId id = f.varlik();
  const bool tel = gsd::telMi(*t);
  // Has to come before any field is drawn, or the first edit would already be in the snapshot. The
  // count check keeps later frames from replacing it.
  if (s.bekleyen() != id && !onceler.count(id)) onceler[id] = {f.parametreler(), f.ad()};
  const std::string baslik = pencereBasligi(t->simge, f.ad(), "gsd_", id);
  ImGui::SetNextWindowSize(ImVec2(300, 380), ImGuiCond_FirstUseEver);
  // References into an unordered_map survive later insertions, so this one stays valid for the pin
  // button below.
  bool& ustte = ustteTutBayraklari[id];
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  // ImGui requires End even when Begin returns false.
  if (!ImGui::Begin(baslik.c_str(), &acik)) {
    ImGui::End();
    if (!acik) gsdPenceresiKapat(s, ref, id);
    return;
  }
  char pin[32];
  std::snprintf(pin, sizeof pin, "gsd_%u", id);
  ui::ustteTutDugmesi(pin, &ustte);
  adAlani(f);
  ImGui::PushStyleColor(ImGuiCol_Text, IPUCU_RENGI);
  ImGui::TextUnformatted(tel ? "Tel-Kafes (gerçek B-Rep kenar)" : "Açık Yüzey (Shell)");
  ImGui::PopStyleColor();
  if (!tel) {
    ImGui::SeparatorText("Profil");
    const bool var = f.sketch() != VARLIK_YOK;
    ImGui::PushStyleColor(ImGuiCol_Text, var ? BILGI_RENGI : SORUN_RENGI);
    ImGui::TextUnformatted(var ? "✎ Aktif sketch profili" : "Sketch profili yok");
    ImGui::PopStyleColor();
  } else if (ref.aktif() && ref.isteyen() == static_cast<int>(id)) {
    ImGui::PushStyleColor(ImGuiCol_Text, CANLI_RENGI);
    ImGui::TextWrapped("● %s", ref.ipucu());
    ImGui::PopStyleColor();
  } else {
    ImGui::PushStyleColor(ImGuiCol_Text, IPUCU_RENGI);
    ImGui::TextWrapped("🎯 ile sahneden tıkla-seç · XYZ ince ayar");
    ImGui::PopStyleColor();
  }
  ImGui::SeparatorText("Parametreler");
  // The parameters scroll above the buttons, so "Tamam" stays in view however many rows there are
  // (a spline of eight points).
  const ImGuiStyle& stil = ImGui::GetStyle();
  // Height kept free for the separator and the buttons: with a frame height of 19 and a spacing of
  // 4 it is 23 + 4 + 1 = 28. The negative child height leaves that much below.
  const float dugmeSatiri = ImGui::GetFrameHeightWithSpacing() + stil.ItemSpacing.y + 1.0f;
  // Read before BeginChild, after which the current window is the child.
  const ImGuiID pencereKimligi = ImGui::GetCurrentWindow()->ID;
  ImGui::BeginChild("##gsd_parametreler", ImVec2(0.0f, -dugmeSatiri));
  // The rows keep the window's own ids, as they had before they scrolled apart.
  ImGui::PushOverrideID(pencereKimligi);
  gsdParametreleriCiz(ref, s, f, *t);
  // Looked up again because an edit above may have affected the element; when it is gone, "Tamam"
  // is disabled.
  GsdFeature* g = s.featureBul(id);
  if (g) hataSatiri(g->hata());
  ImGui::PopID();
  ImGui::EndChild();
  ImGui::Separator();
  ImGui::BeginDisabled(!g || !g->hata().empty());
  const bool tamam = ImGui::Button("✔ Tamam", ImVec2(ImGui::GetContentRegionAvail().x - 90.0f, 0));
  ImGui::EndDisabled();
  ImGui::SameLine();
  const bool iptal = ImGui::Button("✖ İptal", ImVec2(-FLT_MIN, 0));
  ImGui::End();
  // Buttons act only after End, when nothing below uses f or g, since cancelling may delete the
  // element. If the close box comes too, the snapshot is already gone and nothing is recorded
  // twice.
  if (tamam) gsdOnayla(s, ref, id);
  if (iptal) gsdIptal(s, ref, id);
  if (!acik) gsdPenceresiKapat(s, ref, id);
}

// Elements are found by id each frame, so no pointer is kept between frames. The second callback
// drops the snapshot without recording a step.
void gsdPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, GsdSistemi& s, SahneRefSecim& ref) {
  acikPencereleriGez(
      acikPencereler,
      [&](VarlikId id) {
        GsdFeature* f = s.featureBul(id);
        if (f) gsdPenceresiCiz(cekirdek, sahne, s, *f, ref);
        return f != nullptr;
      },
      [&](VarlikId id) {
        secimiBitir(ref, id);
        onceler.erase(id);
      });
}

}  // namespace zerka
