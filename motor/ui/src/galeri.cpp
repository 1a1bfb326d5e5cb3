// The UI kit gallery window "✨ ZerkaUi Galerisi".
#include "zerka/ui/galeri.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "zerka/ui/agac_gorunum.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/arac_cubugu.h"
#include "zerka/ui/arac_halkasi.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/hover_kart.h"
#include "zerka/ui/kart.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/oynatma.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/sonuc_bilesen.h"
#include "zerka/ui/tema.h"
#include "zerka/ui/temel_bilesen.h"
#include "zerka/ui/tuval.h"

namespace zerka::ui {
namespace {

// Registered by takimKartlari as galeri_freze. The drawing is a ring with a hub and four
// triangular teeth, on a 64 by 64 view box that matches the size passed when it is loaded.
const char* kFrezeSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<circle cx='32' cy='32' r='26' fill='none' stroke='#22c0ff' stroke-width='5'/>"
    "<circle cx='32' cy='32' r='9' fill='#d857ff'/>"
    "<polygon points='32,14 27,4 37,4' fill='#22c0ff'/>"
    "<polygon points='32,50 27,60 37,60' fill='#22c0ff'/>"
    "<polygon points='14,32 4,27 4,37' fill='#22c0ff'/>"
    "<polygon points='50,32 60,27 60,37' fill='#22c0ff'/>"
    "</svg>";

// Demonstration state: lives as long as the program; closing the window keeps it.
struct GaleriDurumu {
  bool ustte = false;
  bool aurora = true;
  bool otomatik = true;
  bool simulasyon = false;
  int glif = 0;
  bool sahnedenSec = false;
  float konum[3] = {12.5f, 0.0f, -3.2f};
  float cap = 25.4f;
  float aci = 30.0f;
  float kadran = 45.0f;
  // Index into the view names of kadranBolumu; -1 means nothing has been picked yet and is shown
  // as a dash.
  int bakis = -1;
  float zAlt = 2.0f, zUst = 8.5f;
  int serit = 2;
  int takim = 0;
  char sonRadyal[64] = "-";
  char sonIsaret[64] = "-";
  TarayiciOgesi dugumler[7];
  int imlec = 4;
  // tool ring: kind 0 face, 1 edge, 2 vertex
  int halkaTuru = 0;
  bool halkaRadyal = false;
  bool halkaGorunur = false;
  // Screen position taken when the ring is switched on, so the ring stays put while the mouse
  // moves.
  ImVec2 halkaMerkezi{0, 0};
  // Borrowed from the label of the chosen ring item, not copied, so that text has to outlive this
  // state. Null until the first choice.
  const char* halkaSecimi = nullptr;
  float kesit = 12.0f;
  int sonucKare = 0;
  SonucTarayiciDurum sonuc;  // stopped, 6 frames per second
  int sekme = 0;
  int segment = 2;
  char arama[64] = "";
  int bolunti = 12;
  float renk[4] = {0.13f, 0.75f, 1.0f, 1.0f};
  bool gelismis = true;
  float ayrac = 140.0f;
  bool onay = false;
  bool hoverAcik = true;
  // CAD/CAM convenience
  float nominal = 25.0f, ustSapma = 0.021f, altSapma = 0.0f;
  int csys = 0;
  int malzeme = 0;
  int cncTakim = 0;
  // These defaults agree with the 10 mm, 4 tooth cutter given to kesmeVerisi: pi * 10 * 1000 /
  // 1000 is about 31.4 for vc, and 200 / (1000 * 4) is 0.05 for fz. Change them together.
  float n = 1000.0f, f = 200.0f, vc = 31.4f, fz = 0.05f;
  float cevir = 1.0f;
  int kaynak = 2, hedef = 0;
  char ifade[64] = "kalinlik * 2 + 5";
  int yakalama = 0x15;
  float izgara = 1.0f;
  int kesitEkseni = 2;
  float kesitOfseti = 0.0f;
  bool kesitTers = false, kesitAktif = true;
  char agacDurumu[128] = "";
  // Set by durum() on its first call so that the tables and nodes are filled once.
  bool kurulu = false;
};

// These four tables are filled by durum(), so go through it before reading them. They sit at
// namespace scope because g_radyal keeps pointers into the two sub-menu arrays from one frame to
// the next.
RadyalOge g_olcumAlt[3];
RadyalOge g_kesAlt[3];
RadyalOge g_radyal[6];
IsaretOge g_isaret[6];

AgacDugum agacDugumu(uint64_t kimlik, const char* ad, const char* simge, const float* renk,
                     std::vector<AgacDugum> cocuklar = {}) {
  AgacDugum d;
  d.kimlik = kimlik;
  d.ad = ad;
  d.simge = kitaplik::Simge(simge);
  // A null colour leaves the default of AgacDugum in place; otherwise the pointer must lead to
  // four floats.
  if (renk) std::copy(renk, renk + 4, d.renk);
  d.cocuklar = std::move(cocuklar);
  return d;
}

// The demonstration tree: a product with a body and a coupling, and a machining programme.
AgacGorunum& galeriAgaci() {
  static AgacGorunum agac;
  // Filled while the list is empty, which means on first use; edits made later through the
  // returned reference, such as renames, survive the following frames. Ids must stay unique in the
  // whole tree, since agactaBul stops at the first match.
  if (agac.dugumler.empty()) {
    static constexpr float kEskiz[4] = {1.0f, 0.75f, 0.2f, 1.0f};
    static constexpr float kOzellik[4] = {0.3f, 0.65f, 1.0f, 1.0f};
    static constexpr float kCam[4] = {0.85f, 0.35f, 1.0f, 1.0f};
    agac.dugumler.push_back(agacDugumu(
        1, "Ürün1", "📦", nullptr,
        {agacDugumu(10, "Gövde", "⬡", kOzellik,
                    {agacDugumu(100, "Sketch.1", "✏", kEskiz), agacDugumu(101, "Pad.1", "⬆", kOzellik),
                     agacDugumu(102, "Cep.1", "⬇", kOzellik), agacDugumu(103, "Pah.1", "◣", kOzellik)}),
         agacDugumu(11, "Kaplin", "⚙", kOzellik,
                    {agacDugumu(110, "Sketch.2", "✏", kEskiz), agacDugumu(111, "Shaft.1", "⬤", kOzellik)})}));
    agac.dugumler.push_back(
        agacDugumu(2, "Üretim Programı", "🛠", nullptr,
                   {agacDugumu(20, "Kaba Frezeleme", "▣", kCam), agacDugumu(21, "Finiş", "◈", kCam),
                    agacDugumu(22, "Delik Delme", "◉", kCam)}));
  }
  return agac;
}

// Depth first, the first node with the id.
AgacDugum* agactaBul(std::vector<AgacDugum>& dugumler, uint64_t kimlik) {
  // The returned pointer leads into the vectors themselves, so adding or removing nodes can leave
  // it dangling; use it at once. Looking for 101 visits 1, 10, 100 and then 101, before the Kaplin
  // branch is reached.
  for (AgacDugum& d : dugumler) {
    if (d.kimlik == kimlik) return &d;
    if (AgacDugum* c = agactaBul(d.cocuklar, kimlik)) return c;
  }
  return nullptr;
}

// The gallery's own toolbar system with one free toolbar; its buttons only show themselves.
AracCubuguSistemi& galeriCubuklari() {
  static AracCubuguSistemi sistem;
  // The same fill-when-empty scheme as the tree: the toolbar is added once, and its later state
  // stays in the static system.
  if (sistem.cubuklar.empty()) {
    AracCubugu c;
    c.ad = "galeri_cubuk";
    c.baslik = "Geometri";
    c.yapisma = 0;
    c.konum = ImVec2(160, 160);
    const char* butonlar[6][2] = {{"📦", "Kutu"}, {"⬡", "Silindir"}, {"⬆", "Pad"},
                                  {"⬇", "Cep"},  {"◣", "Pah"},      {"◉", "Delik"}};
    for (const auto& b : butonlar) {
      AracButonu buton;
      buton.simgeMetni = b[0];
      buton.etiket = b[1];
      c.butonlar.push_back(std::move(buton));
    }
    sistem.ekle(std::move(c));
  }
  return sistem;
}

// Single access point to the gallery state. The first call also fills the menu tables, so the
// sections that receive its result can use them without a check of their own.
GaleriDurumu& durum() {
  static GaleriDurumu d;
  if (!d.kurulu) {
    d.kurulu = true;
    const char* olcum[3][2] = {{"Kumpas", "⊟"}, {"Cetvel", "↔"}, {"Açı", "∠"}};
    const char* kes[3][2] = {{"Profil", "▭"}, {"Cep", "▣"}, {"Delik", "◉"}};
    for (int i = 0; i < 3; ++i) {
      g_olcumAlt[i].etiket = olcum[i][0];
      g_olcumAlt[i].simge = olcum[i][1];
      g_kesAlt[i].etiket = kes[i][0];
      g_kesAlt[i].simge = kes[i][1];
    }
    const char* radyal[6][2] = {{"Seç", "➤"}, {"Ölçüm", "📏"}, {"Kes", "✂"}, {"Gizle", "👁"}, {"Sil", "🗑"}, {"Özellik", "⚙"}};
    for (int i = 0; i < 6; ++i) {
      g_radyal[i].etiket = radyal[i][0];
      g_radyal[i].simge = radyal[i][1];
    }
    // Only entries 1 and 2 open a sub-menu. altSayisi must match the length of the array behind
    // alt, because the menu gets a bare pointer.
    g_radyal[1].alt = g_olcumAlt;
    g_radyal[1].altSayisi = 3;
    g_radyal[2].alt = g_kesAlt;
    g_radyal[2].altSayisi = 3;
    // yuva is the direction given to an entry and is independent of its place in the table:
    // Kopyala is entry 4 but takes direction 1. Direction 3 is left free. Results are looked up by
    // table place, not by direction.
    struct {
      const char* etiket;
      const char* ikon;
      int yuva;
    } const isaret[6] = {{"Ölçüm", "📏", 0}, {"Kes", "✂", 2}, {"Gizle", "👁", 4},
                         {"Sil", "🗑", 6},   {"Kopyala", "⧉", 1}, {"Özellik", "⚙", 5}};
    for (int i = 0; i < 6; ++i) {
      g_isaret[i].etiket = isaret[i].etiket;
      g_isaret[i].ikon = isaret[i].ikon;
      g_isaret[i].yonIndeksi = isaret[i].yuva;
    }
    const char* dugum[7][2] = {{"Sketch", "✏"}, {"Pad", "⬆"},  {"Cep", "⬇"},  {"Pah", "◣"},
                               {"Delik", "⊙"},  {"Ayna", "🪞"}, {"Kalıp", "▣"}};
    for (int i = 0; i < 7; ++i) {
      d.dugumler[i].ad = dugum[i][0];
      d.dugumler[i].simge = dugum[i][1];
    }
    // One hidden and one faulty node from the start, so the timeline shows both special states
    // without any input.
    d.dugumler[4].gizli = true;
    d.dugumler[6].hatali = true;
  }
  return d;
}

// Counts the section headings of the latest draw: galeriCiz sets it to zero and bolum adds one per
// heading. A complete pass ends at 19, while a collapsed window leaves 0.
int g_bolumSayisi = 0;

// Sections must open their heading through here rather than with bolumBasligi, or the count
// returned by galeriBolumSayisi falls short.
void bolum(const char* ikon, const char* baslik) {
  bolumBasligi(ikon, baslik);
  ++g_bolumSayisi;
}

// The text goes through "%s" because TextColored takes a format string; a percent sign in metin
// would otherwise be read as a conversion.
void solukMetin(const char* metin) { ImGui::TextColored(aktifTema().metinSoluk, "%s", metin); }

void ustBilgi(GaleriDurumu& d) {
  markaYazisi(1.25f);
  ImGui::SameLine(0, 16);
  ImGui::AlignTextToFramePadding();
  solukMetin("Tema:");
  for (int i = 0; i < temaSayisi(); ++i) {
    const Tema& t = temaAl(i);
    ImGui::SameLine();
    // The active theme is recognised by its name, so theme names have to differ for a single
    // button to be highlighted.
    if (buton(t.ad, ImVec2(0, 0), std::strcmp(aktifTema().ad, t.ad) == 0 ? Birincil : Hayalet)) t.uygula();
  }
  ImGui::SameLine();
  anahtar("Aurora", &d.aurora);
}

void butonlar(GaleriDurumu& d) {
  bolum("◈", "Butonlar");
  buton("Birincil", ImVec2(0, 0), Birincil);
  ImGui::SameLine();
  buton("İkincil", ImVec2(0, 0), Ikincil);
  ImGui::SameLine();
  buton("Hayalet", ImVec2(0, 0), Hayalet);
  ImGui::SameLine();
  buton("Tehlike", ImVec2(0, 0), Tehlike);
  static constexpr const char* kGlifler[5] = {"⚙", "✎", "⟳", "◉", "▣"};
  for (int i = 0; i < 5; ++i) {
    if (i > 0) ImGui::SameLine();
    // The index kept in d.glif makes the five buttons behave as a radio group: a click moves the
    // highlight, and clicking the active one changes nothing.
    if (ikonButon(kGlifler[i], "İkon buton", d.glif == i)) d.glif = i;
  }
  ImGui::SameLine(0, 14);
  if (sahnedenSecButonu("Sahneden Seç", d.sahnedenSec)) d.sahnedenSec = !d.sahnedenSec;
}

void durumBolumu(GaleriDurumu& d) {
  const Tema& t = aktifTema();
  bolum("●", "Durum");
  anahtar("Otomatik hesap", &d.otomatik);
  ImGui::SameLine(0, 20);
  anahtar("Simülasyon", &d.simulasyon);
  const int turler[4] = {DurumCalisiyor, DurumUyari, DurumHata, DurumPasif};
  const char* metinler[4] = {"Çalışıyor", "Uyarı", "Hata", "Pasif"};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) ImGui::SameLine(0, 18);
    durumNoktasi(turler[i], 5);
    ImGui::SameLine();
    ImGui::TextUnformatted(metinler[i]);
  }
  rozet("BREP", t.vurgu);
  ImGui::SameLine();
  rozet("CAM", t.vurgu2);
  ImGui::SameLine();
  rozet("Hazır", t.basari);
  ImGui::SameLine();
  rozet("Kirli", t.uyari);
  ImGui::SameLine();
  rozet("Hatalı", t.hata);
  // Swings between 0 and 1, with a full cycle of about 12.6 seconds, so the bar moves without any
  // real work behind it.
  const float oran = 0.5f + 0.5f * std::sin(0.5f * static_cast<float>(ImGui::GetTime()));
  char metin[16];
  // The doubled percent sign prints one in front of the number, so a ratio of 0.5 gives "%50". The
  // longest result, "%100", fits the buffer easily.
  std::snprintf(metin, sizeof(metin), "%%%d", static_cast<int>(oran * 100.0f));
  ilerlemeCubugu(oran, metin);
}

