#include "zerka/pencereler/parca/feature_penceresi.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pencere_ortak.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/parca/bagimli_silme.h"
#include "zerka/parca/delik_yerlesimi.h"
#include "zerka/parca/feature_islemleri.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

using namespace pencere;
using parca::Feature;
using parca::FeatureTanim;
using parca::PartDesignSistemi;

constexpr const char* DELIK_KONUM = "hole_konum";
constexpr const char* HEDEF_SECIMI = "feature_hedef";

// The "before" state of an edit of an existing feature: its values and its links.
struct FeatureAnligi {
  parca::ParametreHaritasi parametreler;
  VarlikId sketch = VARLIK_YOK;
  VarlikId hedef = VARLIK_YOK;
};

std::unordered_map<VarlikId, bool> acikPencereler;
std::unordered_map<VarlikId, FeatureAnligi> parametreAnliklari;
std::unordered_map<VarlikId, bool> ustteTutBayraklari;
// The value a person is dragging in a fillet or chamfer row, by feature and row: applied (one undo
// step) when the field is let go.
std::unordered_map<uint64_t, double> suruklenenDegerler;
// "🗑 Sil" of a feature that others are built on: what goes with it, until the person answers.
std::unordered_map<VarlikId, parca::SilmePlani> silmePlanlari;

void secimiBitir(SahneRefSecim& ref, VarlikId id) {
  if (ref.aktif() && ref.isteyen() == static_cast<int>(id)) ref.bitir();
}

// Moves the feature to a sketch and target and rebuilds it once.
void baglantiDegistir(PartDesignSistemi& s, VarlikId id, VarlikId sketch, VarlikId hedef) {
  Feature* f = s.featureBul(id);
  if (!f) return;
  s.baglantilariAyarla(id, sketch, hedef);
  s.parametreleriAyarla(id, f->parametreler());
}

const char* dugumAdi(Sahne& sahne, VarlikId id) {
  const Dugum* d = sahne.dugum(id);
  return d ? d->ad.c_str() : nullptr;
}

// Sketch choice of a profile-based feature: every sketch of the scene, by name.
void sketchSecimi(Sahne& sahne, PartDesignSistemi& s, Feature& f) {
  std::vector<const Dugum*> sketchler;
  for (const Dugum& d : sahne.dugumler())
    if (d.tip == dugum_tip::Sketch) sketchler.push_back(&d);
  const char* onizleme = dugumAdi(sahne, f.sketch());
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (!ImGui::BeginCombo("##sketch", onizleme ? onizleme : "")) return;
  for (const Dugum* d : sketchler) {
    ImGui::PushID(static_cast<int>(d->varlik));
    const bool secili = d->varlik == f.sketch();
    if (ImGui::Selectable(d->ad.c_str(), secili) && !secili)
      baglantiDegistir(s, f.varlik(), d->varlik, f.hedef());
    ImGui::PopID();
  }
  ImGui::EndCombo();
}

// A pick button in the pick colour while this window's pick of `etiket` runs.
bool secimDugmesi(SahneRefSecim& ref, VarlikId id, const char* etiket, const char* secerken,
                  const char* metin) {
  const bool seciliyor = ref.istekEslesir(static_cast<int>(id), etiket);
  if (seciliyor) ImGui::PushStyleColor(ImGuiCol_Button, SECIM_DUGMESI_RENGI);
  const bool basildi = ImGui::Button(seciliyor ? secerken : metin, ImVec2(-FLT_MIN, 0));
  if (seciliyor) ImGui::PopStyleColor();
  return basildi;
}

void renkliMetin(const ImVec4& renk, const char* metin) {
  ImGui::PushStyleColor(ImGuiCol_Text, renk);
  ImGui::TextWrapped("%s", metin);
  ImGui::PopStyleColor();
}

void konumBolumu(PartDesignSistemi& s, Feature& f, SahneRefSecim& ref) {
  ImGui::SeparatorText("Konum");
  const VarlikId id = f.varlik();
  if (secimDugmesi(ref, id, DELIK_KONUM, "🎯 Yüzeye tıkla…", "🎯 Yüzeyden Konum Seç"))
    delikKonumSecimiBaslat(s, ref, id);
  if (ref.istekEslesir(static_cast<int>(id), DELIK_KONUM)) {
    ImGui::PushStyleColor(ImGuiCol_Text, CANLI_RENGI);
    ImGui::TextWrapped("● %s", ref.ipucu());
    ImGui::PopStyleColor();
  } else if (f.hedef() != VARLIK_YOK) {
    renkliMetin(BILGI_RENGI, "✔ Yüzeyden konumlandı (XYZ ince ayar)");
  } else {
    renkliMetin(IPUCU_RENGI, "Yüze tıkla · XYZ ile ince ayar");
  }
}

void profilBolumu(Sahne& sahne, PartDesignSistemi& s, Feature& f) {
  ImGui::SeparatorText("Profil");
  if (f.sketch() != VARLIK_YOK && dynamic_cast<SketchNesnesi*>(nesneBul(sahne.dunya(), f.sketch())))
    renkliMetin(BILGI_RENGI, "✎ Aktif sketch profili");
  else
    renkliMetin(SORUN_RENGI, "Sketch profili yok");
  sketchSecimi(sahne, s, f);
}

void hedefBolumu(Sahne& sahne, PartDesignSistemi& s, Feature& f, SahneRefSecim& ref) {
  if (const char* ad = dugumAdi(sahne, f.hedef()))
    ImGui::Text("Hedef: %s", ad);
  else
    renkliMetin(SORUN_RENGI, "Hedef katı seçilmedi");
  if (f.tip() == "hole") return;
  const VarlikId id = f.varlik();
  if (secimDugmesi(ref, id, HEDEF_SECIMI, "🎯 Gövdeye tıkla…", "🎯 Hedef Seç")) hedefSecimiBaslat(s, ref, id);
  if (ref.istekEslesir(static_cast<int>(id), HEDEF_SECIMI)) {
    ImGui::PushStyleColor(ImGuiCol_Text, CANLI_RENGI);
    ImGui::TextWrapped("● %s", ref.ipucu());
    ImGui::PopStyleColor();
  }
}

// One row per fillet or chamfer kept on the feature: its value, changed when the field is let go,
// and a delete button; each is one undo step.
void kenarIslemleriBolumu(PartDesignSistemi& s, Feature& f) {
  const std::vector<parca::KenarIslemKaydi>& liste = f.kenarIslemleri();
  if (liste.empty()) return;
  ImGui::SeparatorText("Kenar İşlemleri");
  const VarlikId id = f.varlik();
  size_t degisen = liste.size(), silinen = liste.size();
  double yeni = 0.0;
  for (size_t i = 0; i < liste.size(); ++i) {
    const parca::KenarIslemKaydi& k = liste[i];
    const uint64_t anahtar = static_cast<uint64_t>(id) << 16 | i;
    const auto it = suruklenenDegerler.find(anahtar);
    double v = it != suruklenenDegerler.end() ? it->second : k.deger;
    renkliMetin(k.hata.empty() ? BILGI_RENGI : SORUN_RENGI,
                (std::string(k.hata.empty() ? "" : "⚠ ") + (k.yuvarlat ? "Kenar Yuvarlat" : "Pah")).c_str());
    const std::string alan = "##kenarDeger" + std::to_string(i);
    const std::string sil = "🗑##kenarSil" + std::to_string(i);
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 34.0f);
    const double enAz = 0.001;
    ImGui::DragScalar(alan.c_str(), ImGuiDataType_Double, &v, 0.05f, &enAz, nullptr, "%.3f mm");
    if (ImGui::IsItemDeactivatedAfterEdit()) {
      degisen = i;
      yeni = v;
      suruklenenDegerler.erase(anahtar);
    } else if (ImGui::IsItemActive()) {
      suruklenenDegerler[anahtar] = v;
    } else {
      suruklenenDegerler.erase(anahtar);
    }
    ImGui::SameLine();
    if (ImGui::Button(sil.c_str(), ImVec2(-FLT_MIN, 0))) silinen = i;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s kaldır", parca::kenarIslemAdi(k).c_str());
  }
  if (degisen < liste.size()) s.kenarIslemiDegerAyarla(id, degisen, yeni);
  if (silinen < liste.size()) s.kenarIslemiSil(id, silinen);
}

bool disliAcik(const Feature& f) { return f.tip() == "hole" && f.parametre("disli", 0.0) > 0.5; }

// What the window changed on an existing feature since its snapshot becomes one "Feature Düzenle"
// step, kept as built (failed with its reason or not); nothing when nothing changed. The snapshot
// goes either way.
void duzenlemeyiKaydet(Cekirdek& cekirdek, PartDesignSistemi& s, const Feature& f) {
  const VarlikId id = f.varlik();
  const auto it = parametreAnliklari.find(id);
  const FeatureAnligi once =
      it != parametreAnliklari.end() ? it->second : FeatureAnligi{f.parametreler(), f.sketch(), f.hedef()};
  parametreAnliklari.erase(id);
  const bool baglantilar = once.sketch != f.sketch() || once.hedef != f.hedef();
  if (!baglantilar && once.parametreler == f.parametreler()) return;
  auto islem = std::make_unique<parca::FeatureDuzenleIslem>(&s, id, once.parametreler, f.parametreler());
  islem->baglantilar = baglantilar;
  islem->eskiSketch = once.sketch;
  islem->eskiHedef = once.hedef;
  islem->yeniSketch = f.sketch();
  islem->yeniHedef = f.hedef();
  cekirdek.islemUygula(std::move(islem));
}

}  // namespace

void featurePenceresiAc(VarlikId id) { acikPencereler[id] = true; }

bool featurePenceresiAcikMi(VarlikId id) {
  const auto it = acikPencereler.find(id);
  return it != acikPencereler.end() && it->second;
}

void featurePencereleriniSifirla() {
  acikPencereler.clear();
  parametreAnliklari.clear();
  ustteTutBayraklari.clear();
  suruklenenDegerler.clear();
  silmePlanlari.clear();
}

void delikKonumSecimiBaslat(PartDesignSistemi& s, SahneRefSecim& ref, VarlikId id) {
  PartDesignSistemi* sistem = &s;
  ref.baslat(
      static_cast<int>(id), DELIK_KONUM,
      [sistem, id](const SahneRefSecim::Vurus& v) {
        Feature* f = sistem->featureBul(id);
        if (!f) return false;
        // A hit on the hole's own result (the cut body it shows) keeps the target it cuts.
        if (v.varlik != VARLIK_YOK && v.varlik != f->hedef() && sistem->hedefUygunMu(id, v.varlik))
          sistem->baglantilariAyarla(id, f->sketch(), v.varlik);
        parca::ParametreHaritasi p = f->parametreler();
        // On the target's own face the diameter is fitted to it too; a hit elsewhere (the hole's
        // own cut result) only places the hole.
        const int32_t yuz = v.varlik == f->hedef() ? v.alt : 0;
        if (!parca::delikYeriHesapla(*sistem->sahne, f->hedef(), yuz, &v.konum,
                                     v.normalVar ? &v.normal : nullptr, p)) {
          p["konumX"] = v.konum.x;
          p["konumY"] = v.konum.y;
          p["konumZ"] = v.konum.z;
          if (v.normalVar) {
            p["eksenX"] = -v.normal.x;
            p["eksenY"] = -v.normal.y;
            p["eksenZ"] = -v.normal.z;
          }
        }
        sistem->parametreleriAyarla(id, p);
        return false;
      },
      "Delik için yüze tıkla · ESC=bitir", 1, true);
}

void hedefSecimiBaslat(PartDesignSistemi& s, SahneRefSecim& ref, VarlikId id) {
  PartDesignSistemi* sistem = &s;
  SahneRefSecim* r = &ref;
  ref.baslat(
      static_cast<int>(id), HEDEF_SECIMI,
      [sistem, r, id](const SahneRefSecim::Vurus& v) {
        Feature* f = sistem->featureBul(id);
        if (!f) return false;
        if (v.varlik == VARLIK_YOK) return true;
        if (!sistem->hedefUygunMu(id, v.varlik)) {
          // Cutting its own result would cut the feature itself: the pick goes on.
          r->ipucuAyarla("Feature'ın kendi sonucu hedef olamaz — başka bir gövdeye tıkla · ESC=bitir");
          return true;
        }
        baglantiDegistir(*sistem, id, f->sketch(), v.varlik);
        return false;
      },
      "Kesilecek gövdeye tıkla · ESC=bitir", 0, false);
}

