#pragma once
// Undoable operations and the undo stack of one document.
#include <cstddef>
#include <memory>
#include <vector>

namespace zerka {

class Cekirdek;
class OlayGunlugu;

class Islem {
 public:
  virtual ~Islem() = default;
  // Display name, a static text.
  virtual const char* ad() const = 0;
  // Called once when handed to the stack and again for every redo.
  virtual void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) = 0;
  virtual void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) = 0;
  // True when the first apply changed nothing; the stack then does not keep the operation, so an
  // undo never runs for it.
  virtual bool bosMu() const { return false; }
};

class GeriAlYigini {
 public:
  static constexpr size_t EN_COK_ISLEM = 200;

  // Applies the operation, drops the redo tail and keeps at most 200 operations. An operation that
  // changed nothing is dropped and the redo tail stays.
  void calistir(std::unique_ptr<Islem> islem, Cekirdek& cekirdek, OlayGunlugu& olaylar);
  bool geriAlinabilir() const { return imlec_ > 0; }
  bool yinelenebilir() const { return imlec_ < islemler_.size(); }
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar);
  void yinele(Cekirdek& cekirdek, OlayGunlugu& olaylar);
  // Drops every operation (a document whose content was replaced); not while one runs.
  void temizle();

  size_t boyut() const { return islemler_.size(); }
  size_t imlec() const { return imlec_; }
  // True while an operation is being applied, undone or redone: subscribers that its events reach
  // run inside it and must not change the stack or the scene under it.
  bool calisiyor() const { return derinlik_ > 0; }

 private:
  std::vector<std::unique_ptr<Islem>> islemler_;
  size_t imlec_ = 0;  // operations currently applied; the rest is the redo tail
  int derinlik_ = 0;  // nesting of apply, undo and redo calls
};

}  // namespace zerka