void cadGirdileri(GaleriDurumu& d) {
  bolum("⌖", "CAD Girdileri");
  vektorGirdisi("Konum", d.konum, 0.1f, "%.3f");
  birimliDeger("Çap", &d.cap, "mm", 0.05f, 180);
  ImGui::SameLine();
  birimliDeger("Açı", &d.aci, "°", 0.5f, 160);
}

void kartBolumu() {
  const Tema& t = aktifTema();
  bolum("▦", "Kart");
  kartBasla("galeri_kart");
  ImGui::TextUnformatted("Operasyon: Cep Frezeleme");
  solukMetin("Takım: D10 parmak freze · 12000 dev/dk");
  ilerlemeCubugu(0.72f, "%72", 260);
  ImGui::SameLine();
  rozet("2.5D", t.vurgu);
  kartBitir();
}

void hudBolumu() {
  const Tema& t = aktifTema();
  bolum("⛶", "HUD & Shader Glow");
  // The corner is read before Dummy moves the cursor. Dummy reserves the room in the layout, and
  // the shapes are then painted over that room in screen coordinates.
  const ImVec2 C = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImGui::Dummy(ImVec2(std::max(w - 8.0f, 1.0f), 104));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The panel keeps a margin inside the reserved area: it runs from 4 to 96 of the 104 pixels in
  // height, which leaves some space around it for the glow.
  const ImVec2 a(C.x + 4, C.y + 4), b(C.x + w - 8, C.y + 96);
  dl->AddRectFilled(a, b, renkAlfa(t.panel, 0.6f), t.yuvarlaklik);
  gpuParlamaCiz(dl, a, b, t.vurgu, t.vurgu2, t.yuvarlaklik, 16, 1, 0.5f);
  hudKoseleriCiz(dl, ImVec2(a.x + 8, a.y + 8), ImVec2(b.x - 8, b.y - 8), 18, 2);
  ortaliMetin(dl, ImVec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f), ImGui::GetFontSize(), renkAlfa(t.metin, 1.0f),
              gpuParlamaVar() ? "GPU shader glow (nabızlı) + HUD köşeleri" : "DrawList fallback glow + HUD köşeleri");
}

void radyalBolumu(GaleriDurumu& d) {
  bolum("◎", "Radyal Menü");
  // Opening and drawing are separate calls joined by the id string. radyalTuval below runs in
  // every frame in which this section is drawn, whether or not the button was pressed.
  if (buton("Radyal Menüyü Aç", ImVec2(0, 0), Ikincil)) radyalTuvalAc("galeri_radyal", ImGui::GetMousePos());
  ImGui::SameLine();
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(aktifTema().metinSoluk, "Son seçim: %s", d.sonRadyal);
  const RadyalSonuc s = radyalTuval("galeri_radyal", g_radyal, 6);
  if (s.secim >= 0) {
    // A sub-item wins over its parent when one was chosen: secim 2 with alt 1 reads g_kesAlt[1]
    // and shows "Cep". The parent is used when alt is negative.
    const RadyalOge& o = s.alt >= 0 ? g_radyal[s.secim].alt[s.alt] : g_radyal[s.secim];
    std::snprintf(d.sonRadyal, sizeof(d.sonRadyal), "%s", o.etiket);
  }
}

void kadranBolumu(GaleriDurumu& d) {
  static constexpr const char* kBakislar[5] = {"İzo", "Üst", "Sağ", "Ön", "Sol"};
  bolum("◔", "Kadran & Yön Gülü");
  kadran("Dönüş", &d.kadran, 96);
  ImGui::SameLine(0, 24);
  ImGui::BeginGroup();
  const int k = yonGulu(96);
  // A negative result means no pick in this frame, so the previous view stays. Other results index
  // kBakislar and must remain below its five entries.
  if (k >= 0) d.bakis = k;
  ImGui::Text("Bakış: %s", d.bakis >= 0 ? kBakislar[d.bakis] : "-");
  ImGui::EndGroup();
}

void aralikBolumu(GaleriDurumu& d) {
  bolum("∿", "Aralık · Spark · Koordinat");
  aralikKaydirici("Z Aralığı", &d.zAlt, &d.zUst, 0, 12, "%.1f mm");
  const float saat = static_cast<float>(ImGui::GetTime());
  float ornekler[48];
  for (int j = 0; j < 48; ++j) {
    // The first wave travels with time and the second stands still. Their amplitudes add up to 1,
    // so the samples stay within -1 and 1.
    ornekler[j] = 0.6f * std::sin(0.35f * j + 1.2f * saat) + 0.4f * std::sin(0.11f * j);
  }
  sparkGrafik("galeri_spark", ornekler, 48, 0, 46);
  // Made-up coordinates: x swings by 8 around 125.4, y by 5 around -42.75, and z does not move.
  const float xyz[3] = {125.4f + 8.0f * std::sin(0.7f * saat), 5.0f * std::cos(0.9f * saat) - 42.75f, 18.062f};
  koordinatGostergesi(xyz, "Konum");
}

void seritBolumu(GaleriDurumu& d) {
  static constexpr const char* kAdimlar[6] = {"Sketch", "Pad", "Cep", "Pah", "Delik", "Ayna"};
  bolum("⛓", "Feature Şeridi");
  const int k = featureSeridi("galeri_serit", kAdimlar, 6, d.serit);
  // featureSeridi reports a click as an index; with a negative value the current step is kept.
  if (k >= 0) d.serit = k;
}

