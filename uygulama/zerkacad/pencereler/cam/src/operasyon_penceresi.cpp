// The window of one CAM operation: name and type, the five tabs, and the command row that
// computes the path, shows its state, replays it and deletes the operation (one undo step).
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <unordered_map>

#include "cam_ic.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

using namespace cam_pencere;

namespace {

std::unordered_map<uint32_t, bool>& acikPencereler() {
  static std::unordered_map<uint32_t, bool> harita;
  return harita;
}

bool& ustteBayragi(uint32_t kimlik) {
  static std::unordered_map<uint32_t, bool> harita;
  return harita[kimlik];
}

// The status line over "⚙ Hesapla": the first state that applies, with its colour.
struct Durum {
  std::string metin;
  ImVec4 renk;
};

Durum durumu(const cam::CamOperasyon& op, bool eksik) {
  char b[160];
  if (eksik) return {"⚠ zorunlu geometri eksik", kKirmizi};
  if (op.hesaplaniyor) return {"⟳ hesaplanıyor…", kVurgu};
  if (!op.mesaj.empty()) return {op.mesaj.rfind("⚠", 0) == 0 ? op.mesaj : "⚠ " + op.mesaj, kKirmizi};
  if (!op.yolGecerli || op.yol.bos()) return {"yol hesaplanmadı", kSonuk};
  if (cam::noktaTipiMi(op.tip) && !op.yol.delikNoktalari.empty()) {
    // Holes: how many and how deep the path drills them below their own tops (the bottoms are
    // heights in the axis system the path was made in), the least and the most where they differ.
    const cam::OperasyonGeometrisi& g = op.geometri;
    double enAz = 1e300, enCok = -1e300;
    for (size_t i = 0; i < op.yol.delikNoktalari.size() && i < op.yol.delikTabanlari.size(); ++i) {
      const double d = g.cerceve.icine(op.yol.delikNoktalari[i]).z - op.yol.delikTabanlari[i];
      enAz = std::min(enAz, d);
      enCok = std::max(enCok, d);
    }
    if (enAz > enCok) enAz = enCok = g.derinlik > 1e-6 ? g.derinlik : g.ustZ - g.altZ;
    char derinlik[64];
    if (enCok - enAz < 0.05)
      std::snprintf(derinlik, sizeof derinlik, "%.1f", enCok);
    else
      std::snprintf(derinlik, sizeof derinlik, "%.1f–%.1f", enAz, enCok);
    std::snprintf(b, sizeof b, "✓ %.0f mm · %.1f dk · %d delik × %s mm derinlik", op.yol.kesmeUzunlugu,
                  op.yol.sure, static_cast<int>(op.yol.delikNoktalari.size()), derinlik);
    return {b, op.kirli ? kSonuk : kYesil};
  }
  std::snprintf(b, sizeof b, "✓ %.0f mm · %.1f dk", op.yol.kesmeUzunlugu, op.yol.sure);
  return {b, op.kirli ? kSonuk : kYesil};
}

// Draws one window; false when the window is to be closed.
bool camOperasyonPenceresiCiz(Cekirdek& cekirdek, cam::CamSistemi& cam, cam::CamOperasyon& op) {
  const uint32_t kimlik = op.kimlik;
  char baslik[192];
  std::snprintf(baslik, sizeof baslik, "%s %s###catop_%u", cam::opTipSimgesi(op.tip),
                utf8Kes(op.ad, 150).c_str(), kimlik);
  camPenceresiYeri(ImVec2(340, 560));
  bool& ustte = ustteBayragi(kimlik);
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  bool sil = false;
  if (ImGui::Begin(baslik, &acik, ImGuiWindowFlags_None)) {
    char pinId[32];
    std::snprintf(pinId, sizeof pinId, "catop_%u", kimlik);
    ui::ustteTutDugmesi(pinId, &ustte);
    adAlani(op.ad);
    ImGui::TextColored(kSonuk, "%s", cam::opTipAdi(op.tip));

    bool degisti = false;
    // The set-up the operation is machined in; it changes only here.
    if (const cam::PartOperasyon* simdiki = cam.kayitParcaOpu({cam::KayitTuru::Operasyon, kimlik})) {
      // The field leaves its label room at any width.
      ImGui::SetNextItemWidth(-(ImGui::CalcTextSize("Parça Operasyonu").x + ImGui::GetStyle().ItemInnerSpacing.x));
      if (ImGui::BeginCombo("Parça Operasyonu", simdiki->ad.c_str())) {
        for (const cam::PartOperasyon& p : cam.parcaOperasyonlari()) {
          ImGui::PushID(static_cast<int>(p.kimlik));
          if (ImGui::Selectable(p.ad.c_str(), &p == simdiki) && &p != simdiki) {
            cam.parcaOpaBagla({cam::KayitTuru::Operasyon, kimlik}, p.kimlik);
            degisti = true;
          }
          ImGui::PopID();
        }
        ImGui::EndCombo();
      }
    }
    const bool eksik = op.geometriEksik();
    char geoEtiket[48];
    std::snprintf(geoEtiket, sizeof geoEtiket, "%s Geometri###geoSekme", eksik ? "⚠" : "✓");
    // The tabs scroll in a region of their own: the status, however many lines it wraps over, and
    // the command row below stay in sight (and the peck cycle's offer when there is one).
    const bool kademeli = op.kademeliOnerisi && !op.hesaplaniyor;
    const float durumYuksekligi = ImGui::CalcTextSize(durumu(op, eksik).metin.c_str(), nullptr, false,
                                                      ImGui::GetContentRegionAvail().x)
                                      .y;
    const float altSatirlar = ImGui::GetFrameHeightWithSpacing() * (kademeli ? 2 : 1) + durumYuksekligi +
                              2 * ImGui::GetStyle().ItemSpacing.y + 2;
    ImGui::BeginChild("##sekmeler", ImVec2(0, -altSatirlar));
    if (ImGui::BeginTabBar("catopSekmeler", ImGuiTabBarFlags_FittingPolicyShrink)) {
      ImGui::PushStyleColor(ImGuiCol_Text, eksik ? kKirmizi : kYesil);
      const bool geoAcik = ImGui::BeginTabItem(geoEtiket);
      ImGui::PopStyleColor();
      if (geoAcik) {
        geometriSekmesi(cam, op, degisti);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Strateji")) {
        stratejiSekmesi(op, cam.takimBul(static_cast<int32_t>(op.takimId)), degisti);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Takım")) {
        takimSekmesi(cam, op, degisti);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Hız")) {
        hizSekmesi(cam, op, degisti);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Makro")) {
        makroSekmesi(cam, op, degisti);
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
    ImGui::EndChild();
    if (degisti) op.kirli = true;

    ImGui::Separator();
    // The status on a line of its own: a long state or error text never pushes the buttons out.
    const bool eksikSimdi = op.geometriEksik();
    const Durum durum = durumu(op, eksikSimdi);
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(durum.renk, "%s", durum.metin.c_str());
    ImGui::PopTextWrapPos();
    // A hole drilled deeper than three diameters in one stroke: the peck cycle the operation has.
    if (kademeli && ImGui::Button("⇊ Kademeli (G83) ile yeniden hesapla", ImVec2(-1, 0))) {
      op.strateji.dongu = 1;
      op.kademeliOnerisi = false;
      op.kirli = true;
      hesaplaVeBildir(cam, {cam::KayitTuru::Operasyon, kimlik});
    }
    if (kademeli && ImGui::IsItemHovered())
      ImGui::SetTooltip("Döngü \"Gagalı\": her delik Peck Derinlik (%.2f mm) adımlarla delinir",
                        op.strateji.peckDerinlik);
    ImGui::BeginDisabled(op.hesaplaniyor);
    const float gen = ImGui::GetContentRegionAvail().x;
    if (ImGui::Button("⚙ Hesapla", ImVec2(std::max(40.0f, gen - 150), 0))) {
      // A command that cannot run says why, where the person looks.
      if (eksikSimdi)
        hataGoster(std::string(op.ad) + ": önce zorunlu geometriyi seçin");
      else
        hesaplaVeBildir(cam, {cam::KayitTuru::Operasyon, kimlik});
    }
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
      ImGui::SetTooltip("%s",
                        eksikSimdi ? "Önce zorunlu geometriyi seçin" : "Takım yolunu hesapla (arka planda)");
    ImGui::SameLine();
    if (ImGui::Button("▶ Replay", ImVec2(std::max(30.0f, ImGui::GetContentRegionAvail().x - 40), 0)))
      camSimulasyonuAc(cam::KayitTuru::Operasyon, kimlik);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Simülasyon penceresini aç");
    ImGui::SameLine();
    sil = ImGui::Button("🗑", ImVec2(-1, 0));
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Operasyonu sil (Geri Al ile geri gelir)");
  }
  ImGui::End();
  if (sil) {
    // One undo step; the delete also ends a pick running for this operation.
    cekirdek.islemUygula(std::make_unique<cam::CamOpSilIslem>(&cam, kimlik));
    return false;
  }
  return acik;
}

}  // namespace

namespace {

// The path jobs a CAM window started and whose end it has not told yet, by kind and id.
std::set<std::pair<uint8_t, uint32_t>>& bekleyenHesaplar() {
  static std::set<std::pair<uint8_t, uint32_t>> kume;
  return kume;
}

// A path job a window started that ended with something to say says it where the person looks: a
// refusal as a failure, a path that stands with a warning as a warning.
void hesapSonuclariniBildir(cam::CamSistemi& cam) {
  for (auto it = bekleyenHesaplar().begin(); it != bekleyenHesaplar().end();) {
    const cam::KayitTuru tur = cam::KayitTuru(it->first);
    bool suruyor = false, reddedildi = false;
    std::string ad, mesaj;
    if (tur == cam::KayitTuru::Operasyon) {
      if (const cam::CamOperasyon* o = cam.opBul(it->second)) {
        suruyor = o->hesaplaniyor;
        reddedildi = !o->yolGecerli;
        ad = o->ad;
        mesaj = o->mesaj;
      }
    } else if (const cam::CamIslem* i = cam.islemBul(it->second)) {
      suruyor = i->hesaplaniyor;
      reddedildi = i->kirli;
      ad = i->ad;
      mesaj = i->mesaj;
    }
    if (suruyor) {
      ++it;
      continue;
    }
    if (!mesaj.empty()) (reddedildi ? hataGoster : uyariGoster)(ad + ": " + mesaj);
    it = bekleyenHesaplar().erase(it);
  }
}

}  // namespace

void camOperasyonPenceresiAc(uint32_t kimlik) { acikPencereler()[kimlik] = true; }

void cam_pencere::camOperasyonPencereleriniKapat() {
  acikPencereler().clear();
  bekleyenHesaplar().clear();
}

void cam_pencere::hesabiBildir(cam::ProgramKaydi k) { bekleyenHesaplar().insert({uint8_t(k.tur), k.kimlik}); }

bool cam_pencere::hesaplaVeBildir(cam::CamSistemi& cam, cam::ProgramKaydi k) {
  const bool basladi = k.tur == cam::KayitTuru::Operasyon ? cam.opHesapla(k.kimlik) : cam.hesapla(k.kimlik);
  if (basladi) {
    hesabiBildir(k);
    return true;
  }
  // Refused before it started: why, at once.
  if (k.tur == cam::KayitTuru::Operasyon) {
    if (const cam::CamOperasyon* o = cam.opBul(k.kimlik); o && !o->mesaj.empty())
      hataGoster(o->ad + ": " + o->mesaj);
  } else if (const cam::CamIslem* i = cam.islemBul(k.kimlik); i && !i->mesaj.empty()) {
    hataGoster(i->ad + ": " + i->mesaj);
  }
  return false;
}

void camIslemPencereleriCiz(Cekirdek& cekirdek, Sahne&, cam::CamSistemi& cam) {
  hesapSonuclariniBildir(cam);
  acikPencereleriCiz(
      acikPencereler(), [&](uint32_t k) { return cam.opBul(k); },
      [&](cam::CamOperasyon& op) { return camOperasyonPenceresiCiz(cekirdek, cam, op); });
}

}  // namespace zerka
