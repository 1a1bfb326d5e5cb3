#pragma once
// The product tree's context menu of a CAM node and its "Takım Değiştir" submenu. The tree opens
// and closes the pop-up around it and deletes the reported records after it is closed.
#include <cstdint>
#include <functional>

namespace zerka::cam {
class CamSistemi;
struct CamOperasyon;
}  // namespace zerka::cam

namespace zerka {

struct CamAgacMenuKancalari {
  std::function<void(uint32_t)> opDuzenle;       // the operation window
  std::function<void(uint32_t)> parcaOpDuzenle;  // the part-operation window
  std::function<void(uint32_t)> simuleEt;        // the CAM simulation of an operation
};

// Items of the node (kind, record id); an item whose action is missing is disabled. A chosen "Sil"
// stores the id in `silinecekOp` or `silinecekParcaOp`.
void camAgacBaglamMenusu(cam::CamSistemi& cam, uint8_t tur, uint32_t id, uint32_t& silinecekOp,
                         uint32_t& silinecekParcaOp, const CamAgacMenuKancalari& kancalar);
// One item per library tool; choosing another tool sets the operation's tool and marks its path
// out of date.
void takimDegistirMenusu(cam::CamSistemi& cam, cam::CamOperasyon& op);
// The change the submenu makes: the tool number, and the path out of date when it differs.
void takimDegistir(cam::CamOperasyon& op, int32_t numara);

}  // namespace zerka