void takimKartlari(GaleriDurumu& d) {
  bolum("🃏", "Takım Kartları");
  // Icons live with a UI context: a later one registers it again.
  if (kitaplik::simgeBul("galeri_freze") == 0) kitaplik::svgMetniYukle("galeri_freze", kFrezeSvg, 64);
  // The lookup by name has to come after the registration above. The other two cards use plain
  // glyphs and need no registration.
  const kitaplik::Simge simgeler[3] = {kitaplik::simgeAl("galeri_freze"), kitaplik::Simge("🔩"),
                                       kitaplik::Simge("⚪")};
  static constexpr const char* kBasliklar[3][2] = {
      {"D10 Freze", "4 ağız · karbür"}, {"D6 Matkap", "HSS · 118°"}, {"Küresel D8", "finiş · 2 ağız"}};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine();
    if (simgeKarti(kBasliklar[i][0], kBasliklar[i][1], simgeler[i], d.takim == i, ImVec2(150, 0))) d.takim = i;
  }
}

void isaretBolumu(GaleriDurumu& d) {
  bolum("➤", "İşaret Menüsü");
  ImGui::TextWrapped(
      "Aç, sonra sağ-tık BASILI + bir yöne hızlı sürükle → komut anında çalışır. Basılı tutup beklersen halka "
      "belirir.");
  if (buton("İşaret Menüsünü Aç", ImVec2(0, 0), Ikincil)) isaretTuvaliAc("galeri_isaret", ImGui::GetMousePos());
  ImGui::SameLine();
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(aktifTema().metinSoluk, "Son: %s", d.sonIsaret);
  // Called in each drawn frame under the same id as the opening call, because the gesture spreads
  // over many frames.
  const IsaretSonucu s = isaretTuvali("galeri_isaret", g_isaret, 6);
  // The menu can finish without a choice, in which case secim is negative and the last label
  // remains. snprintf cuts a label that is too long for the buffer.
  if (s.bitti && s.secim >= 0) std::snprintf(d.sonIsaret, sizeof(d.sonIsaret), "%s", g_isaret[s.secim].etiket);
}

void zamanBolumu(GaleriDurumu& d) {
  bolum("⏱", "Zaman Tarayıcı (Rollback)");
  // The timeline receives the cursor by pointer but reports a move only as a pair of indices; the
  // reordering of the array is done here.
  const TarayiciSonucu s = zamanTarayici("galeri_ztarayici", d.dugumler, 7, &d.imlec);
  if (s.tasimaKaynak >= 0 && s.tasimaHedef >= 0 && s.tasimaKaynak < 7 && s.tasimaHedef < 7) {
    // Copied first, since the shifting below overwrites its slot. Moving 1 to 4 shifts nodes 2, 3
    // and 4 down by one and then puts the copy in slot 4; equal indices simply write the node
    // back.
    const TarayiciOgesi alinan = d.dugumler[s.tasimaKaynak];
    if (s.tasimaKaynak < s.tasimaHedef) {
      for (int i = s.tasimaKaynak; i < s.tasimaHedef; ++i) d.dugumler[i] = d.dugumler[i + 1];
    } else {
      // Runs from the high end downwards, so that a node is read before it is overwritten. Moving
      // 4 to 1 shifts 3, 2 and 1 up by one.
      for (int i = s.tasimaKaynak; i > s.tasimaHedef; --i) d.dugumler[i] = d.dugumler[i - 1];
    }
    d.dugumler[s.tasimaHedef] = alinan;
  }
  // A node reported through baglam has its hidden flag flipped, which is the whole effect of that
  // event in the gallery.
  if (s.baglam >= 0 && s.baglam < 7) d.dugumler[s.baglam].gizli = !d.dugumler[s.baglam].gizli;
}

