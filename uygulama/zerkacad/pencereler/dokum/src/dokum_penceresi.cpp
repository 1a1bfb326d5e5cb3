#include "zerka/pencereler/dokum/dokum_penceresi.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dokum_paleti.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/dugum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/pencereler/dokum/dokum_kurulum_bolumu.h"
#include "zerka/pencereler/dokum/dokum_oynatma.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

using namespace dokum_pencere;

using dokum::DokumSimulasyonu;

namespace {

struct YerlesikGorunum {
  uint8_t anahtar;
  const char* etiket;
  const char* birim;
  bool dolumGerekir;
};
constexpr YerlesikGorunum GORUNUMLER[4] = {{0, "Kapalı", "", false},
                                           {5, "Son Hava", "", true},
                                           {6, "Kabarcık Riski", "", true},
                                           {7, "Porozite %", "%", false}};

const YerlesikGorunum* gorunumBul(uint8_t tur) {
  for (const YerlesikGorunum& g : GORUNUMLER)
    if (g.anahtar == tur) return &g;
  return nullptr;
}

constexpr const char* BESLENMEYEN_SICAK_NOKTA =
    "⚠ Beslenmeyen sıcak nokta: en son katılaşan yer parçada, besleyicide değil — çekme boşluğu riski";

constexpr const char* DOLUM_FIZIGI[2] = {"Hızlı cephe (sn)", "Gerçek SPH (dk)"};
constexpr const char* DOLUM_KIPLERI[3] = {"Voxel küpler (hızlı)", "Pürüzsüz sıvı yüzeyi",
                                          "Malzeme İzi (x-ray)"};
constexpr const char* DOLUM_RENKLERI[2] = {"Sıcaklık °C", "Varış zamanı s"};
constexpr const char* POROZITE_KIPLERI[2] = {"Baloncuk izo-yüzey", "Isı haritası (küp)"};
constexpr const char* KESIT_EKSENLERI[4] = {"Kapalı", "X", "Y", "Z"};
constexpr const char* CEPHE_KIPLERI[2] = {"İzo-yüzey (cephe)", "Yalnız sıvı (adacıklar)"};
constexpr uint8_t RAMPA_SIRASI[3] = {2, 1, 0};

ImVec4 renkSinifi(int sinif) { return sinif == 2 ? KOTU : sinif == 1 ? UYARI : ETIKET; }

// The field the casting system would show for the name: the same lookup.
const dokum::SonucAlani* alanBul(const std::vector<dokum::SonucAlani>* alanlar, const std::string& ad) {
  return alanlar && !ad.empty() ? dokum::sonucAlaniBul(*alanlar, ad) : nullptr;
}

// Ends a running scene pick of this simulation.
void secimiBitir(DokumSistemi& sistem, VarlikId sim) {
  if (sistem.refSecim && sistem.refSecim->aktif() && sistem.refSecim->isteyen() == static_cast<int>(sim))
    sistem.refSecim->bitir();
}

void malzemeBolumu(DokumSistemi& sistem, DokumSimulasyonu& s) {
  ImGui::Separator();
  ImGui::TextColored(ETIKET, "Malzeme");
  if (ImGui::BeginCombo("Alaşım", s.alasim.ad.c_str())) {
    for (const dokum::AlasimHaziri& h : dokum::alasimHazirlari) {
      const dokum::Alasim a = h.olustur();
      if (ImGui::Selectable(h.etiket, a.ad == s.alasim.ad)) {
        s.alasim = a;
        s.katilasmaBayat = true;
        // The feeder suggested feeds the new alloy's shrinkage.
        if (s.besleyiciOnerisi.var) sistem.besleyiciOnerisiKur(s.varlik());
      }
    }
    ImGui::EndCombo();
  }
  if (ImGui::BeginCombo("Kalıp", s.kalip.ad.c_str())) {
    for (const dokum::KalipHaziri& h : dokum::kalipHazirlari) {
      const dokum::Kalip k = h.olustur();
      if (ImGui::Selectable(h.etiket, k.ad == s.kalip.ad)) {
        s.kalip = k;
        s.katilasmaBayat = true;
      }
    }
    ImGui::EndCombo();
  }
}

void parametreBolumu(DokumSimulasyonu& s) {
  ImGui::Separator();
  ImGui::TextColored(ETIKET, "Parametreler");
  float sicaklik = static_cast<float>(s.fdm.dokumSicakligi);
  if (ImGui::DragFloat("Döküm Sıcaklığı", &sicaklik, 1.0f, 300.0f, 1800.0f, "%.0f °C")) {
    s.fdm.dokumSicakligi = sicaklik;
    s.katilasmaBayat = true;
  }
  // A pour at or below the liquidus cannot cast: said at the field, before a run is asked for.
  if (const std::string hata = dokum::dokumSicakligiHatasi(s.alasim, s.fdm.dokumSicakligi); !hata.empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
    sarili("⚠ " + hata);
    ImGui::PopStyleColor();
  }
  int cozunurluk = static_cast<int>(s.cozunurluk);
  if (ImGui::DragInt("Çözünürlük (hücre)", &cozunurluk, 1.0f, 8, static_cast<int>(dokum::AZAMI_COZUNURLUK),
                     "%d")) {
    // A typed value above the casting system's cap is capped, with a line that says so.
    dokum::cozunurlukAyarla(s, static_cast<double>(cozunurluk));
    s.katilasmaBayat = true;
  }
  if (cozunurluk > static_cast<int>(dokum::AZAMI_COZUNURLUK) || s.cozunurluk == dokum::AZAMI_COZUNURLUK)
    ImGui::TextColored(UYARI, "Çözünürlük en çok %u hücre", dokum::AZAMI_COZUNURLUK);
  int sinif = 0;
  const std::string satir = hucreTahminiSatiri(hucreTahmini(s), sinif);
  ImGui::TextColored(renkSinifi(sinif), "%s", satir.c_str());
  float niyama = static_cast<float>(s.etkinNiyamaEsigi());
  if (ImGui::DragFloat("Niyama Eşiği", &niyama, 0.05f, 0.1f, 10.0f, s.niyamaEsigiOto ? "oto %.2f" : "%.2f")) {
    s.niyamaEsigi = niyama;
    s.niyamaEsigiOto = false;
    s.katilasmaBayat = true;
  }
  // Which threshold holds is said: the alloy's critical value, or the one typed.
  if (s.niyamaEsigiOto) {
    ImGui::TextColored(ETIKET, "Eşik: alaşımın kritik Niyama değeri (%.2f)", s.alasim.kritikNiyama());
  } else {
    ImGui::TextColored(ETIKET, "Eşik elle (alaşımın kritik değeri %.2f)", s.alasim.kritikNiyama());
    ImGui::SameLine();
    if (ImGui::SmallButton("oto##niyama")) {
      s.niyamaEsigiOto = true;
      s.katilasmaBayat = true;
    }
  }
}

// A secondary line, wrapped at the window's width.
void etiketSatiri(const std::string& metin) {
  ImGui::PushStyleColor(ImGuiCol_Text, ETIKET);
  sarili(metin);
  ImGui::PopStyleColor();
}

// A label with its value in the value's colour on the same line when both fit, else the value
// wrapped under the label: a narrow window cut the value at its edge.
void etiketliDeger(const char* etiket, const std::string& deger, const ImVec4& renk) {
  const bool sigar = ImGui::CalcTextSize(etiket).x + ImGui::GetStyle().ItemSpacing.x +
                         ImGui::CalcTextSize(deger.c_str()).x <=
                     ImGui::GetContentRegionAvail().x;
  ImGui::TextUnformatted(etiket);
  if (sigar) ImGui::SameLine();
  ImGui::PushStyleColor(ImGuiCol_Text, renk);
  sarili(deger);
  ImGui::PopStyleColor();
}

// Seconds as a person reads a wait.
std::string sureMetni(double saniye) {
  char b[32];
  if (saniye < 60.0)
    std::snprintf(b, sizeof(b), "%.0f s", std::max(saniye, 1.0));
  else if (saniye < 3600.0)
    std::snprintf(b, sizeof(b), "%.0f dk", saniye / 60.0);
  else
    std::snprintf(b, sizeof(b), "%.1f sa", saniye / 3600.0);
  return b;
}

// The particle filling's wall-clock estimate, before the run: from the lattice when there is
// one, else from the body's box and the resolution. Worked out again only when what it reads
// changes: on a fine lattice one estimate walks its million cells several times. The seconds come
// at this machine's cost of a step: until it is known (measured once in the background), the steps.
void sphTahminiSatiri(const Sahne& sahne, DokumSistemi& sistem, const DokumSimulasyonu& s,
                      dokum::SphTahminOnbellegi& onbellek) {
  double hucre = 0.0;
  const Dugum* d = dokum::tahminKafesi(s).gecerli()
                       ? nullptr
                       : DokumSistemi::dokumGovdesi(const_cast<Sahne&>(sahne), s.hedefGovde);
  if (d) {
    const Vec3<float> b = d->kutu.maks - d->kutu.min;
    hucre = double(std::max({b.x, b.y, b.z})) / std::max<uint32_t>(s.cozunurluk, 1);
  }
  const double maliyet = sistem.sphAdimMaliyeti();
  const dokum::SphSureTahmini& t = dokum::sphSureTahminiOnbellekli(onbellek, s, hucre, maliyet);
  if (!t.gecerli) return;
  const std::string satir = sphTahminiMetni(t);
  // Wrapped at the window's width: the line runs longer than its default width.
  ImGui::PushStyleColor(ImGuiCol_Text, t.saniye > 120.0 ? UYARI : ETIKET);
  sarili(satir);
  ImGui::PopStyleColor();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", sphTahminAyrintisi(t, maliyet).c_str());
  // Told before the run: the inlets' head cannot lift the metal over the whole cavity.
  if (const std::string basma = sphTahminBasmaMetni(t, s.kurulum.yercekimiYonu); !basma.empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, UYARI);
    sarili(basma);
    ImGui::PopStyleColor();
  }
  // Told before the run: an inlet whose disc the walls cut, or whose disc's particles carry a share
  // of its flow off 1, pours longer (or shorter) at its set-up speed; one cut too much not at all.
  for (const std::string& disk : sphTahminDiskMetinleri(t, s.kurulum)) {
    ImGui::PushStyleColor(ImGuiCol_Text, UYARI);
    sarili(disk);
    ImGui::PopStyleColor();
  }
}

