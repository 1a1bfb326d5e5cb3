#include "pencere_ortak.h"

#include <cfloat>
#include <climits>
#include <cstdio>

namespace zerka::pencere {

namespace {

constexpr size_t AD_SINIRI = 120;  // bytes of the name shown in a title

// The longest prefix of at most n bytes that does not cut a UTF-8 character.
std::string utf8Kisalt(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  size_t k = n;
  while (k > 0 && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;
  return s.substr(0, k) + "…";
}

}  // namespace

std::string pencereBasligi(const std::string& simge, const std::string& ad, const char* kimlik, uint32_t id) {
  // "###" inside the name would start the identity early; the visible part stops before it.
  std::string gorunen = ad;
  if (const size_t i = gorunen.find("##"); i != std::string::npos) gorunen.resize(i);
  return simge + " " + utf8Kisalt(gorunen, AD_SINIRI) + "###" + kimlik + std::to_string(id);
}

void adAlani(DokumanNesnesi& nesne) {
  char tampon[256];
  std::snprintf(tampon, sizeof tampon, "%s", nesne.ad().c_str());
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (ImGui::InputText("##ad", tampon, sizeof tampon)) nesne.adAyarla(tampon);
}

bool parametreSatiri(const parca::ParametreTanim& p, double deger, SecimOkuma okuma, double& yeni) {
  const char* etiket = p.etiket.c_str();
  switch (p.tur) {
    case parca::Bayrak: {
      bool b = deger > 0.5;
      if (!ImGui::Checkbox(etiket, &b)) return false;
      yeni = b ? 1.0 : 0.0;
      return true;
    }
    case parca::Secim: {
      const int n = static_cast<int>(p.secenekler.size());
      if (okuma == SecimOkuma::Kes && n == 0) return false;
      // The stored value may come from a file or a macro: an index outside the options is shown
      // as an empty preview (part design) or as the first option (shape design), never read.
      int secili = okuma == SecimOkuma::Kes ? static_cast<int>(deger) : static_cast<int>(deger + 0.5);
      if (okuma == SecimOkuma::Yuvarla && (secili < 0 || secili >= n)) secili = 0;
      const char* onizleme =
          secili >= 0 && secili < n ? p.secenekler[static_cast<size_t>(secili)].c_str() : "";
      bool degisti = false;
      if (ImGui::BeginCombo(etiket, onizleme)) {
        for (int i = 0; i < n; ++i) {
          if (ImGui::Selectable(p.secenekler[static_cast<size_t>(i)].c_str(), i == secili)) {
            yeni = i;
            degisti = true;
          }
          if (i == secili) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
      }
      return degisti;
    }
    case parca::Tamsayi: {
      int v = deger >= INT_MAX ? INT_MAX : (deger <= INT_MIN ? INT_MIN : static_cast<int>(deger));
      const int enAz = static_cast<int>(p.enAz);
      const int enCok = p.enCok > 0.0 ? static_cast<int>(p.enCok) : 0;
      if (!ImGui::DragInt(etiket, &v, static_cast<float>(p.adim), enAz, enCok, "%d")) return false;
      yeni = v;
      return true;
    }
    default: {
      double v = deger;
      const double enAz = p.enAz;
      const double enCok = p.enCok > 0.0 ? p.enCok : DBL_MAX;
      // The unit is text, not format: a '%' in it is doubled.
      std::string bicim = "%.3f";
      if (!p.birim.empty()) bicim += " ";
      for (char c : p.birim) bicim += c == '%' ? std::string("%%") : std::string(1, c);
      if (!ImGui::DragScalar(etiket, ImGuiDataType_Double, &v, static_cast<float>(p.adim), &enAz, &enCok,
                             bicim.c_str()))
        return false;
      yeni = v;
      return true;
    }
  }
}

void hataSatiri(const std::string& hata) {
  if (hata.empty()) return;
  ImGui::Spacing();
  ImGui::PushStyleColor(ImGuiCol_Text, SORUN_RENGI);
  ImGui::TextWrapped("⚠ %s", hata.c_str());
  ImGui::PopStyleColor();
}

}  // namespace zerka::pencere
