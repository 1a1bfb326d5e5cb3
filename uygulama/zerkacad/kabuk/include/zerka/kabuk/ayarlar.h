#pragma once
// The application's settings: one definition per user setting, bound to its live value in the
// window and its document, the stored values applied at start, and every later change written to
// the settings file and announced on the event bus.
#include <string>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/cekirdek/ayar.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/pencereler/ayarlar_penceresi.h"

namespace zerka {

// Registers the catalogue in AyarSistemi::ornek(), installs the change callback, applies the
// stored values (without calling the callback) and appends the "⚙ Ayarlar…" command. The settings
// are read from and written to `depo`, the process-wide store when it is null; a store given here
// must outlive the window.
void ayarlarKaydet(UygulamaBaglam& baglam, AyarlarPencereDurum& pencere, AyarDeposu* depo = nullptr);

// A stored value outside its setting's range, clamped on the way in: the text to show the user.
std::string ayarSinirMesaji(const ayar::AyarTanim& tanim, const std::string& metin, double kullanilan);

}  // namespace zerka
