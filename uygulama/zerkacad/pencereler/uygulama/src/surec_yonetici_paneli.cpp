/*
 * Draws the process manager window: a table of the running instances, the actions on a chosen one,
 * and a stream of their events. Each frame it first refreshes the list through the bridge, at most
 * twice a second, and publishes joins, state changes and departures to the core's event log. The
 * table comes next and sets the target process, which the buttons, the command sending and the
 * event filter after it then use. The event stream is requested while the window is open and has
 * to be switched off on each way of closing it.
 */
#include "zerka/pencereler/surec_yonetici_paneli.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/cekirdek/cekirdek.h"

namespace zerka {

namespace {

using kopru::SurecKaydi;

// Indexed by the process state, so the order must match the state numbers; the summary line counts
// 1 as busy and 2 as unresponsive.
constexpr ImVec4 DURUM_RENKLERI[3] = {
    {0.36f, 0.82f, 0.44f, 1.0f}, {0.95f, 0.76f, 0.28f, 1.0f}, {0.62f, 0.62f, 0.66f, 1.0f}};
constexpr ImVec4 UYARI{0.95f, 0.5f, 0.35f, 1.0f};

// The state is checked before use, so a number above 2 shows "?" in white instead of reading past
// the colour table.
const char* durumAdi(uint32_t d) { return d <= 2 ? kopru::surecDurumuAdi(d) : "?"; }
ImVec4 durumRengi(uint32_t d) { return d <= 2 ? DURUM_RENKLERI[d] : ImVec4(1, 1, 1, 1); }

// Works byte by byte, so a multi-byte UTF-8 letter is not folded as a letter. The cast to unsigned
// char is needed because std::tolower is undefined for negative values. Null gives an empty
// string.
std::string kucuk(const char* s) {
  std::string k(s ? s : "");
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// A start of zero means the time is not known. A start later than the present clock, as after the
// clock is set back, gives 0 rather than a huge unsigned number.
uint64_t calismaSuresi(const SurecKaydi& k) {
  if (k.baslangic == 0) return 0;
  const int64_t fark = static_cast<int64_t>(std::time(nullptr)) - k.baslangic;
  return fark > 0 ? static_cast<uint64_t>(fark) : 0;
}

// The first menu item with exactly this label, run with the source "panel".
void etiketleCalistir(Cekirdek& c, const std::string& etiket) {
  for (const MenuOge& o : c.menuListesi().ogeler())
    if (o.etiket == etiket) {
      komutCalistir(c, o, "panel");
      return;
    }
}

}  // namespace

// Picks the shortest form that fits: 59 gives "59s", 75 gives "1:15" and 3725 gives "1:02:05".
// Hours are not folded into days.
std::string sureMetni(uint64_t s) {
  char t[48];
  if (s < 60) {
    std::snprintf(t, sizeof t, "%llus", static_cast<unsigned long long>(s));
  } else if (s < 3600) {
    std::snprintf(t, sizeof t, "%llu:%02llu", static_cast<unsigned long long>(s / 60),
                  static_cast<unsigned long long>(s % 60));
  } else {
    std::snprintf(t, sizeof t, "%llu:%02llu:%02llu", static_cast<unsigned long long>(s / 3600),
                  static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
  }
  return t;
}

// Zero is shown as unknown. The division drops the remainder, so 2047 kB reads "1 MB" and anything
// from 1 to 1023 kB reads "0 MB".
std::string bellekMetni(uint64_t kb) {
  if (kb == 0) return "--";
  char t[32];
  std::snprintf(t, sizeof t, "%u MB", static_cast<unsigned>(kb / 1024));
  return t;
}

// Finds the earliest known start and skips entries whose start is zero; -1 means none is known.
// The comparison is strict, so of two equal starts the one earlier in the list wins. The result is
// an index into the list as it is ordered now and goes stale once the list is sorted or read
// again.
int anaSurecIndeksi(const std::vector<SurecKaydi>& liste) {
  int ana = -1;
  for (size_t i = 0; i < liste.size(); ++i) {
    const uint64_t b = static_cast<uint64_t>(liste[i].baslangic);
    if (b == 0) continue;
    if (ana < 0 || b < static_cast<uint64_t>(liste[static_cast<size_t>(ana)].baslangic))
      ana = static_cast<int>(i);
  }
  return ana;
}

bool komutFiltresiEslesir(const std::string& etiket, const char* filtre) {
  if (!filtre || !*filtre) return true;
  return kucuk(etiket.c_str()).find(kucuk(filtre)) != std::string::npos;
}

// Closing has to stop the stream here, because the draw function returns early once the flag is
// off. Opening needs no call, as the next draw requests the stream.
void ZerkaSurecYoneticiPanel::acKapa() {
  const bool kapaniyor = acik;
  acik = !acik;
  if (kapaniyor) kopru->olayAkisiIste(false);
}

void ZerkaSurecYoneticiPanel::olayEkle(const kopru::SurecOlayi& olay) {
  // At the limit a block of the oldest events goes at once, so the shift of the remaining ones is
  // not paid for on each new event. OLAY_BUDAMA must not exceed OLAY_SINIRI, or the erase would
  // run past the end.
  if (olaylar.size() >= OLAY_SINIRI) olaylar.erase(olaylar.begin(), olaylar.begin() + OLAY_BUDAMA);
  olaylar.push_back(olay);
}

void ZerkaSurecYoneticiPanel::listeyiTazele(double zaman) {
  // A negative sonOkuma means nothing has been read yet. After a read at 10.0 a call at 10.4
  // returns here, and one at 10.5 reads again.
  if (sonOkuma >= 0.0 && zaman - sonOkuma < 0.5) return;
  sonOkuma = zaman;
  surecler = kopru->listeyiOku();
  OlayGunlugu& o = cekirdek->olaylar();
  // The first read only fills the snapshot; otherwise every instance already running would be
  // announced as newly joined.
  if (ilkOkumaYapildi) {
    for (const SurecKaydi& k : surecler) {
      const auto eski = std::find_if(oncekiDurumlar.begin(), oncekiDurumlar.end(),
                                     [&](const OncekiDurum& d) { return d.kimlik == k.kimlik; });
      if (eski == oncekiDurumlar.end()) {
        o.yayinla(SurecKatildi{k.kimlik}, k.ad.c_str(), OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
      } else if (eski->durum != static_cast<int32_t>(k.durum)) {
        o.yayinla(SurecDurumDegisti{k.kimlik, k.durum}, durumAdi(k.durum), OlaySeviyesi::Bilgi,
                  OlayKaynagi::Sistem);
      }
    }
    // The reverse comparison: whatever was in the last snapshot but is missing from the new list
    // has left.
    for (const OncekiDurum& d : oncekiDurumlar) {
      const bool var = std::any_of(surecler.begin(), surecler.end(),
                                   [&](const SurecKaydi& k) { return k.kimlik == d.kimlik; });
      if (!var) o.yayinla(SurecAyrildi{d.kimlik}, "Süreç ayrıldı", OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
    }
  }
  ilkOkumaYapildi = true;
  // The snapshot is replaced only after both comparisons, which need the old one. It keeps just
  // the id and state, matched by id, so sorting the list for the table does not disturb it.
  oncekiDurumlar.clear();
  for (const SurecKaydi& k : surecler) oncekiDurumlar.push_back({k.kimlik, static_cast<int32_t>(k.durum)});
}

// Rows without a key are left out, even if a value was typed; a key with an empty value is kept.
kopru::ParametreListesi ZerkaSurecYoneticiPanel::parametreler() const {
  kopru::ParametreListesi p;
  for (int i = 0; i < 4; ++i)
    if (parametreAnahtarlari[i][0]) p.emplace_back(parametreAnahtarlari[i], parametreDegerleri[i]);
  return p;
}

void ZerkaSurecYoneticiPanel::yereldeCalistir() { etiketleCalistir(*cekirdek, secilenKomut); }

void ZerkaSurecYoneticiPanel::seciliyeGonder() {
  if (secilenKomut.empty() || hedef == 0) return;
  // This process is served directly, without going through the bridge.
  if (hedef == kopru->surecKimligi()) {
    yereldeCalistir();
    return;
  }
  const kopru::ParametreListesi p = parametreler();
  // Without parameters the command goes out as plain text; with them it takes the call that
  // carries a parameter list.
  if (p.empty()) {
    kopru->metinGonder(hedef, secilenKomut);
  } else {
    kopru->komutGonder(hedef, secilenKomut, p);
  }
}

void ZerkaSurecYoneticiPanel::herkeseGonder() {
  if (secilenKomut.empty()) return;
  const kopru::ParametreListesi p = parametreler();
  if (p.empty()) {
    kopru->herkeseMetinGonder(secilenKomut);
  } else {
    kopru->herkeseKomutGonder(secilenKomut, p);
  }
  // The command also runs in this process, after it has been sent out.
  yereldeCalistir();
}

void ZerkaSurecYoneticiPanel::ciz(UygulamaBaglam& b) {
  if (!acik) return;
  // Repeated every frame while the window is open, so opening the panel only has to set the flag.
  kopru->olayAkisiIste(true);
  listeyiTazele(ImGui::GetTime());
  ImGui::SetNextWindowSize(ImVec2(460.0f, 560.0f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("🖧 Süreç Yöneticisi", &acik)) {
    // Without a runtime folder of this user's alone the other instances cannot be reached.
    if (!kopru->kapaliNedeni().empty()) {
      ImGui::PushStyleColor(ImGuiCol_Text, UYARI);
      ImGui::TextWrapped("%s", kopru->kapaliNedeni().c_str());
      ImGui::PopStyleColor();
    }
    int mesgul = 0, yanitsiz = 0;
    for (const SurecKaydi& k : surecler) {
      // Each comparison adds 0 or 1 to its counter.
      mesgul += k.durum == 1;
      yanitsiz += k.durum == 2;
    }
    ImGui::Text("%zu süreç · %d meşgul · %d yanıtsız", surecler.size(), mesgul, yanitsiz);
    ImGui::SameLine();
    // A new instance with a new document beside this one.
    if (ImGui::SmallButton("Yeni") && !kopru::yeniSurecBaslat() && b.mesajGoster)
      b.mesajGoster("Yeni süreç başlatılamadı");
    tabloCiz();
    eylemlerCiz();
    ImGui::SeparatorText("Olay Akışı");
    olayAkisiCiz();
  }
  ImGui::End();
  // Begin clears the flag when the window's close button is pressed. The next frame would return
  // at the top, so this is the last chance to stop the stream.
  if (!acik) kopru->olayAkisiIste(false);
}

void ZerkaSurecYoneticiPanel::tabloCiz() {
  const ImGuiTableFlags bayraklar = ImGuiTableFlags_Sortable | ImGuiTableFlags_RowBg |
                                    ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY |
                                    ImGuiTableFlags_SizingStretchProp;
  // EndTable may only be called when BeginTable returned true, hence the early return.
  if (!ImGui::BeginTable("surecler", 5, bayraklar, ImVec2(0.0f, 150.0f))) return;
  ImGui::TableSetupColumn("PID", ImGuiTableColumnFlags_WidthFixed, 60.0f);
  ImGui::TableSetupColumn("Belge", ImGuiTableColumnFlags_WidthStretch);
  ImGui::TableSetupColumn("Süre", ImGuiTableColumnFlags_WidthFixed, 62.0f);
  ImGui::TableSetupColumn("Durum", ImGuiTableColumnFlags_WidthFixed, 78.0f);
  ImGui::TableSetupColumn("Bellek", ImGuiTableColumnFlags_WidthFixed, 72.0f);
  ImGui::TableSetupScrollFreeze(0, 1);
  ImGui::TableHeadersRow();

  // Sorted every frame rather than only when the sort choice changes, because each refresh
  // replaces the list with a newly read one.
  if (const ImGuiTableSortSpecs* s = ImGui::TableGetSortSpecs(); s && s->SpecsCount > 0) {
    const int sutun = s->Specs[0].ColumnIndex;
    const bool artan = s->Specs[0].SortDirection != ImGuiSortDirection_Descending;
    auto kucukMu = [sutun](const SurecKaydi& a, const SurecKaydi& b) {
      switch (sutun) {
        case 0:
          return a.kimlik < b.kimlik;
        case 1:
          return a.ad < b.ad;
        case 2:
          return a.baslangic > b.baslangic;  // a later start is a shorter running time
        case 3:
          return a.durum < b.durum;
        default:
          return a.bellekKB < b.bellekKB;
      }
    };
    std::sort(surecler.begin(), surecler.end(), [&](const SurecKaydi& a, const SurecKaydi& b) {
      // Descending order swaps the arguments instead of negating the result: a negated comparison
      // would be true for equal entries, which std::sort does not allow.
      return artan ? kucukMu(a, b) : kucukMu(b, a);
    });
  }

  // Taken after the sort, since the index is compared with the row numbers below.
  const int ana = anaSurecIndeksi(surecler);
  const uint32_t ben = kopru->surecKimligi();
  for (size_t i = 0; i < surecler.size(); ++i) {
    const SurecKaydi& k = surecler[i];
    // The id comes from the process and not the row number, so a widget keeps its identity when
    // sorting moves its row.
    ImGui::PushID(static_cast<int>(k.kimlik));
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    char pid[40];
    std::snprintf(pid, sizeof pid, "%u%s", k.kimlik, k.kimlik == ben ? " (ben)" : "");
    if (ImGui::Selectable(pid, k.kimlik == hedef, ImGuiSelectableFlags_SpanAllColumns)) hedef = k.kimlik;
    ImGui::TableSetColumnIndex(1);
    ImGui::TextUnformatted(k.ad.c_str());
    if (static_cast<int>(i) == ana) {
      ImGui::SameLine();
      ImGui::TextDisabled("[ana]");
    }
    ImGui::TableSetColumnIndex(2);
    ImGui::TextUnformatted(sureMetni(calismaSuresi(k)).c_str());
    ImGui::TableSetColumnIndex(3);
    ImGui::TextColored(durumRengi(k.durum), "%s", durumAdi(k.durum));
    ImGui::TableSetColumnIndex(4);
    ImGui::TextUnformatted(bellekMetni(k.bellekKB).c_str());
    ImGui::PopID();
  }
  ImGui::EndTable();
}

void ZerkaSurecYoneticiPanel::eylemlerCiz() {
  const uint32_t ben = kopru->surecKimligi();
  // Ending, forcing and focusing are offered only for another process, not for this one or when
  // nothing is chosen.
  const bool baskasi = hedef != 0 && hedef != ben;
  ImGui::BeginDisabled(!baskasi);
  if (ImGui::Button("Sonlandır")) {
    // The question keeps its own copy of the target, so it goes on naming and ending the process
    // it was opened for, whatever the table selection does.
    onayHedef = hedef;
    onayZorla = false;
    ImGui::OpenPopup("surec_onay");
  }
  ImGui::SameLine();
  if (ImGui::Button("Zorla")) {
    onayHedef = hedef;
    onayZorla = true;
    ImGui::OpenPopup("surec_onay");
  }
  ImGui::SameLine();
  if (ImGui::Button("Odakla")) surecPenceresiniOneGetir(hedef);
  ImGui::EndDisabled();
  ImGui::SameLine();
  if (hedef == 0) {
    ImGui::TextDisabled("hedef: yok");
  } else {
    ImGui::TextDisabled(hedef == ben ? "hedef: %u (ben)" : "hedef: %u", hedef);
  }

  if (ImGui::BeginPopupModal("surec_onay", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    // Stays "?" when the process has left the list while the question was open. The pointer refers
    // to a string inside the list, so it must not be kept beyond this frame.
    const char* ad = "?";
    for (const SurecKaydi& k : surecler)
      if (k.kimlik == onayHedef) ad = k.ad.c_str();
    ImGui::Text("Süreç %u (%s) %s?", onayHedef, ad, onayZorla ? "ZORLA sonlandırılsın" : "kapatılsın");
    if (onayZorla) {
      ImGui::TextColored(UYARI, "Zorla: kaydedilmemiş değişiklikler KAYBOLUR.");
    } else {
      ImGui::TextDisabled("Nazik: süreç kaydetmeyi soracak.");
    }
    // Searched again here, so the warning follows the current list if the oldest process changes
    // while the question is open.
    const int ana = anaSurecIndeksi(surecler);
    if (ana >= 0 && surecler[static_cast<size_t>(ana)].kimlik == onayHedef)
      ImGui::TextColored(UYARI, "DİKKAT: bu en eski (ana) süreç.");
    ImGui::Separator();
    if (ImGui::Button("Evet")) {
      kopru->sonlandir(onayHedef, onayZorla);
      onayHedef = 0;
      ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Vazgeç")) {
      onayHedef = 0;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }

  ImGui::SeparatorText("Komut");
  ImGui::SetNextItemWidth(-1.0f);
  ImGui::InputTextWithHint("##kfiltre", "komut ara…", komutFiltre, sizeof komutFiltre);
  if (ImGui::BeginListBox("##komutlar", ImVec2(-1.0f, 90.0f))) {
    for (const MenuOge& o : cekirdek->menuListesi().ogeler()) {
      if (!komutFiltresiEslesir(o.etiket, komutFiltre)) continue;
      const std::string metin = o.grup + " / " + o.etiket;
      // The item's address serves as id, so two entries with the same visible text do not clash.
      // The selection itself is stored by label, so entries sharing a label are highlighted
      // together.
      ImGui::PushID(&o);
      if (ImGui::Selectable(metin.c_str(), o.etiket == secilenKomut)) secilenKomut = o.etiket;
      ImGui::PopID();
    }
    ImGui::EndListBox();
  }
  if (ImGui::TreeNode("Parametreler (isteğe bağlı)")) {
    for (int i = 0; i < 4; ++i) {
      // The row number separates the fields, whose "##a" and "##d" ids are the same in each row.
      ImGui::PushID(i);
      ImGui::SetNextItemWidth(120.0f);
      ImGui::InputTextWithHint("##a", "anahtar", parametreAnahtarlari[i], sizeof parametreAnahtarlari[i]);
      ImGui::SameLine();
      ImGui::SetNextItemWidth(-1.0f);
      ImGui::InputTextWithHint("##d", "değer", parametreDegerleri[i], sizeof parametreDegerleri[i]);
      ImGui::PopID();
    }
    ImGui::TreePop();
  }
  ImGui::TextDisabled("Seçili: %s", secilenKomut.empty() ? "(yok)" : secilenKomut.c_str());
  // Mirrors the check at the start of seciliyeGonder: both a command and a target are needed. The
  // broadcast below needs only a command.
  ImGui::BeginDisabled(secilenKomut.empty() || hedef == 0);
  if (ImGui::Button("Seçili sürece gönder")) seciliyeGonder();
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(secilenKomut.empty());
  if (ImGui::Button("Broadcast (hepsi)")) herkeseGonder();
  ImGui::EndDisabled();
}

void ZerkaSurecYoneticiPanel::olayAkisiCiz() {
  ImGui::Checkbox("Yalnız seçili süreç", &yalnizSecili);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(-1.0f);
  ImGui::InputTextWithHint("##ofiltre", "olay ara…", olayFiltre, sizeof olayFiltre);
  const std::string filtre = kucuk(olayFiltre);
  std::vector<const kopru::SurecOlayi*> gosterilen;
  // Walks backwards so that the latest added events come first. Pointers are collected instead of
  // copies, which holds because the event list is not changed before the function ends.
  for (auto it = olaylar.rbegin(); it != olaylar.rend(); ++it) {
    // With no target chosen the checkbox filters nothing, so the stream does not go blank.
    if (yalnizSecili && hedef != 0 && it->surec != hedef) continue;
    if (!filtre.empty() && kucuk(it->ozet).find(filtre) == std::string::npos) continue;
    gosterilen.push_back(&*it);
  }
  if (ImGui::BeginChild("olayakis", ImVec2(-1.0f, 150.0f), ImGuiChildFlags_Borders)) {
    ImGuiListClipper kirpici;
    // The clipper needs a plain count and index, which is why the filtered events are gathered
    // first; only the visible lines are then formatted.
    kirpici.Begin(static_cast<int>(gosterilen.size()));
    while (kirpici.Step())
      for (int i = kirpici.DisplayStart; i < kirpici.DisplayEnd; ++i) {
        const kopru::SurecOlayi& o = *gosterilen[static_cast<size_t>(i)];
        ImGui::TextColored(ImVec4(0.55f, 0.7f, 0.95f, 1.0f), "%u", o.surec);
        ImGui::SameLine();
        ImGui::Text("%.2f", o.zaman);
        ImGui::SameLine();
        ImGui::TextUnformatted(o.ozet);
      }
  }
  // Called whatever BeginChild returned, unlike EndTable and EndPopup.
  ImGui::EndChild();
}

}  // namespace zerka
