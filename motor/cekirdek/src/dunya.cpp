/*
 * Hands out entity ids and keeps the list of living ones, canlilar_, beside indeks_, which holds
 * each id's position plus one, with 0 for an id not in the list. Both creators append to the list.
 * Destruction first empties the component stores in depolar_, then unlinks the id.
 */
#include "zerka/cekirdek/dunya.h"

#include "zerka/cekirdek/dokuman_nesnesi.h"

namespace zerka {

VarlikId Dunya::olustur() {
  const VarlikId id = sonrakiId_++;
  if (indeks_.size() < static_cast<size_t>(id) + 1) indeks_.resize(static_cast<size_t>(id) + 1, 0);
  indeks_[id] = static_cast<uint32_t>(canlilar_.size() + 1);
  canlilar_.push_back(id);
  return id;
}

VarlikId Dunya::olusturKimlikle(VarlikId id) {
  // The null id never becomes alive.
  if (id == VARLIK_YOK || yasiyor(id)) return id;
  if (indeks_.size() < static_cast<size_t>(id) + 1) indeks_.resize(static_cast<size_t>(id) + 1, 0);
  indeks_[id] = static_cast<uint32_t>(canlilar_.size() + 1);
  canlilar_.push_back(id);
  if (id >= sonrakiId_) sonrakiId_ = id + 1;
  return id;
}

void Dunya::yokEt(VarlikId id) {
  if (!yasiyor(id)) return;
  for (auto& [tur, kayit] : depolar_) kayit.silici(id);
  // Fills the gap with the last id: removing 3 from {3, 7, 9} gives {9, 7}. If id is itself last,
  // the final zeroing must follow the indeks_[son] write.
  const size_t konum = indeks_[id] - 1;
  const VarlikId son = canlilar_.back();
  canlilar_[konum] = son;
  indeks_[son] = static_cast<uint32_t>(konum + 1);
  canlilar_.pop_back();
  indeks_[id] = 0;
}

DokumanNesnesi* Dunya::nesneEkle(std::unique_ptr<DokumanNesnesi> nesne) {
  const VarlikId id = nesne->varlik();
  return ekle<std::unique_ptr<DokumanNesnesi>>(id, std::move(nesne)).get();
}

DokumanNesnesi* nesneBul(Dunya& dunya, VarlikId id) {
  auto* p = dunya.bul<std::unique_ptr<DokumanNesnesi>>(id);
  return p ? p->get() : nullptr;
}

}  // namespace zerka
