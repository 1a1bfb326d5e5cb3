#pragma once
// The plug-in manager "Eklenti Yöneticisi": scans the plug-in folder, lists the loaded plug-ins
// with their version and description, removes one on request and shows the last load error.
#include <string>

#include "zerka/baglam/panel.h"

namespace zerka {

struct UygulamaBaglam;

// The plug-in folder beside the program.
std::string eklentiDizini();

// One frame over the given folder; the adapter passes `eklentiDizini()`.
void eklentiYoneticisiCiz(UygulamaBaglam& baglam, const std::string& klasor);
void eklentiYoneticisiCiz(UygulamaBaglam& baglam);

class ZerkaEklentiPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override { eklentiYoneticisiCiz(baglam); }
  const char* baslik() const override { return "Eklenti Yöneticisi"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka
