#pragma once
// Where a new hole goes and how large it is: on a face of its target, at the picked point or the
// face's centre, along the face's inward normal, with a diameter that fits around that point in
// the face and a depth that stays within the body.
#include <cstdint>

#include "zerka/belge/sahne.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/parca/feature.h"

namespace zerka::parca {

// The face of `hedef` in the scene's selection when faces are being picked, else 0.
int32_t seciliYuz(Sahne& sahne, VarlikId hedef);

// Writes the position ("konumX/Y/Z") and axis ("eksenX/Y/Z") of a hole on face `yuz` of the target
// body (numbered as the body's faces), at `nokta` with the outward normal `disNormal` when a pick
// gives them, else at the face's centre. Without a face and a point the planar face looking most
// upwards is taken (the larger of equals); a point without a face (a pick on another body) places
// the hole without fitting its diameter. "cap" and "derinlik" shrink to what fits: the diameter at
// most the distance from the point to the face's boundary (0.1 mm steps), the depth at most the
// body's thickness along the axis; a counterbore or countersink shrinks with the diameter. False,
// with nothing written, when the target has no body or the face is not found.
bool delikYeriHesapla(Sahne& sahne, VarlikId hedef, int32_t yuz, const Vec3<double>* nokta,
                      const Vec3<double>* disNormal, ParametreHaritasi& p);

// The hole's drilling direction: its axis made unit, (0, 0, -1) when it has none, turned round by
// "tersYon".
Vec3<double> delikYonu(const ParametreHaritasi& p);

// Ties the hole to the face of `hedef` (the target in world space) where its axis enters the
// material nearest its start: "yuzYeri" is where that face lies along the axis as a share of the
// body's extent, "yuzOfset" how far past the face the start lies. Without such a face both keys
// are removed and the hole stays where its coordinates put it (as holes of older documents do).
void delikYuzeBagla(const geometri::BrepGovde& hedef, ParametreHaritasi& p);

// Moves a tied hole's start along its axis to its face, found again on `hedef` as the entry of the
// axis nearest the face's share of the extent, and ties it there again. False, with nothing
// changed, when the hole is not tied or its axis does not enter the body.
bool delikYuzunuIzle(const geometri::BrepGovde& hedef, ParametreHaritasi& p);

// Whether a change from `once` to `sonra` moves or turns the hole.
bool delikYeriDegisti(const ParametreHaritasi& once, const ParametreHaritasi& sonra);

class PartDesignSistemi;

// A hole just made: placed on its target's face picked in the scene (or the top face) and sized
// to fit, then rebuilt. False when it has no target body to go on.
bool delikYerlestir(PartDesignSistemi& s, VarlikId delik);

}  // namespace zerka::parca
