/*
 * Draws the command search box and two popup menus, and does the UTF-8 text matching behind the
 * search. Query and menu labels both pass through kucult, which decodes, folds and re-encodes
 * them, so komutAdaylari can compare plain substrings. The popups open through flags in
 * ArayuzDurumu that are cleared in the frame that uses them.
 */
#include "zerka/kabuk/komut_kutusu.h"

#include <imgui.h>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/pencereler/silme_sorusu.h"

namespace zerka {

namespace {

// One code point from s at i (advancing i), or -1 for a byte that starts no valid sequence.
int32_t kodNoktasi(std::string_view s, size_t& i) {
  // Bytes are read as unsigned: with a signed char, values from 0x80 up would be negative and pass
  // the ASCII test below.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  int uzunluk = 0;
  int32_t kod = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    uzunluk = 2;
    kod = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    uzunluk = 3;
    kod = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    uzunluk = 4;
    kod = c & 0x07;
  } else {
    return -1;
  }
  // Catches a sequence cut off by the end of the text. On -1, i has not moved, so the caller must
  // step over the byte itself.
  if (i + uzunluk > s.size()) return -1;
  for (int k = 1; k < uzunluk; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return -1;
    // Each following byte adds six bits: C4 B0 gives 4, then 4 * 64 + 0x30 = 0x130.
    kod = (kod << 6) | (b(i + k) & 0x3F);
  }
  i += uzunluk;
  return kod;
}

// The reverse of kodNoktasi; kod must not be negative. 0x11F becomes C4 9F.
void ekle(std::string& s, int32_t kod) {
  if (kod < 0x80) {
    s += static_cast<char>(kod);
  } else if (kod < 0x800) {
    s += static_cast<char>(0xC0 | (kod >> 6));
    s += static_cast<char>(0x80 | (kod & 0x3F));
  } else if (kod < 0x10000) {
    s += static_cast<char>(0xE0 | (kod >> 12));
    s += static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (kod & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (kod >> 18));
    s += static_cast<char>(0x80 | ((kod >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (kod & 0x3F));
  }
}

// Dotted and dotless I, capital or small, all fold to a plain i, so a search finds a label
// whichever form was typed: "IŞIK" and "ışık" both become "işik".
int32_t kucukHarf(int32_t k) {
  if (k == 'I' || k == 0x130 || k == 0x131) return 'i';
  if (k >= 'A' && k <= 'Z') return k + 32;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
  if (k >= 0xC0 && k <= 0xDE && k != 0xD7) return k + 32;  // Latin-1 capitals: Ç Ö Ü ...
  if (k == 0x11E || k == 0x15E) return k + 1;               // Ğ Ş
  return k;
}

}  // namespace

// The result can be shorter than the input, as the two-byte İ becomes a one-byte i, so positions
// in it do not map back to s.
std::string kucult(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t bas = i;
    const int32_t k = kodNoktasi(s, i);
    if (k < 0) {
      // A broken byte is copied as it is and stepped over, which keeps the loop moving.
      r += s[bas];
      i = bas + 1;
      continue;
    }
    ekle(r, kucukHarf(k));
  }
  return r;
}

// Keeps menu order, and an empty query matches everything. The pointers refer into ogeler and hold
// only while that vector is unchanged.
std::vector<const MenuOge*> komutAdaylari(const std::vector<MenuOge>& ogeler, std::string_view sorgu, size_t enCok) {
  const std::string q = kucult(sorgu);
  std::vector<const MenuOge*> r;
  for (const MenuOge& o : ogeler) {
    if (r.size() >= enCok) break;
    if (q.empty() || kucult(o.etiket).find(q) != std::string::npos) r.push_back(&o);
  }
  return r;
}

const MenuOge* girisKomutu(const std::vector<MenuOge>& ogeler, std::string_view sorgu) {
  // Without this, Enter on an empty box would run the first menu entry, since an empty query
  // matches all.
  if (sorgu.empty()) return nullptr;
  const std::vector<const MenuOge*> a = komutAdaylari(ogeler, sorgu, 1);
  return a.empty() ? nullptr : a.front();
}

void komutKutusuCiz(ArayuzDurumu& d, Cekirdek& cekirdek) {
  if (!d.komutKutusuAcik) return;
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  // The 0.5 pivot makes the x position the middle of the window, not its left edge.
  ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + vp->WorkSize.x * 0.5f, vp->WorkPos.y + 90.0f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(520.0f, 0.0f));
  ImGui::SetNextWindowBgAlpha(0.94f);
  ImGui::Begin("##palet", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
  if (d.komutKutusuOdak) {
    // Focus goes to the next widget, so this must stay directly before the input. Clearing the
    // flag stops it from grabbing focus every frame.
    ImGui::SetKeyboardFocusHere(0);
    d.komutKutusuOdak = false;
  }
  ImGui::SetNextItemWidth(-1.0f);
  const bool girildi = ImGui::InputTextWithHint("##sorgu", "Komut ara...", d.komutSorgusu, sizeof d.komutSorgusu,
                                                ImGuiInputTextFlags_EnterReturnsTrue);
  ImGui::Separator();
  const std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
  const std::string_view sorgu(d.komutSorgusu);
  const MenuOge* calisacak = girildi ? girisKomutu(ogeler, sorgu) : nullptr;
  for (const MenuOge* o : komutAdaylari(ogeler, sorgu)) {
    // The entry's address serves as ID, so entries with equal labels stay distinct.
    ImGui::PushID(o);
    const std::string etiket = menuEtiketi(*o);
    // A click replaces the command chosen by Enter; either one runs only after the window has
    // ended.
    if (ImGui::Selectable(etiket.c_str())) calisacak = o;
    ImGui::SameLine(360.0f);
    ImGui::TextDisabled("%s", o->grup.c_str());
    ImGui::PopID();
  }
  ImGui::End();
  if (calisacak) {
    // The box closes before the command runs, so a command that opens the box again keeps it open.
    d.komutKutusuAcik = false;
    komutCalistir(cekirdek, *calisacak, "baglam");
  } else if (ImGui::IsKeyPressed(ImGuiKey_Escape, true)) {
    d.komutKutusuAcik = false;
  }
}

void hizliGorunumCiz(ArayuzDurumu& d, Kamera& kamera) {
  if (d.hizliGorunumAc) {
    ImGui::OpenPopup("hizliGorunum");
    // Left set, the flag would reopen the popup every frame and it could not be dismissed.
    d.hizliGorunumAc = false;
  }
  if (!ImGui::BeginPopup("hizliGorunum")) return;
  // The index goes straight to gorunumAyarla, so this order must match its view numbers, 0 to 6.
  static const char* const ADLAR[7] = {"Ön", "Arka", "Sol", "Sağ", "Üst", "Alt", "İzometrik"};
  for (int i = 0; i < 7; ++i)
    if (ImGui::MenuItem(ADLAR[i])) kamera.gorunumAyarla(i);
  ImGui::EndPopup();
}

// b.sahne must be set, and b.kamera too once the zoom item is used; the callbacks may be empty.
void sahneMenusuCiz(ArayuzDurumu& d, UygulamaBaglam& b) {
  if (d.sahneMenuAc) {
    ImGui::OpenPopup("sahneMenu");
    d.sahneMenuAc = false;
  }
  if (!ImGui::BeginPopup("sahneMenu")) return;
  Sahne& sahne = *b.sahne;
  const VarlikId id = static_cast<VarlikId>(d.sahneMenuVarlik);
  // An id whose node no longer exists falls through to the general menu, as does no id at all.
  if (const Dugum* n = id != VARLIK_YOK ? sahne.dugum(id) : nullptr) {
    ImGui::TextDisabled("%s", n->ad.c_str());
    ImGui::Separator();
    if (ImGui::MenuItem("Seç")) sahne.sec({id, 0}, false);
    if (ImGui::MenuItem("Yakınlaş")) b.kamera->sigdir(n->dunyaMerkezi(), n->dunyaYaricapi() + 0.4f);
    if (!n->konumlar.empty() && ImGui::MenuItem("⚖ Ağırlık / Kütük"))
      hizli3dAc(d.hizli3d, sahne, id, ImGui::GetIO().MousePos);
    const bool gorunur = sahne.gorunurMu(id);
    // MenuItem comes before the callback test so that the item is drawn even without a callback.
    if (ImGui::MenuItem(gorunur ? "Gizle" : "Göster") && b.gorunurlukAyarla) b.gorunurlukAyarla(id, !gorunur);
    if (ImGui::MenuItem("Sil")) silmeIste(b, {id});
  } else {
    if (ImGui::MenuItem("Tümünü Sığdır") && b.tumunuSigdir) b.tumunuSigdir();
    if (ImGui::MenuItem("Seçimi Temizle")) sahne.secimTemizle();
  }
  ImGui::EndPopup();
}

}  // namespace zerka