void dolumBolumu(const Sahne& sahne, DokumSistemi& sistem, DokumSimulasyonu& s, bool mesgul,
                 const float* alan) {
  const VarlikId sim = s.varlik();
  DokumPencereDurumu& p = sistem.pencereDurumu(sim);
  ImGui::Separator();
  ImGui::TextColored(ETIKET, "Kalıp Doldurma");
  int n = 0;
  for (const dokum::DokumGiris& g : s.kurulum.girisler) n += g.aktif ? 1 : 0;

  int fizik = s.sphDolum ? 1 : 0;
  ImGui::SetNextItemWidth(comboGenisligi(DOLUM_FIZIGI, 2, 158.0f));
  if (ImGui::Combo("Dolum fiziği", &fizik, DOLUM_FIZIGI, 2)) {
    s.sphDolum = fizik == 1;
    s.dolumBayat = true;
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip(
        "Hızlı cephe: varış-zamanı modeli (saniyeler sürer).\nGerçek SPH: serbest-yüzey akışkan simülasyonu "
        "— "
        "sıçrama/çalkantı/gerçek hız (dakikalar; kurulumda aktif giriş şart)");
  if (s.sphDolum) {
    // A typed radius below 0 (0 is automatic) is refused at the field, with the reason under it.
    double yaricap = s.sph.partikulYaricapi;
    if (suruklD("Partikül yarıçapı", yaricap, 0.1f, 0.0f, 10.0f, "%.1f mm", 90.0f)) {
      if (std::isfinite(yaricap) && yaricap >= 0.0) {
        s.sph.partikulYaricapi = yaricap;
        s.dolumBayat = true;
        p.alanHatasi.clear();
      } else {
        p.alanHatasi =
            fmt::format("Partikül yarıçapı {:.1f} mm reddedildi: 0 (otomatik) ya da pozitif olmalı", yaricap);
      }
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("0 = otomatik (hücre boyutundan)");
    if (!p.alanHatasi.empty()) {
      ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
      sarili("⚠ " + p.alanHatasi);
      ImGui::PopStyleColor();
    }
    // A radius the section in front of an inlet cannot take: said at the field, with the one that
    // fits, before a run is asked for (the run refuses it).
    if (const std::string hata = dokum::dolumYaricapHatasi(s); !hata.empty()) {
      ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
      sarili("⚠ " + hata);
      ImGui::PopStyleColor();
    }
    int kare = static_cast<int>(s.sph.kareSayisi);
    ImGui::SetNextItemWidth(90.0f);
    if (ImGui::DragInt("Kare sayısı", &kare, 1.0f, 8, 240, "%d")) {
      s.sph.kareSayisi = static_cast<decltype(s.sph.kareSayisi)>(std::clamp(kare, 8, 240));
      s.dolumBayat = true;
    }
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("Animasyon kare serisi (scrubber çalkantıyı bu karelerden oynatır)");
    if (suruklD("Viskozite", s.sph.viskozite, 0.001f, 0.0f, 0.5f, "%.5f", 90.0f)) s.dolumBayat = true;
    bool det = s.sph.deterministik != 0;
    if (ImGui::Checkbox("Deterministik (tek iş parçacığı)", &det)) {
      s.sph.deterministik = det ? 1 : 0;
      s.dolumBayat = true;
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Bit-düzeyi tekrarlanabilir sonuç — daha yavaş");
    if (n == 0) ImGui::TextColored(UYARI, "⚠ SPH için kurulumda en az bir aktif giriş gerekir");
    sphTahminiSatiri(sahne, sistem, s, p.sphTahmini);
  } else {
    if (suruklD("Giriş Hızı", s.hizliDolum.girisHizi, 0.01f, 0.05f, 5.0f, "%.2f m/s")) s.dolumBayat = true;
    if (suruklD("Yukarı Akış Cezası", s.hizliDolum.yukariCeza, 0.05f, 1.0f, 8.0f, "%.2f ×"))
      s.dolumBayat = true;
    if (suruklD("Cephe Soğuması", s.hizliDolum.cepheSogumasi, 1.0f, 0.0f, 300.0f, "%.0f °C/s"))
      s.dolumBayat = true;
  }
  if (n >= 1) {
    ImGui::TextColored(ETIKET, "Giriş: kurulumdan (%d zamanlamalı giriş)", n);
  } else {
    const std::string giris = otomatikGirisMetni(dokum::otomatikGiris(s), s.girisHucresi >= 0);
    ImGui::PushStyleColor(ImGuiCol_Text, ETIKET);
    sarili(giris);
    ImGui::PopStyleColor();
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "Kurulumda aktif giriş yok: kalıbın aldığı metal (parça, besleyici ve yolluk) önerilen döküm "
          "süresinde (√W — alaşıma göre) dökülür; ağız çapı bu debiyi alaşımın kritik hızında geçiren en "
          "küçük tam milimetre. Besleyicinin tepesi en üst hücreyse giriş oradadır, ama tepenin tamamı "
          "değil, yalnız bu ağız kadar metal alır.");
    if (ImGui::SmallButton("Oto giriş")) s.dolumBayat = true;
  }
  if (mesgul) {
    ImGui::TextColored(DEGER, "Çözülüyor...");
  } else if (ImGui::Button(s.dolumBayat ? "🌊 Kalıbı Doldur" : "🌊 Yeniden Doldur", ImVec2(-1, 0))) {
    sistem.dolumBaslat(sim);
  }

  const dokum::DolumSonuc& d = s.dolum;
  if (!d.gecerli) return;
  // Which physics the figures below come from: after a cancelled or not yet run particle filling
  // they are the fast front's.
  const bool sphSonucu = s.sphSonuc.sphSonucu;
  if (sphSonucu == s.sphDolum)
    ImGui::TextColored(ETIKET, "Sonuç: %s", sphSonucu ? "Gerçek SPH" : "Hızlı cephe");
  else {
    ImGui::PushStyleColor(ImGuiCol_Text, UYARI);
    ImGui::TextWrapped("⚠ Gösterilen sonuç: %s — seçili fizikle henüz çözülmedi",
                       sphSonucu ? "Gerçek SPH" : "Hızlı cephe");
    ImGui::PopStyleColor();
  }
  // A filling run that ended without a result leaves the earlier one on show: said above its
  // figures, and in the caption over the scene.
  if (const std::string onceki = oncekiDolumMetni(sistem, sim); !onceki.empty())
    ImGui::TextColored(UYARI, "%s", onceki.c_str());
  etiketliDeger("Dolum süresi: ", dolumSuresiMetni(s), dolumTamamlandi(s) ? DEGER : UYARI);
  ImGui::Text("Doluluk: %.1f%% (%u/%u hücre)", d.metalHucre ? 100.0 * d.doluHucre / d.metalHucre : 0.0,
              d.doluHucre, d.metalHucre);
  if (sphSonucu) {
    const std::string bitis = dokum::sphBitisMetni(s);
    if (!bitis.empty()) {
      // Wrapped: the reason a run stopped short runs past the window's width.
      ImGui::PushStyleColor(ImGuiCol_Text, s.sphSonuc.bitis == dokum::SPH_BITIS_DOLDU ? IYI : UYARI);
      sarili(bitis);
      ImGui::PopStyleColor();
    }
  }
  const dokum::HavaAnalizi* h = sistem.havaAnalizi(sim);
  for (const DolumSatiri& satir : dolumSatirlari(s, h)) {
    const ImVec4 renk = satir.sinif == 3 ? IYI : satir.sinif == 2 ? KOTU : satir.sinif == 1 ? UYARI : ETIKET;
    // Wrapped at the window's width: the verdicts run longer than its default width.
    ImGui::PushStyleColor(ImGuiCol_Text, renk);
    sarili(satir.metin);
    ImGui::PopStyleColor();
    if (satir.ipucu.empty()) continue;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", satir.ipucu.c_str());
  }
  if (h) {
    if (!h->ventNoktalari.empty()) {
      bool goster = sistem.ventlerGorunurMu(sim);
      if (ImGui::Checkbox("Havalandırma önerilerini göster", &goster)) {
        if (goster)
          sistem.ventOnerisiKur(sim);
        else
          sistem.ventDugumleriniKaldir(sim);
      }
      if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Önerilen vent noktaları (%d) sahnede saydam küre olarak",
                          static_cast<int>(h->ventNoktalari.size()));
    }
  }

  ImGui::TextColored(ETIKET, "Dolum Animasyonu");
  auto kur = [&sistem, sim, &p](double zaman) {
    sistem.dolumGorunumuKur(sim, zaman, static_cast<uint8_t>(p.dolumGorunumKipi),
                            static_cast<uint8_t>(p.dolumRenkKaynagi));
  };
  ImGui::SetNextItemWidth(comboGenisligi(DOLUM_KIPLERI, 3, 158.0f));
  if (ImGui::Combo("##dolumMod", &p.dolumGorunumKipi, DOLUM_KIPLERI, 3)) {
    p.dolumRenkKaynagi = p.dolumGorunumKipi == 2 ? 1 : 0;
    kur(static_cast<double>(p.dolumOynatma.t) * d.dolumSuresi);
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Pürüzsüz kiplerde parça x-ray saydam, dolan metal opak yüzey olarak çizilir");
  if (p.dolumGorunumKipi != 0) {
    // Beside it where it fits whole, else under it.
    const float renkGenisligi = comboGenisligi(DOLUM_RENKLERI, 2, 118.0f);
    ImGui::SameLine();
    if (ImGui::GetContentRegionAvail().x < renkGenisligi) ImGui::NewLine();
    ImGui::SetNextItemWidth(renkGenisligi);
    if (ImGui::Combo("##dolumRenk", &p.dolumRenkKaynagi, DOLUM_RENKLERI, 2))
      kur(static_cast<double>(p.dolumOynatma.t) * d.dolumSuresi);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Yüzey renk kaynağı (skala global kilitli)");
  }
  DokumZamanCizelgesi& z = sistem.zamanCizelgesi(s);
  SeritIsaretleri isaretler(s.kurulum.girisler.size() + 8);
  dolumIsaretleri(s, z, isaretler);
  seritCiz("##dolumSerit", p.dolumOynatma, d.dolumSuresi, isaretler, p.sonSeritGuncelleme,
           [&kur](double t, bool) { kur(t); });
  dolumAltyazisi(s, p.dolumOynatma, alan);
  if (ImGui::SmallButton("Tümü")) {
    p.dolumOynatma.t = 1.0f;
    p.dolumOynatma.oynuyor = false;
    kur(-1.0);
  }
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Tam dolmuş son durumu göster");
  ImGui::SameLine();
  if (ImGui::SmallButton("Dolum görselini gizle")) {
    sistem.dolumDugumunuKaldir(sim);
    sistem.gorunumBayragiAyarla(sim, false, 1);
    p.dolumOynatma.oynuyor = false;
  }
  if (s.dolumDugumu != VARLIK_YOK) {
    const char* birim = p.dolumGorunumKipi == 0 ? "s" : (p.dolumRenkKaynagi == 0 ? "°C" : "s");
    renkSkalasiCiz(s.gorunum.rampa, s.dolumAralikMin, s.dolumAralikMaks, birim, true, s.gorunum.kademeli,
                   s.gorunum.bantSayisi, false);
  }
}

void katilasmaBolumu(Cekirdek& cekirdek, DokumSistemi& sistem, DokumSimulasyonu& s, bool mesgul) {
  ImGui::Separator();
  ImGui::TextColored(ETIKET, "Katılaşma Çözümü");
  if (mesgul) {
    ImGui::TextColored(DEGER, "Çözülüyor...");
    // This simulation's own task, not whichever task the pool lists first.
    const uint64_t gorev = sistem.simulasyonGorevi(s.varlik());
    for (const GorevOzeti& g : cekirdek.gorevHavuzu().gorevler())
      if (g.id == gorev) {
        ImGui::ProgressBar(g.ilerleme, ImVec2(-1, 0), g.mesaj.empty() ? nullptr : g.mesaj.c_str());
        break;
      }
  } else if (ImGui::Button(s.katilasmaBayat ? "⟳ Çözümü Çalıştır" : "⚙ Yeniden Çöz", ImVec2(-1, 0))) {
    sistem.cozumBaslat(s.varlik());
  }
  // A run that ended without a result says why, here as well as in the status bar.
  if (const std::string& hata = sistem.sonHata(s.varlik()); !hata.empty() && !mesgul) {
    ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
    sarili("⚠ " + hata);
    ImGui::PopStyleColor();
  }
}

void beslemeBolumu(DokumSistemi& sistem, DokumSimulasyonu& s) {
  ImGui::Separator();
  ImGui::TextColored(ETIKET, "Besleme / Methoding");
  // Made again whenever the set-up, the lattice or the body changed; not while a field is dragged.
  if (!s.modul.gecerli || !ImGui::IsAnyItemActive()) sistem.modulleriGuncelle(s.varlik());
  if (s.modul.gecerli) {
    ImGui::TextUnformatted("Parça modülü M = ");
    ImGui::SameLine();
    ImGui::TextColored(DEGER, "%.2f mm", s.modul.modul);
    // The figure lines wrap between their figures: a narrow window cut them at its edge.
    etiketSatiri(fmt::format("V={:.0f} mm³  A={:.0f} mm²  T≈{:.1f} mm", s.modul.hacim, s.modul.alan,
                             s.modul.kalinlik));
    // The set-up's feeders apart: the part's figure is of the part's cells alone.
    if (s.besleyiciModulu.gecerli) {
      ImGui::TextUnformatted("Besleyici modülü (kurulum) M = ");
      ImGui::SameLine();
      ImGui::TextColored(DEGER, "%.2f mm", s.besleyiciModulu.modul);
      etiketSatiri(
          fmt::format("V={:.0f} mm³  A={:.0f} mm²", s.besleyiciModulu.hacim, s.besleyiciModulu.alan));
    }
    if (s.yollukModulu.gecerli) {
      ImGui::TextUnformatted("Yolluk modülü (kurulum) M = ");
      ImGui::SameLine();
      ImGui::TextColored(DEGER, "%.2f mm", s.yollukModulu.modul);
      etiketSatiri(fmt::format("V={:.0f} mm³  A={:.0f} mm²", s.yollukModulu.hacim, s.yollukModulu.alan));
    }
    etiketSatiri(dokumKutlesiMetni(s));
  } else {
    ImGui::TextColored(ETIKET, "Parça modülü hesaplanamadı (kafes yok)");
  }
  suruklD("Modül çarpanı", s.modulCarpani, 0.01f, 1.05f, 2.0f, "%.2f ×M");
  suruklD("Yükseklik/Çap", s.boyCapOrani, 0.05f, 0.8f, 3.0f, "%.2f");
  if (ImGui::Button("🧊 Besleyici Öner (hayalet)", ImVec2(-1, 0))) sistem.besleyiciOnerisiKur(s.varlik());
  const dokum::BesleyiciOnerisi& o = s.besleyiciOnerisi;
  if (!o.var) return;
  ImGui::TextUnformatted("Önerilen: ");
  ImGui::SameLine();
  ImGui::TextColored(DEGER, "⌀%.0f × %.0f mm", o.cap, o.boy);
  if (o.kesitHacmi > 0.0)
    ImGui::TextColored(ETIKET, "Beslediği kesit: M = %.2f mm, V = %.0f mm³", o.kesitModulu, o.kesitHacmi);
  ImGui::TextUnformatted("Besleyici modülü M_r = ");
  ImGui::SameLine();
  ImGui::TextColored(o.modulYeterli ? IYI : KOTU, "%.2f mm", o.modul);
  ImGui::TextColored(ETIKET, "(gerekli ≥ %.2f mm = %.2f×M)", o.gerekliModul, s.modulCarpani);
  if (o.kesitHacmi > 0.0) {
    ImGui::TextColored(o.hacimYeterli ? IYI : KOTU, "Besleyici hacmi %.0f mm³", o.hacim);
    ImGui::SameLine();
    if (o.gerekliHacim > 0.0)
      ImGui::TextColored(ETIKET, "(gerekli ≥ %.0f mm³)", o.gerekliHacim);
    else
      ImGui::TextColored(KOTU, "(açık besleyici bu çekmeyi karşılayamaz)");
  }
  // Sufficient only when both the modulus and the feeding volume hold.
  if (o.yeterli)
    ImGui::TextColored(IYI, "✓ Modül yeterli (çekme riski düşük)");
  else if (!o.modulYeterli)
    ImGui::TextColored(KOTU, "⚠ Modül yetersiz — çapı büyüt");
  else {
    // The figures compared, wrapped at the window's width.
    ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
    sarili(o.gerekliHacim > 0.0
               ? fmt::format("⚠ Besleme hacmi yetersiz: {:.0f} mm³ < gerekli {:.0f} mm³ — büyüt", o.hacim,
                             o.gerekliHacim)
               : std::string("⚠ Besleme hacmi yetersiz: besleyicinin verimi çekmeyi karşılamıyor"));
    ImGui::PopStyleColor();
  }
  ImGui::TextColored(ETIKET, "Besleme mesafesi (4.5T): %.0f mm", o.beslemeMesafesi);
  if (ImGui::Button("✔ Besleyiciyi Kabul Et (ağaca ekle)", ImVec2(-1, 0)))
    sistem.besleyiciOnerisiniKabulEt(s.varlik());
}

// The 3D volume view: built-in views and result fields, ramps, section and threshold sweeps.
void hacimGorunumu(Sahne& sahne, DokumSistemi& sistem, DokumSimulasyonu& s) {
  const VarlikId sim = s.varlik();
  DokumPencereDurumu& p = sistem.pencereDurumu(sim);
  dokum::SonucGorunumAyar& g = s.gorunum;
  ImGui::Separator();
  ImGui::TextColored(ETIKET, "3B Hacim Görselleştirme");
  bool degisti = false;
  const std::vector<dokum::SonucAlani>* alanlar = sistem.sonucAlanlari(sim);
  const dokum::SonucAlani* secili = alanBul(alanlar, p.seciliAlanAdi);
  if (!p.seciliAlanAdi.empty() && !secili) p.seciliAlanAdi.clear();

  if (ImGui::BeginCombo("Görselleştir", secili ? secili->ad.c_str() : gorunumEtiketi(g.tur))) {
    for (const YerlesikGorunum& y : GORUNUMLER) {
      if (y.dolumGerekir && !s.dolum.gecerli) continue;
      if (ImGui::Selectable(y.etiket, !secili && y.anahtar == g.tur)) {
        g.tur = y.anahtar;
        p.seciliAlanAdi.clear();
        degisti = true;
      }
    }
    if (alanlar && !alanlar->empty()) {
      ImGui::Separator();
      for (const dokum::SonucAlani& a : *alanlar) {
        // An approximate field is marked once, also when its name carries the mark.
        const std::string etiket = a.yaklasik && !a.ad.ends_with("≈") ? a.ad + " ≈" : a.ad;
        if (ImGui::Selectable(etiket.c_str(), secili == &a)) {
          p.seciliAlanAdi = a.ad;
          degisti = true;
        }
        if (ImGui::IsItemHovered() && !a.aciklama.empty())
          ImGui::SetTooltip("%s%s", a.aciklama.c_str(), a.yaklasik ? "\n≈ yaklaşık (vekil türetim)" : "");
      }
    }
    ImGui::EndCombo();
  }
  secili = alanBul(alanlar, p.seciliAlanAdi);
  const bool etkin = secili || g.tur != 0;
  const bool poroziteGorunumu = !secili && g.tur == 7;
  if (poroziteGorunumu) {
    int kip = p.poroziteIsiHaritasi ? 1 : 0;
    ImGui::SetNextItemWidth(comboGenisligi(POROZITE_KIPLERI, 2, 158.0f));
    if (ImGui::Combo("Görünüm##porMod", &kip, POROZITE_KIPLERI, 2)) {
      p.poroziteIsiHaritasi = kip == 1;
      degisti = true;
    }
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "Baloncuk: eşik üstü porozite blob yüzey olarak, parça x-ray saydam.\nIsı haritası: hücre küpleri "
          "renk "
          "rampasıyla.");
  }
  const bool baloncukKipi = poroziteGorunumu && !p.poroziteIsiHaritasi;
  if (etkin && !baloncukKipi) {
    if (ImGui::BeginCombo("Renk Rampası", rampaAdi(g.rampa))) {
      for (uint8_t r : RAMPA_SIRASI)
        if (ImGui::Selectable(rampaAdi(r), g.rampa == r)) {
          g.rampa = r;
          degisti = true;
        }
      ImGui::EndCombo();
    }
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("İnferno: algısal-düzgün, renk-körü dostu (önerilen). Turbo/Jet klasik.");
    degisti |= ImGui::Checkbox("Kademeli renk (15 band)", &g.kademeli);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Ayrık renk bantları değerleri okumayı kolaylaştırır");
    degisti |= ImGui::Checkbox("Yalnız sınır hücreler", &g.yalnizSinir);
    ImGui::SetNextItemWidth(150.0f);
    degisti |= ImGui::SliderFloat("Küp boyutu", &g.kupBoyu, 0.2f, 1.0f, "%.2f");
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "1.00 = aralıksız blok yüzey.  <1.00 = küpler küçülür,\naralarında boşluk kalır (kafes görünümü).");
    degisti |= ImGui::Checkbox("Oto min/max", &g.otoAralik);
    if (!g.otoAralik) {
      degisti |= ImGui::DragFloat("Min", &g.aralikMin, 0.5f, 0.0f, 0.0f, "%.3f");
      degisti |= ImGui::DragFloat("Max", &g.aralikMaks, 0.5f, 0.0f, 0.0f, "%.3f");
    }
  }
  auto esik = [&]() -> float {
    if (p.esikTaramasi && secili && p.esikOynatma.t > 0.0f)
      return secili->aralikMin + p.esikOynatma.t * (secili->aralikMaks - secili->aralikMin);
    return -0.5f;
  };
  auto yenile = [&]() {
    if (secili)
      sistem.sonucAlaniGoster(sim, secili->ad, esik());
    else
      sistem.isiHaritasiKur(sim);
  };
  if (etkin && !baloncukKipi) {
    int eksen = g.kesitEkseni + 1;
    ImGui::SetNextItemWidth(90.0f);
    if (ImGui::Combo("Kesit##kesitEksen", &eksen, KESIT_EKSENLERI, 4)) {
      g.kesitEkseni = eksen - 1;
      if (g.kesitEkseni == -1) {
        g.kesitKonumu = 1.0f;
        p.kesitOynatma.oynuyor = false;
      } else if (p.kesitOynatma.t <= 0.0f) {
        p.kesitOynatma.t = 1.0f;
        g.kesitKonumu = 1.0f;
      }
      degisti = true;
    }
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("Eksen boyunca animasyonlu düzlem süpürmesi (iç yapı turu)");
    if (g.kesitEkseni >= 0)
      seritCiz("##kesitSerit", p.kesitOynatma, 4.0, SeritIsaretleri(0), p.sonSeritGuncelleme,
               [&](double, bool) {
                 g.kesitKonumu = p.kesitOynatma.t;
                 yenile();
               });
  }
  if (secili) {
    if (ImGui::Checkbox("Eşik taraması (soyma)", &p.esikTaramasi)) {
      if (!p.esikTaramasi) p.esikOynatma.oynuyor = false;
      yenile();
    }
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "Alt eşik zamanla taranır: düşük değerli hücreler adım adım gizlenir,\nen kritik (yüksek değerli) "
          "bölge "
          "sona kalır");
    if (p.esikTaramasi) {
      seritCiz("##esikSerit", p.esikOynatma, 4.0, SeritIsaretleri(0), p.sonSeritGuncelleme,
               [&](double, bool) { yenile(); });
      ImGui::TextColored(ETIKET, "eşik: %.4g %s (üstü görünür)", static_cast<double>(esik()),
                         secili->birim.c_str());
    }
  } else if (p.esikTaramasi) {
    p.esikTaramasi = false;
    p.esikOynatma.oynuyor = false;
  }
  if (degisti) {
    if (baloncukKipi) {
      sistem.isiHaritasiDugumunuKaldir(sim);
      sistem.poroziteBaloncuklariKur(sim, true, sistem.poroziteEsigi(sim));
      p.baloncukYuzeyiEtkin = true;
    } else {
      if (p.baloncukYuzeyiEtkin) {
        sistem.poroziteBaloncuklariKur(sim, false, 0.5f);
        p.baloncukYuzeyiEtkin = false;
      }
      yenile();
    }
  }
  if (baloncukKipi && sistem.baloncukVarMi(sim))
    ImGui::TextColored(ETIKET, "🫧 baloncuk izo-yüzey aktif (eşik aşağıda)");
  if (etkin && s.alanDugumu != VARLIK_YOK) {
    const char* birim = secili ? secili->birim.c_str() : gorunumBirimi(g.tur);
    renkSkalasiCiz(g.rampa, s.alanAralikMin, s.alanAralikMaks, birim, poroziteGorunumu, g.kademeli,
                   g.bantSayisi, secili != nullptr);
    if (secili && secili->yaklasik) {
      ImGui::TextColored(ETIKET, "≈ yaklaşık türetim");
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", secili->aciklama.c_str());
    }
    // The automatic scale spans the middle of the values: the extremes beyond it are said.
    if (secili && g.otoAralik) {
      const std::string olcek = olcekSatiri(*secili);
      ImGui::PushStyleColor(ImGuiCol_Text, ETIKET);
      sarili(olcek);
      ImGui::PopStyleColor();
    }
    ImGui::TextColored(ETIKET, "%u hücre boyandı", s.alanElemanSayisi);
    if (Dugum* d = sahne.dugum(s.alanDugumu)) {
      ImGui::SetNextItemWidth(-1);
      ImGui::SliderFloat("##voxSaydam", &d->saydamlik, 0.1f, 1.0f, "Saydamlık %.2f");
    }
  }
}

void cepheBolumu(DokumSistemi& sistem, DokumSimulasyonu& s, const float* alan) {
  const VarlikId sim = s.varlik();
  DokumPencereDurumu& p = sistem.pencereDurumu(sim);
  const double toplam = s.katilasma.toplamSure;
  auto kur = [&](double t) {
    sistem.katilasmaGorunumuKur(sim, std::max(t, 0.02 * toplam), p.cepheKipi == 1);
  };
  if (ImGui::Checkbox("Katılaşma cephesi (pürüzsüz)", &p.cepheGosterilir)) {
    if (p.cepheGosterilir) {
      if (p.cepheOynatma.t <= 0.0f) p.cepheOynatma.t = 0.5f;
      kur(static_cast<double>(p.cepheOynatma.t) * toplam);
    } else {
      p.cepheOynatma.oynuyor = false;
      sistem.katilasmaDugumunuKaldir(sim);
    }
  }
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Katı/sıvı arayüzünü seçilen anda izo-yüzey olarak göster");
  if (!p.cepheGosterilir) return;
  ImGui::SetNextItemWidth(comboGenisligi(CEPHE_KIPLERI, 2, 170.0f));
  if (ImGui::Combo("##cepheMod", &p.cepheKipi, CEPHE_KIPLERI, 2))
    kur(static_cast<double>(p.cepheOynatma.t) * toplam);
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip(
        "Yalnız sıvı: katılaşan hücreler gizli — sona doğru beliren izole sıvı\nadacıklar besleme yolundan "
        "kopmuş "
        "çekinti/porozite adaylarıdır");
  DokumZamanCizelgesi& z = sistem.zamanCizelgesi(s);
  SeritIsaretleri isaretler(6);
  cepheIsaretleri(z, isaretler);
  seritCiz("##cepheSerit", p.cepheOynatma, toplam, isaretler, p.sonSeritGuncelleme,
           [&](double t, bool) { kur(t); });
  cepheAltyazisi(z.siraliKatilasma, toplam, p.cepheOynatma, alan);
  if (s.katilasmaDugumu != VARLIK_YOK) {
    if (p.cepheKipi == 1)
      renkSkalasiCiz(s.gorunum.rampa, 0.0f, static_cast<float>(toplam), "s", true, s.gorunum.kademeli,
                     s.gorunum.bantSayisi, false);
    else
      renkSkalasiCiz(s.gorunum.rampa, static_cast<float>(s.alasim.solidus - 50.0),
                     static_cast<float>(s.fdm.dokumSicakligi), "°C", true, s.gorunum.kademeli,
                     s.gorunum.bantSayisi, false);
  }
}

void poroziteBolumu(DokumSistemi& sistem, DokumSimulasyonu& s) {
  const VarlikId sim = s.varlik();
  float& esik = sistem.poroziteEsigi(sim);
  const dokum::PoroziteBolgeleri* pb = sistem.poroziteBolgeleri(sim, esik);
  if (!pb) return;
  ImGui::Separator();
  ImGui::TextColored(ETIKET, "Porozite");
  ImGui::TextUnformatted("Kalite: ");
  ImGui::SameLine();
  const int sinif = poroziteRenkSinifi(pb->ortalamaYuzde);
  ImGui::PushStyleColor(ImGuiCol_Text, sinif == 2 ? KOTU : sinif == 1 ? UYARI : IYI);
  sarili(fmt::format("%{:.2f} porozite ({:.0f} mm³ gözenek)", pb->ortalamaYuzde, pb->toplamHacim));
  ImGui::PopStyleColor();
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Toplam gözenek hacmi / parça hacmi (%.0f mm³, maks hücre %%%.1f)", pb->parcaHacmi,
                      pb->azamiYuzde);
  // The feeders and runners take the shrinkage on purpose; a misrun holds no pores. The part the
  // metal did not reach is the inlets' head's only with every cell under the level filled.
  const uint32_t ulasilamaz = s.dolum.eksikDolum ? dokum::ulasilamayanHucre(s) : 0;
  const bool basmada = ulasilamaz > 0 && dokum::dolmayanHucre(s.kafes, s.dolum) == ulasilamaz;
  for (const std::string& satir : poroziteEkSatirlari(*pb, basmada, dokum::eksikDolumKarari(s).kafesPayi)) {
    ImGui::PushStyleColor(ImGuiCol_Text, ETIKET);
    sarili(satir);
    ImGui::PopStyleColor();
  }
  bool baloncuk = sistem.baloncukVarMi(sim);
  if (ImGui::Checkbox("Baloncuk görünümü (x-ray)", &baloncuk))
    sistem.poroziteBaloncuklariKur(sim, baloncuk, esik);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Porozite > eşik bölgeleri blob izo-yüzey, parça saydam");
  // The threshold beside the check box when it fits there with its label, else under it.
  const ImGuiStyle& stil = ImGui::GetStyle();
  if (ImGui::GetItemRectSize().x + 2.0f * stil.ItemSpacing.x + 90.0f + stil.ItemInnerSpacing.x +
          ImGui::CalcTextSize("eşik").x <=
      ImGui::GetContentRegionAvail().x)
    ImGui::SameLine();
  ImGui::SetNextItemWidth(90.0f);
  if (ImGui::DragFloat("eşik##por", &esik, 0.05f, 0.1f, 10.0f, "%%%.1f")) {
    if (sistem.baloncukVarMi(sim)) sistem.poroziteBaloncuklariKur(sim, true, esik);
    DokumPencereDurumu& p = sistem.pencereDurumu(sim);
    if (s.gorunum.tur == 7 && p.seciliAlanAdi.empty() && p.poroziteIsiHaritasi) sistem.isiHaritasiKur(sim);
    pb = sistem.poroziteBolgeleri(sim, esik);
    if (!pb) return;
  }
  const auto& bolgeler = pb->bolgeler;
  if (bolgeler.empty()) {
    ImGui::TextColored(IYI, "✓ Eşik üstü porozite bölgesi yok");
    return;
  }
  const int sayi = static_cast<int>(bolgeler.size());
  const std::string baslik = poroziteBolgeBasligi(*pb, esik);
  ImGui::PushStyleColor(ImGuiCol_Text, ETIKET);
  sarili(baslik);
  ImGui::PopStyleColor();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Gözeneği en çok olan bölge başta; tıkla: odakla");
  // Most pores first: the region to act on heads the list.
  const std::vector<size_t> sira = poroziteBolgeSirasi(*pb);
  for (int i = 0; i < std::min(sayi, 20); ++i) {
    const size_t n = sira[static_cast<size_t>(i)];
    const dokum::PoroziteBolgesi& b = bolgeler[n];
    // Wrapped at the window's width, the whole line a button.
    const std::string satir = satirlaraBol(poroziteBolgeSatiri(b, i + 1), ImGui::GetContentRegionAvail().x) +
                              "##porB" + std::to_string(n);
    if (ImGui::Selectable(satir.c_str())) sistem.poroziteBolgesiGoster(sim, static_cast<int>(n));
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "Bölge %.2f mm³ · %u hücre · gözenek %.2f mm³\nOrtalama %%%.2f · Maks %%%.2f\n"
          "Sıcak nokta (bölgenin en son katılaşan hücresi; bölge onun beslediği hücreler):\n"
          "(%.1f, %.1f, %.1f) mm parça koordinatında, %.1f s",
          b.hacim, b.hucreSayisi, b.gozenekHacmi, b.ortalamaYuzde, b.azamiYuzde, b.sicakNokta.x,
          b.sicakNokta.y, b.sicakNokta.z, b.sicakNoktaSuresi);
  }
  if (sayi > 20) ImGui::TextColored(ETIKET, "… +%d bölge (eşiği yükselt)", sayi - 20);
}

// The caption over the 3D view for the active visual.
void durumAltyazisi(Sahne& sahne, DokumSistemi& sistem, DokumSimulasyonu& s, const float* alan) {
  const DokumPencereDurumu& p = sistem.pencereDurumu(s.varlik());
  const std::vector<dokum::SonucAlani>* alanlar =
      p.seciliAlanAdi.empty() ? nullptr : sistem.sonucAlanlari(s.varlik());
  const dokum::SonucAlani* secili = alanBul(alanlar, p.seciliAlanAdi);
  const char* metin = nullptr;
  const bool dolumVar = s.dolumDugumu != VARLIK_YOK && sahne.dugum(s.dolumDugumu);
  const bool cepheVar = s.katilasmaDugumu != VARLIK_YOK && sahne.dugum(s.katilasmaDugumu);
  if (s.alanDugumu != VARLIK_YOK && sahne.dugum(s.alanDugumu))
    metin = secili ? secili->ad.c_str() : gorunumEtiketi(s.gorunum.tur);
  else if (dolumVar)
    metin = sistem.dolumOnceki(s.varlik()) ? "Dolum (önceki sonuç)" : "Dolum";
  else if (cepheVar)
    metin = p.cepheKipi == 1 ? "Yalnız Sıvı" : "Katılaşma Cephesi";
  else if (sistem.baloncukVarMi(s.varlik()))
    metin = "Porozite";
  // Either playback caption takes row 0, so the status line moves up while either plays.
  const bool oynuyor = (dolumVar && p.dolumOynatma.oynuyor) || (cepheVar && p.cepheOynatma.oynuyor);
  if (metin) durumSatiriCiz(sistem, s, metin, oynuyor, alan);
}

}  // namespace

const char* gorunumEtiketi(uint8_t tur) {
  const YerlesikGorunum* g = gorunumBul(tur);
  return g ? g->etiket : "?";
}
const char* gorunumBirimi(uint8_t tur) {
  const YerlesikGorunum* g = gorunumBul(tur);
  return g ? g->birim : "";
}
bool dolumGerektirir(uint8_t tur) { return tur == 5 || tur == 6; }

double hucreTahmini(const DokumSimulasyonu& s) {
  const double R = static_cast<double>(s.cozunurluk) * 1.8;
  if (s.kafes.gecerli()) {
    const double uzun = std::max({s.kafes.nx, s.kafes.ny, s.kafes.nz, 1u});
    return static_cast<double>(s.kafes.hucreSayisi()) * std::pow(R / uzun, 3.0);
  }
  return R * R * R;
}

std::string hucreTahminiSatiri(double N, int& renkSinifi) {
  char sayi[32];
  if (N >= 1e6)
    std::snprintf(sayi, sizeof(sayi), "%.1fM", N / 1e6);
  else
    std::snprintf(sayi, sizeof(sayi), "%.0fK", N / 1000.0);
  char satir[128];
  if (N > 8e6) {
    renkSinifi = 2;
    std::snprintf(satir, sizeof(satir), "⚠ ≈%s hücre — çözüm ÇOK uzun sürer + yüksek RAM", sayi);
  } else if (N > 2e6) {
    renkSinifi = 1;
    std::snprintf(satir, sizeof(satir), "⏱ ≈%s hücre — çözüm dakikalar sürebilir", sayi);
  } else {
    renkSinifi = 0;
    std::snprintf(satir, sizeof(satir), "≈%s hücre (kalıp payı dahil)", sayi);
  }
  return satir;
}