bool featureOnayla(Cekirdek& cekirdek, PartDesignSistemi& s, SahneRefSecim& ref, VarlikId id) {
  Feature* f = s.featureBul(id);
  if (!f || !f->hata().empty()) return false;
  const bool bekleyen = s.bekleyenMi(id);
  secimiBitir(ref, id);
  if (!s.onayla(id)) return false;
  if (disliAcik(*f)) {
    const char* satir = parca::metrikDisli(static_cast<int>(f->parametre("disliStd", 0.0))).ad;
    if (f->ad().find(satir) == std::string::npos) f->adAyarla(f->ad() + " (" + satir + ")");
  }
  if (bekleyen) {
    cekirdek.islemUygula(std::make_unique<parca::FeatureEkleIslem>(&s, id));
  } else {
    duzenlemeyiKaydet(cekirdek, s, *f);
  }
  acikPencereler[id] = false;
  return true;
}

void featureIptal(Cekirdek& cekirdek, PartDesignSistemi& s, SahneRefSecim& ref, VarlikId id) {
  secimiBitir(ref, id);
  acikPencereler[id] = false;
  parametreAnliklari.erase(id);
  silmePlanlari.erase(id);
  if (s.bekleyenMi(id))
    s.featureSil(id);
  else if (s.featureBul(id))
    cekirdek.islemUygula(std::make_unique<parca::FeatureSilIslem>(&s, id));
}

bool featureSilmeSorusu(Cekirdek& cekirdek, PartDesignSistemi& s, SahneRefSecim& ref, VarlikId id) {
  parca::SilmePlani plan = parca::silmePlaniKur(*s.sahne, &s, nullptr, {id});
  if (s.bekleyenMi(id) || plan.bagimlilar.empty()) {
    featureIptal(cekirdek, s, ref, id);
    return false;
  }
  silmePlanlari[id] = std::move(plan);
  return true;
}

const std::vector<std::string>* featureSilmeBagimlilari(VarlikId id) {
  const auto it = silmePlanlari.find(id);
  return it == silmePlanlari.end() ? nullptr : &it->second.bagimlilar;
}

void featurePenceresiKapat(Cekirdek& cekirdek, PartDesignSistemi& s, SahneRefSecim& ref, VarlikId id) {
  secimiBitir(ref, id);
  acikPencereler[id] = false;
  silmePlanlari.erase(id);
  // A feature nobody confirmed must not stay behind with no undo entry: closing cancels it. An
  // existing feature keeps what was done in the window as one undo step, so that the next undo
  // takes back exactly that, failed or not.
  if (s.bekleyenMi(id)) {
    parametreAnliklari.erase(id);
    s.featureSil(id);
  } else if (const Feature* f = s.featureBul(id)) {
    duzenlemeyiKaydet(cekirdek, s, *f);
  }
}

void featureParametreleriCiz(PartDesignSistemi& s, Feature& f, const FeatureTanim& tanim) {
  for (const parca::ParametreTanim& p : tanim.parametreler) {
    if (p.kosul && !p.kosul(f.parametreler())) continue;
    double yeni = 0.0;
    if (parametreSatiri(p, f.parametre(p.anahtar, 0.0), SecimOkuma::Kes, yeni))
      s.parametreAyarla(f.varlik(), p.anahtar, yeni);
  }
}