void halkaBolumu(GaleriDurumu& d) {
  static constexpr const char* kTurler[3] = {"Yüz", "Kenar", "Nokta"};
  bolum("◈", "Bağlamsal Araç Halkası");
  for (int i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine();
    if (buton(kTurler[i], ImVec2(0, 0), d.halkaTuru == i ? Birincil : Hayalet)) d.halkaTuru = i;
  }
  ImGui::SameLine(0, 16);
  anahtar("Radyal", &d.halkaRadyal);
  ImGui::SameLine(0, 16);
  if (buton(d.halkaGorunur ? "Gizle" : "Göster", ImVec2(0, 0), Ikincil)) {
    d.halkaGorunur = !d.halkaGorunur;
    // The centre is taken only when the ring turns visible; updating it in later frames would make
    // the ring follow the mouse.
    if (d.halkaGorunur) d.halkaMerkezi = ImGui::GetMousePos();
  }
  solukMetin("(Göster'e bas → halka o noktada SABİT belirir, öğelere tıkla)");
  int sayi = 0;
  // The item table and its length change with the chosen kind, so s below is valid only for the
  // table fetched in this same frame.
  const HalkaOgesi* ogeler = d.halkaTuru == 0   ? halkaOgeleriYuz(&sayi)
                             : d.halkaTuru == 1 ? halkaOgeleriKenar(&sayi)
                                                : halkaOgeleriNokta(&sayi);
  const int s =
      aracHalkasi("galeri_arac", d.halkaMerkezi, d.halkaGorunur, ogeler, sayi, d.halkaRadyal ? 1 : 0);
  // -2 closes the ring without a choice, an index of zero or more stores the label and closes it,
  // and another negative value leaves it open.
  if (s == -2) d.halkaGorunur = false;
  if (s >= 0) {
    d.halkaSecimi = ogeler[s].etiket;
    d.halkaGorunur = false;
  }
  if (d.halkaSecimi) {
    ImGui::SameLine();
    rozet(d.halkaSecimi, aktifTema().vurgu);
  }
}

void sonucBolumu(GaleriDurumu& d) {
  bolum("⧉", "Kesit & Sonuç Tarayıcı");
  // The widgets of this section keep their values in d through pointers, so nothing has to be read
  // back from their results.
  kesitKaydirici("galeri_kesit", &d.kesit, -50, 50, "mm");
  sonucTarayici("galeri_cae", &d.sonucKare, 24, &d.sonuc, "Gerilme");
  renkLejanti("galeri_legend", 0, 245.7f, "MPa", 1);
}

void agacBolumu(GaleriDurumu& d) {
  bolum("🌲", "Ürün Ağacı (Treeview)");
  AgacGorunum& agac = galeriAgaci();
  // The child window gives the tree a fixed height of 240 and its own scrolling, so a long tree
  // does not push the sections below it away.
  ImGui::BeginChild("agac_demo", ImVec2(0, 240), ImGuiChildFlags_Borders);
  const AgacOlaylari o = agac.ciz("galeri_agac");
  ImGui::EndChild();
  // The tree only reports what the user did, and the changes are applied here after drawing has
  // ended. An id that is not found is ignored.
  if (o.gozTiklandi) {
    if (AgacDugum* n = agactaBul(agac.dugumler, o.gozDugum)) n->gorunur = o.yeniGorunur;
  }
  if (o.adDegisti) {
    if (AgacDugum* n = agactaBul(agac.dugumler, o.adDugum)) n->ad = o.yeniAd;
  }
  // The three messages share one buffer, and a later one replaces an earlier one: in the same
  // frame a double click wins over a context click, which wins over a selection change.
  if (o.secimDegisti) std::snprintf(d.agacDurumu, sizeof(d.agacDurumu), "%zu seçili", o.secim.size());
  if (o.baglamMenusu) {
    std::snprintf(d.agacDurumu, sizeof(d.agacDurumu), "sağ-tık #%llu",
                  static_cast<unsigned long long>(o.baglamDugum));
  }
  if (o.ciftTiklandi) {
    std::snprintf(d.agacDurumu, sizeof(d.agacDurumu), "çift-tık #%llu",
                  static_cast<unsigned long long>(o.ciftTiklananDugum));
  }
  if (buton("Tümünü Aç", ImVec2(0, 0), Hayalet)) agac.tumunuAc(true);
  ImGui::SameLine();
  if (buton("Tümünü Kapat", ImVec2(0, 0), Hayalet)) agac.tumunuAc(false);
  ImGui::TextColored(aktifTema().metinSoluk, "Ctrl+tık çoklu · çift-tık rename · sağ-tık bağlam · %s",
                     d.agacDurumu);
}

