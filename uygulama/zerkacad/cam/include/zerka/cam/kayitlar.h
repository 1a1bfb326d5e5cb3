#pragma once
// Every CAM record in one include.
#include "zerka/cam/apt_sonuc.h"
#include "zerka/cam/cam_islem.h"
#include "zerka/cam/cam_operasyon.h"
#include "zerka/cam/part_operasyon.h"
#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"
