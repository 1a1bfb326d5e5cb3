#pragma once
// The event inspector "Olay Denetçi": every record of the document's event ring in publication
// order (sequence, time, type in its colour, value and summary), following the newest record by
// default, with a button that appends the records not yet written to the event log file.
#include <imgui.h>

#include <cstdint>

#include "zerka/baglam/panel.h"

namespace zerka {

struct UygulamaBaglam;

// Colour of an event type in the table.
ImVec4 olayTuruRengi(uint16_t tur);
// The "Diske Yaz" action: appends the pending records and tells the user where they went, or that
// the file could not be written (with its path).
void olayGunluguYaz(UygulamaBaglam& baglam);
// "Takip": follow the newest record; on at start, one flag for the process.
bool& olayTakibi();

void olayDenetciCiz(UygulamaBaglam& baglam);

class ZerkaOlayPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override { olayDenetciCiz(baglam); }
  const char* baslik() const override { return "Olay Denetçi"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka
