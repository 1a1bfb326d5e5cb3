#pragma once
// The toolpath of one operation: its geometry checked, its settings turned into a working
// işlem, the path built by type (face milling, pocket, profile, circles, thread milling, holes),
// framed by rapids at the safe height and refused when a coordinate is not finite. A failure
// leaves the path empty and one message saying why.
#include <string>

#include "zerka/cam/cam_islem.h"
#include "zerka/cam/cam_operasyon.h"
#include "zerka/cam/strateji.h"
#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"

namespace zerka::cam {

// The first active macro of that kind, or null.
const HareketMakrosu* makroBul(const CamOperasyon& op, uint8_t tip);
// Clearance and retract (approach) heights: the safety macro's (else the approach macro's)
// distances above the operation's top Z, 25 and 5 mm without either.
double guvenliYukseklik(const CamOperasyon& op);
double geriCekmeYuksekligi(const CamOperasyon& op);
uint8_t girisTipiBul(const CamOperasyon& op);
uint8_t delikDongusuBul(const CamOperasyon& op);

CamIslem opIslemeDonustur(const CamOperasyon& op);

// The operation's path; `mesaj` receives why none was made, `uyari` (when given) what the person
// should know of the path that was (a drill whose diameter differs from a hole's).
TakimYolu opYoluOlustur(const CamOperasyon& op, const Takim& takim, const StratejiBaglam& baglam,
                        std::string& mesaj, std::string* uyari = nullptr);

TakimYolu yuzeyTaramaYoluOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem);
// Full circles around the picked centre: the first active point, else the centre of the first
// contour's box. Empty when there is no centre or the circle is not larger than the tool.
TakimYolu daireselYolOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem);
// Helical thread milling at every active point: down at the centre, out to the thread's
// diameter, one turn per pitch up to the top, back to the centre. Empty when the thread's
// diameter is not larger than the tool.
TakimYolu disFrezeYoluOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem);
// Each active hole to its own depth (the operation's where none was read), a through hole past
// its exit by the drill's point and the breakthrough margin.
TakimYolu opDelikYoluOlustur(const CamOperasyon& op, const Takim& takim, const CamIslem& islem);
// Rapids at the clearance height `S` before the first and after the last move.
void guvenliUclarEkle(TakimYolu& yol, double S);

bool sonluMu(const Vec3<double>& p);

}  // namespace zerka::cam