void ekBilesenler(GaleriDurumu& d) {
  bolum("✦", "Ek Bileşenler");
  struct {
    const char* etiket;
    int tur;
    const char* mesaj;
  } const bildirimler[4] = {{"Bilgi", 0, "Bilgilendirme mesajı"},
                            {"Başarı", 1, "İşlem tamamlandı"},
                            {"Uyarı", 2, "Dikkat: seçim yok"},
                            {"Hata", 3, "Hesaplama başarısız"}};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) ImGui::SameLine();
    if (buton(bildirimler[i].etiket, ImVec2(0, 0), i == 3 ? Tehlike : Ikincil)) {
      bildirimEkle(bildirimler[i].mesaj, bildirimler[i].tur, 3.0f);
    }
  }
  if (buton("Onay Diyaloğu")) d.onay = true;
  // Called in every drawn frame, also while closed: the button above only raises the flag, and the
  // dialog gets a pointer to it. The answer is not used, as there is nothing to delete.
  onayDiyalogu("Silme Onayı", "Seçili gövdeyi silmek istediğine emin misin?", &d.onay, "Tamam", "İptal");
  static constexpr const char* kSekmeler[4] = {"Geometri", "Ölçüm", "CAM", "Analiz"};
  sekmeCubugu("galeri_sekme", kSekmeler, 4, &d.sekme);
  static constexpr const char* kSegmentler[3] = {"Kablo", "Gölge", "Katı"};
  segmentSecici("galeri_seg", kSegmentler, 3, &d.segment);
  // The buffer size goes along with the buffer so that typing stays within d.arama.
  aramaKutusu("galeri_arama", d.arama, sizeof(d.arama), "Nesne ara…", 220);
  adimliSayi("Bölüntü", &d.bolunti, 1, 1, 64, 160);
  renkSecici("Renk", d.renk);
  // Swings between 10 and 90, which takes the gauge through both of its colour ranges.
  yayGosterge("Yük", 50.0f + 40.0f * std::sin(0.6f * static_cast<float>(ImGui::GetTime())), 0, 100, "%", 92);
  ImGui::SameLine(0, 24);
  static constexpr const char* kKirinti[3] = {"Ürün1", "Gövde", "Pad.1"};
  kirintiYolu(kKirinti, 3);
  // katlanirBitir belongs inside this branch: a closed section has already restored the ID stack
  // and the indent.
  if (katlanirBaslat("Gelişmiş Ayarlar", &d.gelismis)) {
    solukMetin("Tolerans, sapma, örnekleme yoğunluğu…");
    katlanirBitir();
  }
  // A horizontal bar, 120 long, that is dragged up and down and keeps d.ayrac between 60 and 260.
  bolucuCubuk("galeri_ayrac", false, &d.ayrac, 60, 260, 120);
  yuklemeCarki("galeri_spinner", 28, 3);
  ImGui::SameLine(0, 20);
  bosDurum("📭", "Sonuç Yok", "Aramanı değiştirmeyi dene.", "Temizle");
}

void hoverBolumu(GaleriDurumu& d) {
  const Tema& t = aktifTema();
  bolum("ⓘ", "Hover Bilgi Kartı");
  anahtar("Kart açık", &d.hoverAcik);
  solukMetin("İmleç aşağıdaki alanda gezerken B-Rep bilgi kartı belirir.");
  const ImVec2 C = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImGui::Dummy(ImVec2(std::max(w - 8.0f, 1.0f), 84));
  const ImVec2 b(C.x + w - 8, C.y + 80);
  ImGui::GetWindowDrawList()->AddRect(C, b, renkAlfa(t.vurgu, 0.5f), t.yuvarlaklik, 0, 1.5f);
  const ImVec2 m = ImGui::GetMousePos();
  // Tested against the drawn frame, which is 80 high, not against the 84 reserved by Dummy. In a
  // column narrower than 8 pixels the right edge falls left of C and no position matches.
  if (m.x >= C.x && m.x <= b.x && m.y >= C.y && m.y <= b.y) {
    // The card is rebuilt in each frame in which the mouse is inside, so it holds no state; the
    // switch above is handed on as an argument.
    HoverKart kart;
    kart.tur = 3;
    kart.baslik = "Yüz #3";
    kart.satirEkle("Tip", "Silindir");
    kart.satirEkle("Alan", "125.400 mm²");
    kart.satirEkle("Yarıçap", "8.500 mm");
    hoverBilgiCiz("galeri_hover", m, d.hoverAcik, kart);
  }
}

void cubukBolumu() {
  bolum("🧰", "Dinamik Araç Çubuğu");
  solukMetin("Serbest araç çubuğu: başlıktan sürükle, kenara SNAP olur, sağ-tık özelleştir/kapat.");
  galeriCubuklari().ciz();
}

void cadCamBolumu(GaleriDurumu& d) {
  bolum("🛠", "CAD/CAM Kolaylık");
  toleransGirdisi("Tolerans", &d.nominal, &d.ustSapma, &d.altSapma, "mm");
  gdtCercevesi("⌖", 0.05f, "A|B|C", "mm");
  ImGui::SameLine();
  gdtCercevesi("⏥", 0.02f, nullptr, "mm");
  csysSecici("CSYS", &d.csys);
  // The chosen card is kept as an index and passed back in as the highlight, so a click shows on
  // this card from the next frame on.
  if (malzemeKarti("Al 7075", 2.81f, ImVec4(0.72f, 0.74f, 0.78f, 1), d.malzeme == 0, ImVec2(160, 0))) d.malzeme = 0;
  ImGui::SameLine();
  if (malzemeKarti("Çelik 1040", 7.85f, ImVec4(0.55f, 0.57f, 0.62f, 1), d.malzeme == 1, ImVec2(160, 0))) {
    d.malzeme = 1;
  }
  if (takimKarti("Freze", 10, 4, 45, d.cncTakim == 0, ImVec2(180, 0))) d.cncTakim = 0;
  ImGui::SameLine();
  if (takimKarti("Matkap", 6, 2, 60, d.cncTakim == 1, ImVec2(180, 0))) d.cncTakim = 1;
  // Works on fixed values, 10 and 4, which match the first tool card; choosing the other card does
  // not change them.
  kesmeVerisi("fs", 10, 4, &d.n, &d.f, &d.vc, &d.fz);
  birimCevirici("Dönüştür", &d.cevir, &d.kaynak, &d.hedef);
  ifadeGirdisi("İfade", d.ifade, sizeof(d.ifade), true, nullptr, 0);
  yakalamaCubugu("snap", &d.yakalama, &d.izgara);
  kesitDuzlemiSecici("Kesit", &d.kesitEkseni, &d.kesitOfseti, &d.kesitTers, &d.kesitAktif, -100, 100);
  const float xyz[3] = {125.4f, -42.75f, 18.06f};
  secimDurumCubugu(xyz, "mm", 3, "Sağ tık: menü · ESC: iptal");
}

}  // namespace

// Hands out a reference so that a caller can open the window by assignment; ImGui writes false
// through the same variable when the close button is pressed.
bool& galeriAcik() {
  static bool acik = false;
  return acik;
}

// Gives the count of the latest draw, so it keeps its old value while the window is closed.
int galeriBolumSayisi() { return g_bolumSayisi; }

void galeriCiz() {
  if (!galeriAcik()) return;
  GaleriDurumu& d = durum();
  // Reset ahead of the sections, because the count would otherwise grow from frame to frame.
  g_bolumSayisi = 0;
  ImGui::SetNextWindowSize(ImVec2(560, 720), ImGuiCond_FirstUseEver);
  // Affects the next window to begin, so it has to stay ahead of Begin. A click on the pin button
  // further down therefore takes effect here one frame later.
  ustteTutPencereSinifi(d.ustte);
  const bool acik = ImGui::Begin("✨ ZerkaUi Galerisi", &galeriAcik());
  if (acik) {
    ustteTutDugmesi("zerkaui_galeri", &d.ustte);
    if (d.aurora) {
      // Painted before the sections on the same draw list, which puts it behind their content. It
      // covers the whole window rectangle, and dark themes get the stronger opacity.
      const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
      auroraCiz(ImGui::GetWindowDrawList(), p, ImVec2(p.x + s.x, p.y + s.y), aktifTema().koyu ? 0.22f : 0.10f, 3.0f);
    }
    ustBilgi(d);
    butonlar(d);
    durumBolumu(d);
    cadGirdileri(d);
    kartBolumu();
    hudBolumu();
    radyalBolumu(d);
    kadranBolumu(d);
    aralikBolumu(d);
    seritBolumu(d);
    takimKartlari(d);
    isaretBolumu(d);
    zamanBolumu(d);
    halkaBolumu(d);
    sonucBolumu(d);
    agacBolumu(d);
    ekBilesenler(d);
    hoverBolumu(d);
    cubukBolumu();
    cadCamBolumu(d);
    ayiriciCizgi();
    solukMetin(
        "ZerkaUi Dalga 1-5 · tema+animasyon+bileşen+shader+radyal+simge+treeview + işaret/zaman/araç halkası/kesit + "
        "ek bileşenler/hover kartı/dinamik toolbar + CAD-CAM kolaylık · makro: zerka.ui.*");
  }
  // Outside the condition because ImGui requires End after every Begin, even when Begin returned
  // false for a collapsed window.
  ImGui::End();
}

}  // namespace zerka::ui