void featurePenceresiCiz(Cekirdek& cekirdek, Sahne& sahne, PartDesignSistemi& s, Feature& f,
                         SahneRefSecim& ref) {
  const FeatureTanim* t = parca::featureTanimBul(f.tip());
  if (!t) return;
  const VarlikId id = f.varlik();
  const bool bekleyen = s.bekleyenMi(id);
  if (!bekleyen && !parametreAnliklari.count(id))
    parametreAnliklari[id] = {f.parametreler(), f.sketch(), f.hedef()};

  const std::string baslik = pencereBasligi(t->simge, f.ad(), "feat_", id);
  // Room for the kept fillet and chamfer rows, so that the buttons stay in sight.
  const float kenarSatirlari = 52.0f * static_cast<float>(std::min<size_t>(f.kenarIslemleri().size(), 4));
  ImGui::SetNextWindowSize(ImVec2(300, 360 + (kenarSatirlari > 0 ? 30.0f + kenarSatirlari : 0.0f)),
                           ImGuiCond_FirstUseEver);
  bool& ustte = ustteTutBayraklari[id];
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  if (!ImGui::Begin(baslik.c_str(), &acik)) {
    ImGui::End();
    if (!acik) featurePenceresiKapat(cekirdek, s, ref, id);
    return;
  }
  char pin[32];
  std::snprintf(pin, sizeof pin, "feat_%u", id);
  ui::ustteTutDugmesi(pin, &ustte);
  adAlani(f);
  renkliMetin(IPUCU_RENGI, !t->ekleme            ? "Malzeme Çıkar (Boolean)"
                           : f.tip() == "shaft" ? "Malzeme Ekle (Döndürme)"
                                                : "Malzeme Ekle (Prizma)");
  // An adding feature's result stands as a body of its own, beside any body it touches.
  if (t->ekleme) {
    ImGui::PushStyleColor(ImGuiCol_Text, IPUCU_RENGI);
    ImGui::TextWrapped("Ayrı bir gövde olur; başka gövdelerle birleştirmek için Boolean › Birleştir");
    ImGui::PopStyleColor();
  }
  if (f.tip() == "hole")
    konumBolumu(s, f, ref);
  else
    profilBolumu(sahne, s, f);
  if (!t->ekleme) hedefBolumu(sahne, s, f, ref);
  ImGui::SeparatorText("Parametreler");
  featureParametreleriCiz(s, f, *t);
  if (Feature* g = s.featureBul(id)) kenarIslemleriBolumu(s, *g);
  // The feature may be gone or rebuilt by an edit above; everything below reads it again.
  Feature* g = s.featureBul(id);
  if (g && disliAcik(*g)) {
    const parca::MetrikDisli& d = parca::metrikDisli(static_cast<int>(g->parametre("disliStd", 0.0)));
    char metin[96];
    std::snprintf(metin, sizeof metin, "⚙ %s dişli (matkap Ø%.2f mm)", d.ad, d.matkapCapi);
    renkliMetin(BILGI_RENGI, metin);
  }
  if (g) hataSatiri(g->hata());
  // Fillets and chamfers of the body that the last build could not apply again.
  if (g) hataSatiri(parca::kenarIslemHatalari(*g));
  ImGui::Separator();
  // A delete that takes features built on this one names them and waits for an answer.
  if (const auto plan = silmePlanlari.find(id); plan != silmePlanlari.end()) {
    renkliMetin(SORUN_RENGI, "Buna bağlı olanlar da silinecek:");
    for (const std::string& ad : plan->second.bagimlilar) ImGui::BulletText("%s", ad.c_str());
    const bool hepsi = ImGui::Button("🗑 Hepsini Sil", ImVec2(ImGui::GetContentRegionAvail().x - 90.0f, 0));
    ImGui::SameLine();
    const bool vazgec = ImGui::Button("✖ Vazgeç", ImVec2(-FLT_MIN, 0));
    ImGui::End();
    if (hepsi) {
      parca::SilmePlani p = std::move(plan->second);
      secimiBitir(ref, id);
      acikPencereler[id] = false;
      parametreAnliklari.erase(id);
      silmePlanlari.erase(id);
      cekirdek.islemUygula(std::make_unique<parca::BagimliSilIslem>(&sahne, &s, nullptr, std::move(p)));
    } else if (vazgec) {
      silmePlanlari.erase(id);
    }
    if (!acik) featurePenceresiKapat(cekirdek, s, ref, id);
    return;
  }
  const bool hatali = !g || !g->hata().empty();
  ImGui::BeginDisabled(hatali);
  const bool tamam = ImGui::Button("✔ Tamam", ImVec2(ImGui::GetContentRegionAvail().x - 90.0f, 0));
  ImGui::EndDisabled();
  ImGui::SameLine();
  const bool iptal = ImGui::Button(bekleyen ? "✖ İptal" : "🗑 Sil", ImVec2(-FLT_MIN, 0));
  ImGui::End();
  if (tamam) featureOnayla(cekirdek, s, ref, id);
  if (iptal) featureSilmeSorusu(cekirdek, s, ref, id);
  if (!acik) featurePenceresiKapat(cekirdek, s, ref, id);
}

void featurePencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, PartDesignSistemi& s, SahneRefSecim& ref) {
  acikPencereleriGez(
      acikPencereler,
      [&](VarlikId id) {
        Feature* f = s.featureBul(id);
        if (f) featurePenceresiCiz(cekirdek, sahne, s, *f, ref);
        return f != nullptr;
      },
      [&](VarlikId id) {
        secimiBitir(ref, id);
        parametreAnliklari.erase(id);
      });
}

}  // namespace zerka
