// The heights of a record's window in its set-up's frame, as the NC program writes them, and the
// height the tool actually retracts to.
#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "cam_ic.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"

namespace zerka::cam_pencere {

void yukseklikCercevesiYazisi(const cam::CamSistemi& cam, cam::ProgramKaydi k) {
  ImGui::PushTextWrapPos(0.0f);
  if (const cam::PartOperasyon* p = cam.kayitParcaOpu(k))
    ImGui::TextColored(kSonuk, "Z: %s (%s) çerçevesinde, G-koddaki gibi", p->ad.c_str(),
                       cam::isOfsetiAdi(p->isOfseti < 6 ? p->isOfseti : 0));
  else
    ImGui::TextColored(kSonuk, "Z: dünya (parça operasyonu yok)");
  ImGui::PopTextWrapPos();
}

bool yukseklikAlani(const cam::CamSistemi& cam, cam::ProgramKaydi k, const char* etiket, double& h, float hiz,
                    const char* bicim) {
  // The field edits the program's height; only a change goes back into the record, so an
  // untouched height keeps its stored value exactly.
  double z = cam.makineYuksekligi(k, h);
  if (!mmSurukle(etiket, z, hiz, bicim)) return false;
  h = cam.kayitYuksekligi(k, z);
  return true;
}

void kullanilanGuvenliZSatiri(const cam::CamSistemi& cam, cam::ProgramKaydi k, const char* kendisi) {
  bool kurulumdan = false;
  const double z = cam.kullanilanGuvenliZ(k, &kurulumdan);
  if (!std::isfinite(z)) return;
  // Wrapped: the reason is wider than a narrow window.
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextColored(kVurgu, "Kullanılan güvenli Z: %.3f — %s", z,
                     kurulumdan ? "parça operasyonunun güvenlik düzlemi" : kendisi);
  ImGui::PopTextWrapPos();
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Takımın kesimler arasında ve başta çekildiği yükseklik, G-kodda yazıldığı gibi");
}

}  // namespace zerka::cam_pencere