std::vector<DolumSatiri> dolumSatirlari(const DokumSimulasyonu& s, const dokum::HavaAnalizi* h) {
  std::vector<DolumSatiri> satirlar;
  const dokum::DolumSonuc& d = s.dolum;
  if (!d.gecerli) return satirlar;
  auto ekle = [&satirlar](int sinif, std::string metin, std::string ipucu = {}) {
    satirlar.push_back({std::move(metin), sinif, std::move(ipucu)});
  };
  const double vk = s.alasim.campbellKritikHiz();
  const dokum::SphDolumSonuc& sph = s.sphSonuc;
  if (sph.sphSonucu && sph.azamiHiz > 0.0) {
    // A few splashing particles set the fastest one: the figure is the speed 99 % of the particles
    // stay at or below, at the step where that is highest (older results kept only the fastest).
    const bool dilim = sph.dilimHizi >= 0.0;
    // Older results read the percentile off the upper edge of its bin, which could pass the
    // fastest particle.
    const double hiz = dilim ? std::min(sph.dilimHizi, sph.azamiHiz) : sph.azamiHiz;
    ekle(hiz > vk ? 1 : 3,
         dilim ? fmt::format("Akış hızı (SPH, partiküllerin %99'u): {:.2f} m/s", hiz)
               : fmt::format("Azami akış hızı (SPH, en hızlı partikül): {:.2f} m/s", hiz),
         fmt::format(
             "Her adımda partiküllerin %99'unun altında kaldığı hızın en büyüğü; en hızlı tek partikül "
             "{:.2f} m/s\n{} partikül · {:.2f} kg · çözüm {:.1f} s",
             sph.azamiHiz, sph.partikulSayisi, sph.kutle, sph.cozumSuresi));
    if (hiz > vk)
      ekle(1, fmt::format("⚠ Campbell kritik hız aşımı (eşik {:.1f} m/s) — oksit/hava riski", vk));
    // The run's speeds against the bound it was held to, and the metal's energy against what the
    // inlets brought in (results stored before these were kept have neither).
    // A few particles an impact throws off may pass the bound (the guard judges the metal): the
    // fastest is then named spray.
    if (sph.hizSiniri > 0.0)
      ekle(0,
           fmt::format("Hızlar: giriş {:.2f} m/s, en hızlı {:.2f} m/s{}, sınır {:.2f} m/s", sph.girisHizi,
                       sph.azamiHiz, sph.azamiHiz > sph.hizSiniri ? " (sıçrantı)" : "", sph.hizSiniri),
           fmt::format("Sınır 1.5·√(v² + 2gh): girişin hızı ve yüksekliğinden kalıbın dibine düşüş. Bir "
                       "adımda partiküllerin %{:.0f}'inden ve bir hücrenin alacağından çoğu sınırı aşamaz, "
                       "hiçbiri {:g} katını: duvara çarpan metalin sıçrattığı birkaç partikül aşabilir",
                       100.0 * dokum::SPH_SPREY_PAYI, dokum::SPH_HIZ_KATI));
    if (sph.enerjiOrani >= 0.0)
      ekle(0, fmt::format("Enerji: giren {:.3f} J, akışkan {:.3f} J", sph.girenEnerji, sph.mekanikEnerji),
           fmt::format(
               "Akışkanın mekanik enerjisi (½mv² + mgh, kalıbın dibinden) girişlerin getirdiğini hiçbir "
               "adımda %5'ten çok aşamaz; en büyük oran {:.2f}. Aşan adım daha kısa zaman adımıyla "
               "yinelenir ({} kez)",
               sph.enerjiOrani, sph.tekrarlananAdim));
  }
  // The particle filling's mass balance: the metal in the cavity against what its cells hold at
  // the particles' packing, the figures "full" compares.
  if (const std::string dolu = dokum::sphDoluMetni(sph); !dolu.empty()) {
    const bool doldu = sph.bitis == dokum::SPH_BITIS_DOLDU || sph.bitis == dokum::SPH_BITIS_SEVIYEDE;
    const double butun =
        sph.basmaUstuHucre > 0 ? sph.basmaAltiKutle : sph.basmaAltiKutle + sph.basmaUstuKutle;
    ekle(doldu ? 3 : 1, dolu,
         fmt::format(
             "Partiküllerin merkezleri kalıp yüzeyinden yaklaşık bir yarıçap uzak durur: her hücre "
             "hacminin bu duvar payı düşülmüş kadarını alır (bir hücre kalınlığındaki kesitte yarısına "
             "kadar). Hücrelerin tamamı {:.2f} kg metal alır. Dolum süresi bu dengeye ulaşılan an.",
             butun));
  }
  // A particle run that could not pour all its metal in: what it delivered.
  const bool teslimEksik = sph.sphSonucu && sph.teslimEksik && d.eksikDolum;
  const Vec3<float> g = dokum::sonucunKurulumu(s).yercekimiYonu;
  double seviye = 0.0;
  const bool seviyeVar = dokum::erisimSeviyesi(s, seviye);
  // Cells over the level the inlets' head lifts the metal to: out of the inlets' reach. The cells
  // under it that stayed empty are a misrun, always; only with none of them are those over it no
  // misrun but the inlets' reach.
  const uint32_t ulasilamaz = d.eksikDolum ? dokum::ulasilamayanHucre(s) : 0;
  // The dry cells under the level against the metal delivered and what the lattice's cells hold:
  // a lattice that lays thin walls thicker than the part leaves cells dry that the casting's exact
  // metal cannot fill, and those are no misrun.
  const dokum::EksikDolumKarari karar = dokum::eksikDolumKarari(s);
  const uint32_t dolmayan = karar.kafesPayi ? 0 : karar.kuru;
  if (teslimEksik)
    ekle(2, dokum::sphTeslimSatiri(sph, g),
         dokum::sphBasmaSinirli(sph)
             ? "Girişin hızı metali v²/2g kadar yükseltir: havuz o seviyeye gelince giriş daha fazla metal "
               "basamaz. Üstündeki hücreler için daha yüksek bir giriş, düşey döküm ağzı ya da daha hızlı "
               "döküm gerekir"
             : "Girişler dökülecek metalin hepsini kalıba sokamadı: kalan metal girişte bekledi");
  if (const std::string pay = dokum::kafesPayiMetni(karar); !pay.empty())
    ekle(0, pay,
         "İnce kesitler kafeste parçadan kalın çıkar: hücreler parçanın kesin hacminden fazla metal alır, "
         "döküm "
         "ise parçanın kendi metalini döker. Islak hücreler dolu (denge eşiği %95), kalan metal yok — daha "
         "ince bir kafes bu hücreleri kaldırır");
  if (dolmayan > 0)
    ekle(2, seviyeVar
                ? fmt::format("⚠ Eksik dolum (misrun): {} hücreye metal ulaşmadı — girişin basma seviyesinin "
                              "({}) altında",
                              dolmayan, dokum::sphBasmaSeviyesiMetni(seviye, g))
                : fmt::format("⚠ Eksik dolum (misrun): {} hücreye metal ulaşmadı", dolmayan));
  // A pour short of what the cells it fills hold at the particles' packing cannot wet them all:
  // sections the lattice lays out thicker than the part (a 4 mm wall two cells of 3.6 mm) take
  // more metal than the casting has. Said with both figures, the misrun read against them.
  if (dolmayan > 0 && sph.sphSonucu && sph.kaviteAlir > 0.0 && sph.kurulumKutlesi > 0.0 &&
      sph.kurulumKutlesi < dokum::SPH_DOLU_ORANI * sph.kaviteAlir)
    ekle(1,
         fmt::format(
             "Dökülecek metal {:.3f} kg, hücrelerin partikül dizilişinde aldığının ({:.3f} kg) %{:.0f}'inden "
             "az: metal hücrelerin hepsine yetmez — daha ince bir kafes gerekir",
             sph.kurulumKutlesi, sph.kaviteAlir, 100.0 * dokum::SPH_DOLU_ORANI),
         fmt::format("Kafesin hücreleri {:.3f} kg metal alır: ince kesitler kafeste parçadan kalın çıkar, "
                     "döküm ise parçanın kendi metalini döker",
                     dokum::kaviteKutlesi(s.kafes, s.alasim)));
  if (ulasilamaz > 0) {
    // The metal those cells take: the particle run's figures, or the cells' own.
    const double ustKutle = sph.sphSonucu ? sph.basmaUstuKutle : dokum::ulasilamayanKutle(s);
    ekle(1,
         fmt::format("Girişin erişemediği: {} hücre ({:.2f} kg) {}'nin üstünde — {}", ulasilamaz, ustKutle,
                     dokum::sphBasmaSeviyesiMetni(seviye, g),
                     dolmayan > 0 ? "metal bu seviyeye de ulaşmadı" : "eksik dolum değil"),
         sph.sphSonucu
             ? fmt::format("Girişin basma yüksekliğinin altında {:.2f} kg, üstünde {:.2f} kg metal yeri var",
                           sph.basmaAltiKutle, sph.basmaUstuKutle)
             : std::string("Girişin hızı metali v²/2g kadar yükseltir (partikül dolumunun bulduğu "
                           "seviye): üstündeki hücreler bu girişten dolamaz"));
  }
  if (d.sogukBirlesmeSayisi > 0)
    ekle(2, fmt::format("⚠ Soğuk-birleşme riski: {} hücre", d.sogukBirlesmeSayisi));
  else
    ekle(3, "✓ Soğuk-birleşme riski yok");
  // Air is trapped in the cells whose air cannot rise out (a dome, a pocket over a ceiling), and
  // bubbles form where the metal can come faster than the critical speed or fronts meet: readings
  // of the shape and the inlets, so that every filling of them gives the same verdicts, word for
  // word.
  const uint32_t kapan = h ? h->hapsolanHucre : d.havaKapaniSayisi;
  const uint32_t cep = h ? h->hapsolanCep : 0;
  if (kapan > 0 || cep > 0)
    ekle(1, fmt::format("⚠ Hava kapanı riski: {} hücre (havası yukarı kaçamıyor), {} kapalı cep", kapan, cep),
         "Kapalı cep: havası açık üst yüzeye kaçamayan, birbirine değen hücreler — parçanın biçiminden");
  else
    ekle(3, "✓ Hava kapanı riski yok");
  // The arrival-time filling with a mould holds the metal back where trapped air cannot leak out
  // in time: what this run did, told apart from the verdict.
  if (d.kapaliCepSayisi > 0)
    ekle(1, fmt::format("⚠ Hapsolan havayla boş kalan: {} hücre", d.kapaliCepSayisi),
         "Kalıptan vaktinde sızamayan havanın metali tuttuğu hücreler — bu dolumun sonucu");
  if (!h) return satirlar;
  if (h->riskliHucre > 0)
    ekle(1, fmt::format("⚠ Kabarcık riski: {} hücre (risk 0.5'in üstünde)", h->riskliHucre),
         "Kabarcık riski: metalin girişten düşerek kritik hızın üstüne çıkabildiği ve girişlerden gelen "
         "cephelerin karşılaştığı hücreler — parçanın biçiminden ve girişlerden");
  else
    ekle(3, "✓ Kabarcık riski yok");
  ekle(h->azamiCepheHizi > vk ? 1 : 0,
       fmt::format("Azami cephe hızı (varış zamanlarından): {:.2f} m/s", h->azamiCepheHizi),
       "Bir hücre boyunun, ondan önce dolan komşusuyla varış zamanı farkına oranı");
  if (h->azamiCepheHizi > vk)
    ekle(1, fmt::format("⚠ Campbell kritik hız aşımı (eşik {:.1f} m/s) — hava/oksit riski", vk));
  return satirlar;
}

std::vector<size_t> poroziteBolgeSirasi(const dokum::PoroziteBolgeleri& pb) {
  std::vector<size_t> sira(pb.bolgeler.size());
  for (size_t i = 0; i < sira.size(); ++i) sira[i] = i;
  std::stable_sort(sira.begin(), sira.end(), [&pb](size_t a, size_t b) {
    return pb.bolgeler[a].gozenekHacmi > pb.bolgeler[b].gozenekHacmi;
  });
  return sira;
}

std::string poroziteBolgeBasligi(const dokum::PoroziteBolgeleri& pb, float esik) {
  double gozenek = 0.0, hacim = 0.0;
  for (const dokum::PoroziteBolgesi& b : pb.bolgeler) {
    gozenek += b.gozenekHacmi;
    hacim += b.hacim;
  }
  const auto pay = [](double a, double b) { return b > 0.0 ? 100.0 * a / b : 0.0; };
  return fmt::format(
      "Bölgeler ({}), porozite > %{:.1f}: {:.0f} mm³ gözenek (toplamın %{:.0f}), {:.0f} mm³ "
      "bölge (parçanın %{:.0f})",
      pb.bolgeler.size(), esik, gozenek, pay(gozenek, pb.toplamHacim), hacim, pay(hacim, pb.parcaHacmi));
}

