#pragma once
// Entity world: entity ids and one sparse-set component store per component type.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zerka/cekirdek/dogrula.h"

namespace zerka {

using VarlikId = uint32_t;
inline constexpr VarlikId VARLIK_YOK = 0;

class DokumanNesnesi;
class GorunumSaglayici;

// Sparse set: `seyrek[id]` is the dense position + 1 (0 = absent); `yogun` and `varliklar` run in step.
template <typename T>
class Depo {
 public:
  class Yineleyici {
   public:
    Yineleyici(Depo* depo, size_t konum) : depo_(depo), konum_(konum) {}
    std::pair<VarlikId, T&> operator*() const { return {depo_->varliklar_[konum_], depo_->yogun_[konum_]}; }
    Yineleyici& operator++() {
      ++konum_;
      return *this;
    }
    bool operator==(const Yineleyici& o) const { return konum_ == o.konum_; }
    bool operator!=(const Yineleyici& o) const { return konum_ != o.konum_; }

   private:
    Depo* depo_;
    size_t konum_;
  };

  T& ekle(VarlikId v, T deger) {
    ZERKA_ASSERT(v != VARLIK_YOK, "Depo::ekle gecersiz varlik");
    if (v < seyrek_.size() && seyrek_[v] != 0) {
      T& mevcut = yogun_[seyrek_[v] - 1];
      mevcut = std::move(deger);
      return mevcut;
    }
    if (seyrek_.size() < static_cast<size_t>(v) + 1) seyrek_.resize(static_cast<size_t>(v) + 1, 0);
    seyrek_[v] = static_cast<uint32_t>(yogun_.size() + 1);
    varliklar_.push_back(v);
    yogun_.push_back(std::move(deger));
    return yogun_.back();
  }

  T* bul(VarlikId v) {
    if (v >= seyrek_.size() || seyrek_[v] == 0) return nullptr;
    return &yogun_[seyrek_[v] - 1];
  }
  const T* bul(VarlikId v) const {
    if (v >= seyrek_.size() || seyrek_[v] == 0) return nullptr;
    return &yogun_[seyrek_[v] - 1];
  }
  bool var(VarlikId v) const { return v < seyrek_.size() && seyrek_[v] != 0; }

  // Moves the last component into the hole, so removal is constant time.
  void sil(VarlikId v) {
    if (v >= seyrek_.size() || seyrek_[v] == 0) return;
    const size_t konum = seyrek_[v] - 1;
    const size_t son = yogun_.size() - 1;
    if (konum != son) {
      yogun_[konum] = std::move(yogun_[son]);
      varliklar_[konum] = varliklar_[son];
      seyrek_[varliklar_[konum]] = static_cast<uint32_t>(konum + 1);
    }
    yogun_.pop_back();
    varliklar_.pop_back();
    seyrek_[v] = 0;
  }

  std::vector<T>& yogun() { return yogun_; }
  const std::vector<T>& yogun() const { return yogun_; }
  const std::vector<VarlikId>& varliklar() const { return varliklar_; }
  size_t boyut() const { return yogun_.size(); }

  Yineleyici begin() { return {this, 0}; }
  Yineleyici end() { return {this, yogun_.size()}; }

 private:
  std::vector<T> yogun_;
  std::vector<VarlikId> varliklar_;
  std::vector<uint32_t> seyrek_;
};

class Dunya {
 public:
  // One registered store: the type-erased owner and the remover `yokEt` calls.
  struct DepoKaydi {
    DepoKaydi(void* d, void (*yokEdici)(void*), std::function<void(VarlikId)> s)
        : depo(d, yokEdici), silici(std::move(s)) {}
    DepoKaydi(DepoKaydi&&) noexcept = default;
    DepoKaydi& operator=(DepoKaydi&&) noexcept = default;

    // Declared in this order so that the remover goes first, then the store through its deleter.
    std::unique_ptr<void, void (*)(void*)> depo;
    std::function<void(VarlikId)> silici;
  };

  Dunya() = default;
  Dunya(const Dunya&) = delete;
  Dunya& operator=(const Dunya&) = delete;

  VarlikId olustur();
  VarlikId olusturKimlikle(VarlikId id);
  void yokEt(VarlikId id);
  bool yasiyor(VarlikId id) const { return id != VARLIK_YOK && id < indeks_.size() && indeks_[id] != 0; }
  const std::vector<VarlikId>& canlilar() const { return canlilar_; }

  template <typename T>
  Depo<T>& depo() {
    const std::type_index anahtar(typeid(T));
    auto it = depolar_.find(anahtar);
    if (it != depolar_.end()) return *static_cast<Depo<T>*>(it->second.depo.get());
    auto* yeni = new Depo<T>();
    DepoKaydi kayit(
        yeni, [](void* p) { delete static_cast<Depo<T>*>(p); }, [yeni](VarlikId v) { yeni->sil(v); });
    depolar_.emplace(anahtar, std::move(kayit));
    return *yeni;
  }

  template <typename T>
  T& ekle(VarlikId v, T deger) {
    return depo<T>().ekle(v, std::move(deger));
  }

  template <typename T>
  T* bul(VarlikId v) {
    return depo<T>().bul(v);
  }

  // Stores the object under the id it reports itself, alive or not.
  DokumanNesnesi* nesneEkle(std::unique_ptr<DokumanNesnesi> nesne);

 private:
  uint32_t sonrakiId_ = 1;
  std::vector<VarlikId> canlilar_;
  std::vector<uint32_t> indeks_;
  std::unordered_map<std::type_index, DepoKaydi> depolar_;
};

// The entity's document object, or null when it has none.
DokumanNesnesi* nesneBul(Dunya& dunya, VarlikId id);

// The entity's view provider, or null. A template so that the provider type only needs to be
// complete where this is called.
template <typename G = GorunumSaglayici>
G* gorunumBul(Dunya& dunya, VarlikId id) {
  auto* p = dunya.bul<std::unique_ptr<G>>(id);
  return p ? p->get() : nullptr;
}

}  // namespace zerka
