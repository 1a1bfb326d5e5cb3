#pragma once
// The casting window's set-up section: pouring direction, inlets, chills, feeders and runners,
// with positions picked on the body in the 3D view and three design checks.
#include <functional>
#include <string>

#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Sahne;
class DokumSistemi;
namespace dokum {
class DokumSimulasyonu;
}

// Label of the table direction within 0.001 of `yon` on every axis, else "özel".
const char* dokumYonuEtiketi(const Vec3<float>& yon);
// Label of the chill material within 1 W/m²K of `htc`, else "özel".
const char* sogutucuMalzemeEtiketi(double htc);

using KurulumUygula = std::function<void(dokum::DokumSimulasyonu&, Vec3<float> konum, Vec3<float> normal,
                                         bool normalVar)>;

// The pick callback of a set-up element: the world point and normal go into the cast body's frame
// before `uygula` sees them. Returns whether the pick goes on.
bool kurulumSecimiIsle(DokumSistemi& sistem, Sahne& sahne, uint32_t sim, Vec3<double> konum,
                       Vec3<double> normal, bool normalVar, const KurulumUygula& uygula, bool devam);

// The pick button of one element.
void kurulumKonumSec(DokumSistemi& sistem, Sahne& sahne, dokum::DokumSimulasyonu& s, const char* secimId,
                     const char* ipucu, KurulumUygula uygula, bool devam);

// The feeder row's warning when its volume cannot feed the shrinkage of the section it stands on
// and of itself (beslemeHacmiYeterli): the figures compared, mm³; empty when it can.
std::string beslemeHacmiMetni(double dokumHacmi, double besleyiciHacmi, double verim, double cekme);

void kurulumBolumu(Sahne& sahne, DokumSistemi& sistem, dokum::DokumSimulasyonu& s);

}  // namespace zerka
