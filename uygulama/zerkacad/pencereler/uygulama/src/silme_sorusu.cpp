/*
 * Deletes scene objects, asking first when other objects depend on them. A request builds a plan;
 * without dependents it runs at once, otherwise it waits in one shared state until the per-frame
 * draw function opens the modal question. The answer then either runs the plan or drops it.
 */
#include "zerka/pencereler/silme_sorusu.h"

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/parca/bagimli_silme.h"

namespace zerka {

namespace {

// ImGui takes the id from the part after "###" only, so the visible title can change without
// breaking the match between OpenPopup and BeginPopupModal.
constexpr const char* SORU_KIMLIGI = "Silinsin mi?###silmeSorusu";

struct Soru {
  // Set by a request and consumed by the next draw, so that OpenPopup is called at the same id
  // level as BeginPopupModal.
  bool acilacak = false;
  bool acik = false;
  parca::SilmePlani plan;
};

Soru& soru() {
  static Soru s;
  return s;
}

void sil(UygulamaBaglam& b, parca::SilmePlani plan) {
  // Copied because the plan is moved into the command below, and the list is still needed to count
  // what survived.
  const std::vector<VarlikId> sahnedekiler = plan.sahneVarliklari;
  b.cekirdek->islemUygula(
      std::make_unique<parca::BagimliSilIslem>(b.sahne, b.partDesign, b.gsd, std::move(plan)));
  // What the scene cannot take back (an object of a system without a scene node) stays in place.
  Dunya& dunya = b.cekirdek->dunya();
  const size_t kalan =
      std::count_if(sahnedekiler.begin(), sahnedekiler.end(), [&](VarlikId v) { return dunya.yasiyor(v); });
  if (kalan > 0 && b.mesajGoster)
    b.mesajGoster(std::to_string(kalan) + " öğe geri alınamayacağı için silinmedi");
}

}  // namespace

void silmeIste(UygulamaBaglam& b, const std::vector<VarlikId>& istenen) {
  if (!b.cekirdek || !b.sahne || istenen.empty()) return;
  parca::SilmePlani plan = parca::silmePlaniKur(*b.sahne, b.partDesign, b.gsd, istenen);
  if (plan.sahneVarliklari.empty() && plan.featurelar.empty() && plan.gsdler.empty()) return;
  if (plan.bagimlilar.empty()) return sil(b, std::move(plan));
  Soru& s = soru();
  // A request made while another is waiting replaces its plan.
  s.plan = std::move(plan);
  s.acilacak = true;
}

const std::vector<std::string>& silmeSorusuBagimlilari() {
  static const std::vector<std::string> bos;
  const Soru& s = soru();
  return s.acik || s.acilacak ? s.plan.bagimlilar : bos;
}

void silmeSorusuCiz(UygulamaBaglam& b) {
  Soru& s = soru();
  if (s.acilacak) {
    ImGui::OpenPopup(SORU_KIMLIGI);
    s.acilacak = false;
    s.acik = true;
  }
  if (!s.acik) return;
  // On false the popup is no longer open, and EndPopup must not be called.
  if (!ImGui::BeginPopupModal(SORU_KIMLIGI, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    s.acik = false;
    return;
  }
  ImGui::TextUnformatted("Silinecek öğeye bağlı olanlar da silinecek:");
  for (const std::string& ad : s.plan.bagimlilar) ImGui::BulletText("%s", ad.c_str());
  ImGui::TextDisabled("Hepsi tek adımda geri alınabilir (Ctrl+Z).");
  ImGui::Separator();
  const bool evet = ImGui::Button("🗑 Hepsini Sil", ImVec2(150, 0));
  ImGui::SameLine();
  const bool hayir = ImGui::Button("✖ Vazgeç", ImVec2(120, 0)) || ImGui::IsKeyPressed(ImGuiKey_Escape);
  if (evet || hayir) {
    ImGui::CloseCurrentPopup();
    s.acik = false;
  }
  ImGui::EndPopup();
  // Runs after EndPopup, once the dependents' names have been drawn, because the move empties the
  // plan they come from.
  if (evet) sil(b, std::move(s.plan));
  if (evet || hayir) s.plan = {};
}

}  // namespace zerka