std::vector<std::string> poroziteEkSatirlari(const dokum::PoroziteBolgeleri& pb, bool basmaSinirli,
                                             bool kafesPayi) {
  std::vector<std::string> satirlar;
  if (pb.gatingHacmi > 0.0)
    satirlar.push_back(
        fmt::format("Besleyici ve yolluklar: %{:.2f} ({:.0f} mm³ gözenek / {:.0f} mm³) — parçaya sayılmadı",
                    100.0 * pb.gatingGozenek / pb.gatingHacmi, pb.gatingGozenek, pb.gatingHacmi));
  if (pb.dolmayanHacim > 0.0 && basmaSinirli)
    satirlar.push_back(
        fmt::format("Metal ulaşmayan: {:.0f} mm³ parça — gözenek değil; girişin basma yüksekliğinin "
                    "üstü bu girişten dolamaz",
                    pb.dolmayanHacim));
  else if (pb.dolmayanHacim > 0.0 && kafesPayi)
    satirlar.push_back(
        fmt::format("Metal ulaşmayan: {:.0f} mm³ — gözenek değil; kafesin payı (ince kesitler "
                    "kafeste parçadan kalın), eksik dolum değil",
                    pb.dolmayanHacim));
  else if (pb.dolmayanHacim > 0.0)
    satirlar.push_back(fmt::format("Eksik dolum: {:.0f} mm³ parçaya metal ulaşmadı — gözenek değil, misrun",
                                   pb.dolmayanHacim));
  return satirlar;
}

std::string poroziteBolgeSatiri(const dokum::PoroziteBolgesi& b, int sira) {
  const char* tur = b.tur == dokum::POROZITE_CEKME ? "Çekme ⬇"
                    : b.tur == dokum::POROZITE_GAZ ? "Gaz 🫧"
                                                   : "Karışık ⬇🫧";
  // Where it is: the hot spot it grew from, in the part's coordinates (its time in the tooltip).
  return fmt::format("{}. {}  {:.1f} mm³ gözenek · {:.0f} mm³ · ({:.0f}, {:.0f}, {:.0f}) mm", sira, tur,
                     b.gozenekHacmi, b.hacim, b.sicakNokta.x, b.sicakNokta.y, b.sicakNokta.z);
}

std::string niyamaRiskSatiri(uint32_t hucre, double esik, double parcaHucresi) {
  std::string satir = esik > 0.0
                          ? fmt::format("⚠ Porozite riski: {} hücre Niyama {:.2f} altında", hucre, esik)
                          : fmt::format("⚠ Porozite riski: {} hücre Niyama eşiğinin altında", hucre);
  if (parcaHucresi > 0.0) satir += fmt::format(" (parçanın %{:.0f})", 100.0 * hucre / parcaHucresi);
  return satir;
}

std::string olcekSatiri(const dokum::SonucAlani& a) {
  // A field with a scale of its own says that scale, not quantiles it does not use.
  if (a.sabitOlcek)
    return fmt::format("Ölçek {:.3g}–{:.3g} (alanın sabit ölçeği); değerler {:.3g} … {:.3g}", a.aralikMin,
                       a.aralikMaks, a.enKucuk, a.enBuyuk);
  return fmt::format("Ölçek %{:.0f}–%{:.0f} dilim; değerler {:.3g} … {:.3g}", 100.0 * a.altQuantil,
                     100.0 * a.ustQuantil, a.enKucuk, a.enBuyuk);
}

std::string dokumKutlesiMetni(const DokumSimulasyonu& s) {
  const double rho = s.alasim.yogunluk * 1e-9;  // kg/mm³
  // Grams below a kilogram: a small part's mass would read 0.000 kg.
  auto kutle = [](double kg) {
    return kg < 1.0 ? fmt::format("{:.1f} g", kg * 1000.0) : fmt::format("{:.3f} kg", kg);
  };
  return fmt::format("Döküm {:.0f} mm³ · {} (parça {})", s.dokumHacmi, kutle(s.dokumHacmi * rho),
                     kutle(s.modul.hacim * rho));
}

bool dolumTamamlandi(const dokum::DolumSonuc& d) { return d.gecerli && !d.eksikDolum && d.doluHucre > 0; }

bool dolumTamamlandi(const DokumSimulasyonu& s) {
  // A particle filling is full by its mass balance (a result stored before it was kept, by its cells).
  const dokum::SphDolumSonuc& r = s.sphSonuc;
  const bool dengede = !r.sphSonucu || r.kaviteAlir < 0.0 || r.bitis == dokum::SPH_BITIS_DOLDU;
  return dolumTamamlandi(s.dolum) && dengede;
}

std::string dolumSuresiMetni(const DokumSimulasyonu& s) {
  if (dolumTamamlandi(s)) return fmt::format("{:.4f} s", s.dolum.dolumSuresi);
  return fmt::format("— kalıp dolmadı (son varış {:.4f} s)", s.dolum.dolumSuresi);
}

std::string dolumSuresiMetni(const dokum::DolumSonuc& d) {
  if (dolumTamamlandi(d)) return fmt::format("{:.4f} s", d.dolumSuresi);
  // A filling that left cells unreached has no fill time: the last arrival is not one.
  return fmt::format("— kalıp dolmadı (son varış {:.4f} s)", d.dolumSuresi);
}

std::string otomatikGirisMetni(const dokum::OtomatikGiris& o, bool elle) {
  const char* yer = elle ? "seçilen hücre" : "en üst metal hücre";
  if (!o.gecerli) return fmt::format("Giriş: {} (oto) — döküm ağzı kafes kurulunca boyutlanır", yer);
  return fmt::format(
      "Giriş: {} (oto), Ø{:.0f} mm döküm ağzı — {:.3f} kg / {:.2f} s, {:.2f} m/s (kritik {:.1f} m/s)", yer,
      o.cap, o.kutle, o.sure, o.hiz, o.kritikHiz);
}

std::string sphTahminAyrintisi(const dokum::SphSureTahmini& t, double maliyet) {
  if (!t.gecerli) return {};
  const double adimSuresi = t.adim > 0.0 ? t.zaman / t.adim : 0.0;
  std::string m = fmt::format(
      "Dökülen {:.0f} partikül (kalıbın aldığı metal) + {:.0f} duvar partikülü\n"
      "{:.0f} adım = {:.2f} s dolum / ortalama {:.3f} ms adım (CFL: en hızlı giriş {:.2f} m/s ve düşüşü)\n"
      "Adım başına ortalama {:.0f} partikül, {:.1f} çözücü geçişi: {:.3g} partikül-adım",
      t.partikul, t.duvar, t.adim, t.zaman, 1000.0 * adimSuresi, t.girisHizi, t.ortalamaPartikul,
      t.ortalamaGecis, t.adim * t.ortalamaPartikul);
  if (maliyet > 0.0)
    m += fmt::format("\nİş {:.3g} birim × {:.2g} s (bu makinede kısa bir ölçüm koşusuyla bir kez ölçülen)",
                     t.is, maliyet);
  return m + "\nKısaltmak için partikül yarıçapını büyütün.";
}

std::string sphTahminBasmaMetni(const dokum::SphSureTahmini& t, Vec3<float> yercekimi) {
  if (!t.gecerli || t.basmaUstuHucre == 0) return {};
  return fmt::format("⚠ Girişin basma yüksekliği {}: üstündeki {} hücre bu girişten dolmaz",
                     dokum::sphBasmaSeviyesiMetni(t.basmaSeviyesi, yercekimi), t.basmaUstuHucre);
}

std::vector<std::string> sphTahminDiskMetinleri(const dokum::SphSureTahmini& t,
                                                const dokum::DokumKurulum& k) {
  std::vector<std::string> satirlar;
  if (!t.gecerli) return satirlar;
  if (std::string hata = dokum::sphDiskPayiHatasi(k, t.diskPaylari, t.akisPaylari); !hata.empty()) {
    satirlar.push_back("⚠ " + hata);
    return satirlar;
  }
  size_t i = 0;
  for (size_t n = 0; n < k.girisler.size(); ++n) {
    const dokum::DokumGiris& g = k.girisler[n];
    if (!(g.aktif && g.kutle > 0.0 && g.sure > 0.0)) continue;
    const double pay = i < t.diskPaylari.size() ? t.diskPaylari[i] : 1.0;
    const double akis = i < t.akisPaylari.size() && t.akisPaylari[i] > 0.0 ? t.akisPaylari[i] : 1.0;
    ++i;
    // The disc pours at the set-up's speed: over the set-up's time divided by the share of the
    // flow its points carry and by the share of them the walls leave.
    const double sure = g.sure / (pay * akis);
    const bool akisFarkli = std::abs(akis - 1.0) > dokum::SPH_DISK_AKIS_UYARISI;
    if (pay < 1.0 && akisFarkli)
      satirlar.push_back(
          fmt::format("⚠ Giriş {}: duvarlar diskinin %{:.0f} kadarına yer bırakıyor, partikülleri kesitin "
                      "akışının %{:.0f} kadarını taşıyor — aynı hızla {:.1f} s yerine {:.1f} s'de dökülür",
                      n + 1, 100.0 * pay, 100.0 * akis, g.sure, sure));
    else if (pay < 1.0)
      satirlar.push_back(
          fmt::format("⚠ Giriş {}: duvarlar diskinin %{:.0f} kadarına yer bırakıyor — aynı hızla {:.1f} s "
                      "yerine {:.1f} s'de dökülür",
                      n + 1, 100.0 * pay, g.sure, sure));
    else if (akisFarkli)
      satirlar.push_back(
          fmt::format("⚠ Giriş {}: diskinin partikülleri kesitin akışının %{:.0f} kadarını taşıyor — aynı "
                      "hızla {:.1f} s yerine {:.1f} s'de dökülür",
                      n + 1, 100.0 * akis, g.sure, sure));
  }
  return satirlar;
}

