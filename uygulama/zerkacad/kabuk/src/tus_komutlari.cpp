/*
 * Routes a key press to the action that fits the current state. tusIsle first drops keys that
 * belong to a text field, then asks YazmaSuzgeci whether the key looks like typing, then offers it
 * to the shortcuts, and only then reaches the built-in keys. Escape walks a fixed list of open
 * states and ends the first one it finds. The targets arrive as pointers and callbacks in
 * TusHedefleri; some are optional and tested, the others must be set. Deleting from a sketch is an
 * undoable operation that restores a full copy of the sketch.
 */
#include "zerka/kabuk/tus_komutlari.h"

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/olcum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/secim_sistemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/kisayol.h"
#include "zerka/kabuk/pusula.h"
#include "zerka/makro/makro_motor.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {

namespace {

// An unset callback counts as "did nothing", so the caller goes on to its next step.
bool cagir(const std::function<bool()>& f) { return f && f(); }

void mesaj(TusHedefleri& h, std::string metin) {
  if (h.baglam && h.baglam->mesajGoster) h.baglam->mesajGoster(std::move(metin));
}

// Escape: the first step that applies, and only that one.
void kacis(TusHedefleri& h) {
  ArayuzDurumu& d = *h.durum;
  // A running macro is what Escape stops before anything else.
  if (h.baglam && h.baglam->makro && h.baglam->makro->durdur()) {
    mesaj(h, "Makro durduruldu");
    return;
  }
  if (cagir(h.acilirKapat)) return;
  if (d.komutKutusuAcik) {
    d.komutKutusuAcik = false;
    return;
  }
  if (h.alan->aktif()) {
    h.alan->iptal();
    return;
  }
  if (d.hizli3d.yonSecimi > 0) {
    d.hizli3d.yonSecimi = 0;
    return;
  }
  if (h.refSecim->aktif()) {
    h.refSecim->bitir();
    return;
  }
  if (h.camSecim && h.camSecim->aktif()) {
    h.camSecim->secimBitir();
    return;
  }
  if (h.baglam && h.baglam->analiz && h.baglam->analiz->secimAktif()) {
    h.baglam->analiz->secimiSifirla();
    return;
  }
  OlcumSistemi& o = *h.olcum;
  // Measuring takes two presses to leave: the first clears a result or first pick, the next
  // switches it off. Mode 2 is passed over, so Escape goes on to the steps below.
  if (o.aktif && o.kip != 2) {
    if (o.sonucVar || o.secim1.gecerli) {
      o.sifirla();
    } else {
      o.aktif = false;
    }
    return;
  }
  // These callbacks report whether they had anything to cancel; false lets Escape fall through to
  // the compass and finally the scene selection.
  if (cagir(h.sketch.aracIptal)) return;
  if (cagir(h.sketch.geometriSecimiBosalt)) return;
  if (h.pusula->bagli) {
    pusulayiBirak(*h.pusula);
    return;
  }
  h.sahne->secimTemizle();
}

}  // namespace

// Returns true if the key is to act as a command, false if it looks like text typed with no field
// focused. The evidence is timing: a key soon after a different one, or soon after Ctrl+Space, is
// text. Keys other than letters and digits, and those with Ctrl, pass as commands and leave the
// typing history alone.
bool YazmaSuzgeci::komutMu(int32_t t, bool ctrl, Zaman simdi) {
  // Valid for this one key only; without the reset a later digit would undo the filter again.
  geriAlinacak = 0;
  if (ctrl) {
    if (t == tus::Bosluk) {
      // Letters typed just after Ctrl+Space are meant for the palette, even if it has not taken
      // the keyboard yet.
      paletAni = simdi;
      paletVar = true;
    }
    return true;
  }
  const bool rakam = t >= '0' && t <= '9';
  const bool harf = (t >= 'A' && t <= 'Z') || rakam;
  if (!harf) return true;
  const bool palet = paletVar && simdi - paletAni < PALET_SURESI;
  const bool hizli = harfVar && simdi - sonHarfAni < YAZMA_ARALIGI;
  // A quick digit after a digit continues a number even when it is the same key, so "11" is a
  // number while a quick "TT" is two commands.
  const bool sayiDevam = rakam && !palet && hizli && !sayi.empty();
  // The same key again is a command repeated (T cycling the area modes), not a word.
  const bool yazi = palet || sayiDevam || (hizli && t != sonHarf);
  sonHarfAni = simdi;
  sonHarf = t;
  harfVar = true;
  if (sayiDevam) {
    // The first digit had already run as a command. Typing "125": 1 switches a filter, 2 sets
    // geriAlinacak to '1' with sayi "12", and 5 only extends sayi to "125", so the undo happens
    // once.
    if (sayi.size() == 1 && ilkRakamKomut) geriAlinacak = sayi[0];
    sayi += static_cast<char>(t);
  } else if (rakam && !palet) {
    sayi.assign(1, static_cast<char>(t));
    // A digit that follows a quick letter was already held back as text, so there is nothing to
    // undo if more digits come.
    ilkRakamKomut = !yazi;
  } else {
    sayi.clear();
  }
  return !yazi;
}

void tusIsle(TusHedefleri& h, int32_t tus, bool ctrl, bool shift, bool metinGirisi) {
  if (metinGirisi) return;
  if (h.yazma && !h.yazma->komutMu(tus, ctrl, h.simdi)) {
    // A number typed where no field took it changes nothing: the filter its first digit switched
    // switches back, and the status bar says where the number did not go.
    if (h.yazma->sayi.size() >= 2) {
      if (const int32_t r = h.yazma->geriAlinacak; r >= '1' && r <= '4') {
        bool* filtreler[4] = {&h.secim->yuzFiltresi, &h.secim->kenarFiltresi, &h.secim->noktaFiltresi,
                              &h.secim->govdeFiltresi};
        *filtreler[r - '1'] = !*filtreler[r - '1'];
      }
      mesaj(h, "Yazılan “" + h.yazma->sayi +
                   "” hiçbir alana gitmedi — önce değer alanına tıklayın; seçim filtresi değişmedi");
    }
    return;
  }
  // A configured shortcut takes the key before the built-in meaning below.
  if (h.kisayollar && h.kisayollar->bas(tus, ctrl, false, false)) return;
  ArayuzDurumu& d = *h.durum;
  UygulamaBaglam* b = h.baglam;
  switch (tus) {
    case '1':
    case '2':
    case '3':
    case '4': {
      // A filter switched by a key meant for a text field that did not have it must not pass
      // unseen: the status bar says what changed.
      static constexpr const char* ADLAR[4] = {"Yüz", "Kenar", "Nokta", "Gövde"};
      bool* filtreler[4] = {&h.secim->yuzFiltresi, &h.secim->kenarFiltresi, &h.secim->noktaFiltresi,
                            &h.secim->govdeFiltresi};
      const int i = tus - '1';
      *filtreler[i] = !*filtreler[i];
      mesaj(h, std::string("Seçim filtresi: ") + ADLAR[i] + (*filtreler[i] ? " açık" : " kapalı") + " (" +
                   static_cast<char>(tus) + ")");
      break;
    }
    case 'F':
      if (!shift && h.sketch.cercevele && cagir(h.sketch.duzenleniyor)) {
        h.sketch.cercevele();
      } else if (shift || h.sahne->seciliVarliklar().empty()) {
        // Nothing selected: F frames everything, as Shift+F does.
        if (b && b->tumunuSigdir) b->tumunuSigdir();
      } else if (b && b->secimiCercevele) {
        b->secimiCercevele();
      }
      break;
    case 'T':
      h.alan->kip = sonrakiAlanSecimKipi(h.alan->kip);
      mesaj(h, std::string("Alan seçimi: ") + alanSecimKipAdi(h.alan->kip));
      break;
    case 'O':
      h.kamera->ortografikAyarla(!h.kamera->ortografik());
      break;
    case 'G':
      if (h.pusula->bagli) {
        pusulayiBirak(*h.pusula);
      } else {
        const std::vector<VarlikId> secili = h.sahne->seciliVarliklar();
        if (!secili.empty()) pusulayiSecilene(*h.pusula, secili.front());
      }
      break;
    case 'M':
      h.olcum->aktif = !h.olcum->aktif;
      // Mode 2 is one that Escape does not end in kacis, so switching measuring on by key moves it
      // to mode 1.
      if (h.olcum->aktif && h.olcum->kip == 2) h.olcum->kip = 1;
      break;
    case tus::Bosluk:
      // Ctrl+Space belongs to the command palette, which the frame toggles; the command box opens
      // from the menu bar.
      if (!ctrl) d.hizliGorunumAc = true;
      break;
    case tus::Sil:
      // While a sketch is edited, Delete stays inside it, even if seciliyiSil is unset; it must
      // not fall through to deleting bodies.
      if (cagir(h.sketch.duzenleniyor)) {
        if (h.sketch.seciliyiSil) h.sketch.seciliyiSil();
      } else if (b && b->seciliyiSil) {
        b->seciliyiSil();
      }
      break;
    case tus::Kacis:
      kacis(h);
      break;
    case tus::Giris:
      if (h.sketch.duzenlemeAdimi) h.sketch.duzenlemeAdimi();
      break;
    default:
      break;
  }
}

// Runs for the first deletion and again for redo. bos_ tells whether there was nothing to do: a
// missing sketch or two empty lists on the first run.
void EskizSecimSilIslem::uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  eskiz::EskizVeri* veri = eskizBul(cekirdek.dunya(), sketch_);
  if (!veri) {
    bos_ = !once_;
    return;
  }
  // The copy is taken once, before anything is removed. Redo starts from the state geriAl
  // restored, so the copy still fits.
  if (!once_) {
    bos_ = geometriler_.empty() && kisitlar_.empty();
    if (bos_) return;
    once_ = std::make_unique<eskiz::EskizVeri>(*veri);
  }
  for (uint32_t k : kisitlar_) veri->kisitSil(k);
  for (uint32_t g : geometriler_) veri->geometriSil(g);
  veri->coz();
  olaylar.yayinla(ParametreDegisti{sketch_}, "Sketch", OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
}

// Restores the whole sketch instead of adding the deleted items back one by one. once_ is kept, so
// undo and redo can alternate.
void EskizSecimSilIslem::geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  eskiz::EskizVeri* veri = eskizBul(cekirdek.dunya(), sketch_);
  if (!veri || !once_) return;
  *veri = *once_;
  veri->coz();
  olaylar.yayinla(ParametreDegisti{sketch_}, "Sketch", OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
}

}  // namespace zerka