std::string sphTahminiMetni(const dokum::SphSureTahmini& t) {
  // The poured particles apart from the wall particles that line the mould: the automatic
  // particle size is chosen for the poured ones.
  // Before this machine's cost of a step is known, the steps alone.
  if (!(t.saniye > 0.0))
    return fmt::format(
        "⏱ Tahmini süre: makine hızı ölçülüyor ({:.1f}K dökülen + {:.1f}K duvar partikülü · {:.0f} adım)",
        t.partikul / 1000.0, t.duvar / 1000.0, t.adim);
  return fmt::format("⏱ Tahmini süre ≈ {} ({:.1f}K dökülen + {:.1f}K duvar partikülü · {:.0f} adım)",
                     sureMetni(t.saniye), t.partikul / 1000.0, t.duvar / 1000.0, t.adim);
}

std::string oncekiDolumMetni(const DokumSistemi& sistem, VarlikId sim) {
  if (!sistem.dolumOnceki(sim)) return {};
  return sistem.dolumIptalEdildi(sim) ? "⚠ Önceki dolum sonucu gösteriliyor — son dolum iptal edildi"
                                      : "⚠ Önceki dolum sonucu gösteriliyor — son dolum başarısız oldu";
}

int poroziteRenkSinifi(double oran) { return oran > 1.0 ? 2 : oran > 0.3 ? 1 : 0; }

bool dokumPenceresiAc(DokumSistemi& sistem, VarlikId sim) {
  if (sim == VARLIK_YOK || !sistem.simulasyon(sim)) return false;
  sistem.pencereBayraklari(sim).acik = true;
  return true;
}

void dokumPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, DokumSistemi& sistem, const float* altyaziAlani) {
  auto& harita = sistem.pencereBayraklari_;
  // Entering the casting workbench (or a casting command) asks for the casting windows: with none
  // open, the latest simulation's window opens.
  if (sistem.pencereBayragi) {
    sistem.pencereBayragi = false;
    bool acikVar = false;
    for (const auto& [id, b] : harita) acikVar |= b.acik && sistem.simulasyon(id);
    if (!acikVar && !sistem.simulasyonlar().empty()) dokumPenceresiAc(sistem, sistem.simulasyonlar().back());
  }
  for (auto it = harita.begin(); it != harita.end();) {
    if (it->second.acik) {
      if (DokumSimulasyonu* s = sistem.simulasyon(it->first)) {
        ++it;
        dokumPenceresiCiz(cekirdek, sahne, sistem, *s, altyaziAlani);
        continue;
      }
    }
    // A closed window, or a simulation deleted elsewhere: its entry goes, except the pin flag.
    if (!it->second.ustteTut) {
      it = harita.erase(it);
    } else {
      it->second.acik = false;
      ++it;
    }
  }
}

void dokumPenceresiCiz(Cekirdek& cekirdek, Sahne& sahne, DokumSistemi& sistem, DokumSimulasyonu& s,
                       const float* altyaziAlani) {
  const VarlikId sim = s.varlik();
  DokumPencereBayraklari& bayrak = sistem.pencereBayraklari(sim);
  char baslik[160];
  std::snprintf(baslik, sizeof(baslik), "🔥 %s%s###dokum_%u", s.ad().c_str(), s.katilasmaBayat ? " *" : "",
                sim);
  // First use: its size; the shell opens it in free space of the view, clear of the windows open
  // already, the part and the view's corner tripod (a fixed corner put every casting window on
  // the same spot, over the tripod).
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const float genislik = 440.0f;
  ImGui::SetNextWindowSize(ImVec2(genislik, std::clamp(vp->WorkSize.y - 330.0f, 240.0f, 600.0f)),
                           ImGuiCond_FirstUseEver);
  ui::ustteTutPencereSinifi(bayrak.ustteTut);
  bool acik = true;
  const bool gorunur = ImGui::Begin(baslik, &acik);
  if (!gorunur) {
    ImGui::End();
    if (!acik) {
      secimiBitir(sistem, sim);
      sistem.pencereBayraklari(sim).acik = false;
    }
    return;
  }
  char pimId[32];
  std::snprintf(pimId, sizeof(pimId), "dokum_%u", sim);
  ui::ustteTutDugmesi(pimId, &bayrak.ustteTut);
  const bool mesgul = sistem.calisiyorMu(sim);
  // Fields leave room for the longest label at their right, however narrow the window.
  float etiket = 0.0f;
  for (const char* e : {"Döküm Sıcaklığı", "Çözünürlük (hücre)", "Yukarı Akış Cezası", "Cephe Soğuması"})
    etiket = std::max(etiket, ImGui::CalcTextSize(e).x);
  ImGui::PushItemWidth(-(etiket + ImGui::GetStyle().ItemInnerSpacing.x));

  ImGui::TextColored(ETIKET, "Hedef Gövde");
  const Dugum* hedef = s.hedefGovde != VARLIK_YOK ? sahne.dugum(s.hedefGovde) : nullptr;
  ImGui::TextUnformatted(hedef ? hedef->ad.c_str() : "(ilk görünür gövde)");

  malzemeBolumu(sistem, s);
  parametreBolumu(s);
  kurulumBolumu(sahne, sistem, s);
  dolumBolumu(sahne, sistem, s, mesgul, altyaziAlani);
  katilasmaBolumu(cekirdek, sistem, s, mesgul);

  ImGui::Separator();
  ImGui::TextColored(ETIKET, "Sonuç");
  const dokum::KatilasmaSonuc& k = s.katilasma;
  if (!k.gecerli) {
    ImGui::TextColored(ETIKET, "henüz çözülmedi");
  } else {
    // The figures below are the last run's: after an input changed they no longer answer it.
    if (s.katilasmaBayat) {
      ImGui::PushStyleColor(ImGuiCol_Text, UYARI);
      sarili("⟳ Girdiler değişti — sonuçlar son çözümden");
      ImGui::PopStyleColor();
    }
    ImGui::TextUnformatted("Toplam katılaşma: ");
    ImGui::SameLine();
    ImGui::TextColored(DEGER, "%.2f s", k.toplamSure);
    // The part's own cells under the threshold, counted with the feeders and runners apart as the
    // part's cells below are (the run's own count takes them in: 407 cells were "%140" of a part
    // with a feeder); the run's count over the whole casting only without that analysis.
    const dokum::PoroziteBolgeleri* pb = sistem.poroziteBolgeleri(sim, sistem.poroziteEsigi(sim));
    const uint32_t altinda = pb ? pb->niyamaAltiHucre : k.esikAltiHucre;
    ImGui::TextUnformatted("Min Niyama: ");
    ImGui::SameLine();
    ImGui::TextColored(altinda ? KOTU : IYI, "%.3f (°C·s)^½/mm", k.minNiyama);
    if (altinda) {
      ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0.32f, 0.10f, 0.10f, 1.0f));
      // As tall as its wrapped line: a fixed height cut the line at the window's edge.
      ImGui::BeginChild("risk", ImVec2(-1, 0), ImGuiChildFlags_AutoResizeY);
      const double hucre = s.kafes.hucreHacmi() * 1e9;
      // Counted here under the threshold as it stands; the run's own count under the one it ran with.
      const double esik = pb ? s.etkinNiyamaEsigi() : s.katilasmaBayat ? 0.0 : s.etkinNiyamaEsigi();
      const std::string satir =
          niyamaRiskSatiri(altinda, esik, pb && hucre > 0.0 ? pb->parcaHacmi / hucre : 0.0);
      ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
      sarili(satir);
      ImGui::PopStyleColor();
      if (ImGui::IsItemHovered())
        ImGui::SetTooltip(
            "Niyama eşiğinin altındaki parça hücreleri. Porozite tahmini (aşağıda) alaşımın kritik Niyama "
            "değerini (%.2f) kullanır: onun iki katının altında çekme gözeneği başlar.",
            s.alasim.kritikNiyama());
      ImGui::EndChild();
      ImGui::PopStyleColor();
    }
    // The last place to freeze left in the part with shrinkage pores has no feeder to draw them
    // from: the hot spot the marker stands on and the porosity below read.
    const dokum::SicakNokta* sicak = sistem.sicakNokta(sim);
    if (sicak && sicak->beslenmiyor) {
      ImGui::PushStyleColor(ImGuiCol_Text, KOTU);
      sarili(BESLENMEYEN_SICAK_NOKTA);
      ImGui::PopStyleColor();
    } else if (!altinda) {
      ImGui::TextColored(IYI, "✓ Porozite riski düşük");
    }
    sarili(fmt::format("Hot-spot süresi: {:.2f} s (en son katılaşan bölge)",
                       sicak ? sicak->sure : k.sicakNoktaSuresi));
    if (ImGui::Button("🎯 Hot-spot'u 3B'de İşaretle", ImVec2(-1, 0))) sistem.sicakNoktaGoster(sim);
    beslemeBolumu(sistem, s);
    hacimGorunumu(sahne, sistem, s);
    cepheBolumu(sistem, s, altyaziAlani);
    poroziteBolumu(sistem, s);
  }
  durumAltyazisi(sahne, sistem, s, altyaziAlani);
  ImGui::PopItemWidth();

  ImGui::Separator();
  if (ImGui::Button("🗑 Sil", ImVec2(-1, 0))) {
    secimiBitir(sistem, sim);
    sistem.simulasyonSil(sim);
    sistem.pencereBayraklari(sim).acik = false;
    ImGui::End();
    return;
  }
  ImGui::End();
  if (!acik) {
    secimiBitir(sistem, sim);
    sistem.pencereBayraklari(sim).acik = false;
  }
}

void ZerkaDokumPanel::ciz(UygulamaBaglam& baglam) {
  if (baglam.cekirdek && baglam.sahne)
    dokumPencereleriCiz(*baglam.cekirdek, *baglam.sahne, sistem_, baglam.gorunumSerbestAlani);
}

}  // namespace zerka
