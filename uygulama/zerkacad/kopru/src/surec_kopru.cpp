#include "zerka/kopru/surec_kopru.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/kopru/boru.h"

extern char** environ;

namespace zerka::kopru {

SurecKopru surecKopru;

namespace {

void uyu(int ms) { ::usleep(static_cast<useconds_t>(ms) * 1000u); }

// The list lines of every live process but the given one; the caller holds the list lock.
std::string digerSatirlari(uint32_t kimlik) {
  std::string metin;
  for (const SurecKaydi& k : surecListesiCoz(listeDosyasiOku())) {
    if (k.kimlik != kimlik) metin += surecSatiri(k);
  }
  return metin;
}

}  // namespace

SurecKopru::~SurecKopru() { durdur(); }

SurecKaydi SurecKopru::kendiKaydim(int64_t simdi) const {
  SurecKaydi k;
  k.kimlik = kimlik_;
  k.ad = belgeAdi_;
  k.baslangic = baslangic_;
  k.durum = durum_;
  k.sonKalpAtisi = simdi;
  k.bellekKB = calismaKumesiKB();
  return k;
}

void SurecKopru::baslat(const std::string& belgeAdi) {
  if (calisiyor_.load()) return;
  kimlik_ = static_cast<uint32_t>(::getpid());
  belgeAdiAyarla(belgeAdi);
  baslangic_ = zamanSaniye();
  durum_ = 0;

  // The socket is listening before the list names us, so a reader of the list can reach us at once.
  boruYolu_ = boruAdi(kimlik_);
  dinleyici_ = boruYolu_.empty() ? -1 : boruDinle(boruYolu_);
  kapaliNedeni_.clear();
  if (boruYolu_.empty()) {
    kapaliNedeni_ = "Süreçler arası iş birliği kapalı: kişisel çalışma klasörü kullanılamıyor";
  } else if (dinleyici_ < 0) {
    kapaliNedeni_ = "Süreçler arası iş birliği kapalı: soket açılamadı (" + boruYolu_ + ")";
  }
  if (!kapaliNedeni_.empty()) gunlukUyari("surec kopru: {}", kapaliNedeni_);
  durdurFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

  {
    ListeKilidi kilit;
    if (kilit.alindi()) {
      listeDosyasiYaz(digerSatirlari(kimlik_) + surecSatiri(kendiKaydim(baslangic_)));
    } else {
      // The next heartbeat adds the own line.
      gunlukUyari("surec kopru: surec listesi kilidi alinamadi, kayit ertelendi");
    }
  }
  kalpAtisiZamani_ = tikMs();

  calisiyor_.store(true);
  sunucu_ = std::thread(&SurecKopru::sunucuDongusu, this);
}

void SurecKopru::durdur() {
  if (!calisiyor_.load()) return;
  calisiyor_.store(false);
  // The eventfd wakes the server thread wherever it waits, so the join cannot hang.
  const uint64_t bir = 1;
  if (durdurFd_ >= 0) (void)!::write(durdurFd_, &bir, sizeof(bir));
  if (sunucu_.joinable()) sunucu_.join();
  if (durdurFd_ >= 0) ::close(durdurFd_);
  durdurFd_ = -1;

  ListeKilidi kilit;
  if (!kilit.alindi()) {
    gunlukUyari("surec kopru: surec listesi kilidi alinamadi, kayit silinemedi");
    return;
  }
  listeDosyasiYaz(digerSatirlari(kimlik_));
}

void SurecKopru::belgeAdiAyarla(const std::string& ad) { belgeAdi_ = ad.empty() ? std::string("Adsız") : ad; }

void SurecKopru::kalpAtisi() {
  if (!calisiyor_.load()) return;
  const uint64_t simdi = tikMs();
  if (simdi - kalpAtisiZamani_ < KALP_ATISI_ARALIGI_MS) return;
  kalpAtisiZamani_ = simdi;
  kaydiGuncelle();
}

bool SurecKopru::kaydiGuncelle() {
  ListeKilidi kilit;
  if (!kilit.alindi()) {
    // Writing without the lock would lose the lines of instances that write at the same time.
    gunlukUyari("surec kopru: surec listesi kilidi alinamadi, kalp atisi atlandi");
    return false;
  }
  const int64_t simdi = zamanSaniye();
  std::string metin;
  bool bulundu = false;
  for (const SurecKaydi& k : surecListesiCoz(listeDosyasiOku())) {
    if (k.kimlik == kimlik_) {
      metin += surecSatiri(kendiKaydim(simdi));
      bulundu = true;
    } else {
      metin += surecSatiri(k);
    }
  }
  if (!bulundu) metin += surecSatiri(kendiKaydim(simdi));
  return listeDosyasiYaz(metin);
}

std::vector<SurecKaydi> SurecKopru::listeyiOku() const {
  // Reading goes on after a lock time-out: it changes nothing.
  ListeKilidi kilit;
  return surecListesiCoz(listeDosyasiOku());
}

bool SurecKopru::sonlandir(uint32_t hedef, bool zorla) {
  if (hedef == 0 || hedef == kimlik_) return false;
  bool listede = false;
  for (const SurecKaydi& k : listeyiOku()) listede = listede || k.kimlik == hedef;
  if (!listede || !boruYanitVeriyor(hedef)) return false;

  SurecMesaji kapat;
  kapat.tur = static_cast<uint16_t>(SurecMesajTuru::Kapat);
  kapat.gonderen = kimlik_;
  kapat.alici = hedef;
  if (zorla) kapat.veri = "1";
  const bool yazildi = gonder(hedef, kapat);
  if (!zorla) return yazildi;

  // Forced: the instance gets a moment to close by itself, then it is killed, but only when it
  // runs under our own user id.
  const uint64_t son = tikMs() + ZORLA_KAPATMA_BEKLEME_MS;
  while (tikMs() < son) {
    if (!surecYasiyor(hedef)) return true;
    uyu(20);
  }
  if (!surecBizim(hedef)) return false;
  if (::kill(static_cast<pid_t>(hedef), SIGKILL) != 0) return false;
  gunlukUyari("surec kopru: surec {} zorla sonlandirildi", hedef);
  return true;
}

bool SurecKopru::gelenVar() const {
  std::lock_guard<std::mutex> kilit(kuyrukKilidi_);
  return !gelenMesajlar_.empty() || !gelenOlaylar_.empty();
}

std::vector<IpcMesaj> SurecKopru::gelenMesajlariAl() {
  std::lock_guard<std::mutex> kilit(kuyrukKilidi_);
  std::vector<IpcMesaj> sonuc = std::move(gelenMesajlar_);
  gelenMesajlar_.clear();
  return sonuc;
}

std::vector<SurecOlayi> SurecKopru::gelenOlaylariAl() {
  std::lock_guard<std::mutex> kilit(kuyrukKilidi_);
  std::vector<SurecOlayi> sonuc = std::move(gelenOlaylar_);
  gelenOlaylar_.clear();
  return sonuc;
}

std::vector<std::string> SurecKopru::gelenMetinleriAl() {
  std::vector<std::string> metinler;
  for (IpcMesaj& m : gelenMesajlariAl()) {
    if (m.tur == 1 || m.tur == 2) metinler.push_back(std::move(m.metin));
  }
  return metinler;
}

bool SurecKopru::gonder(uint32_t hedef, const SurecMesaji& mesaj) const {
  const std::string veri = mesajYaz(mesaj);
  if (veri.size() > MESAJ_SINIRI) return false;  // the receiver would drop it
  return boruyaYaz(hedef, veri);
}

bool SurecKopru::metinGonder(uint32_t hedef, const std::string& metin) const {
  SurecMesaji m;
  m.tur = static_cast<uint16_t>(SurecMesajTuru::Metin);
  m.gonderen = kimlik_;
  m.alici = hedef;
  m.veri = metin;
  return gonder(hedef, m);
}

bool SurecKopru::komutGonder(uint32_t hedef, const std::string& komut,
                             const ParametreListesi& parametreler) const {
  SurecMesaji m;
  m.tur = static_cast<uint16_t>(SurecMesajTuru::Komut);
  m.gonderen = kimlik_;
  m.alici = hedef;
  m.veri = komutYukuYaz(komut, parametreler);
  return gonder(hedef, m);
}

int SurecKopru::herkeseMetinGonder(const std::string& metin) const {
  int adet = 0;
  for (const SurecKaydi& k : listeyiOku()) {
    if (k.kimlik != kimlik_ && metinGonder(k.kimlik, metin)) ++adet;
  }
  return adet;
}

int SurecKopru::herkeseKomutGonder(const std::string& komut, const ParametreListesi& parametreler) const {
  int adet = 0;
  for (const SurecKaydi& k : listeyiOku()) {
    if (k.kimlik != kimlik_ && komutGonder(k.kimlik, komut, parametreler)) ++adet;
  }
  return adet;
}

void SurecKopru::olayAboneligi(bool abone) {
  if (abone) {
    const uint64_t simdi = tikMs();
    if (abonelikYayinlandi_ && simdi - sonAbonelikYayini_ < ABONELIK_YAYINI_ARALIGI_MS) return;
    abonelikYayinlandi_ = true;
    sonAbonelikYayini_ = simdi;
  }
  SurecMesaji m;
  m.tur = static_cast<uint16_t>(abone ? SurecMesajTuru::OlayAbone : SurecMesajTuru::OlayAboneBitir);
  m.gonderen = kimlik_;
  for (const SurecKaydi& k : listeyiOku()) {
    if (k.kimlik == kimlik_) continue;
    m.alici = k.kimlik;
    gonder(k.kimlik, m);
  }
}

void SurecKopru::olaylariIlet(OlayGunlugu& gunluk) {
  uint32_t hedef = abone_.load();
  if (hedef == 0 || hedef == kimlik_) return;
  // The time is read before the clock: a renewal stored meanwhile is then not newer than `simdi`
  // and cannot wrap the difference into a lapse.
  const uint64_t aboneZamani = aboneZamani_.load();
  const uint64_t simdi = tikMs();
  if (simdi > aboneZamani && simdi - aboneZamani > ABONELIK_OMRU_MS) {
    // Not renewed in time: the subscription lapses (unless a new subscriber came meanwhile).
    abone_.compare_exchange_strong(hedef, 0);
    return;
  }
  if (simdi - sonIletim_ < ILETIM_ARALIGI_MS) return;
  sonIletim_ = simdi;

  std::vector<SurecOlayi> olaylar;
  uint64_t sonraki = sonrakiSira_;
  bool doldu = false;
  for (const OlayKaydi& k : gunluk.kayitlar()) {
    if (k.sira < sonrakiSira_) continue;
    sonraki = k.sira + 1;
    // Received records are never sent back.
    if (!gunluk.turAcik(k.tur) || k.tur == static_cast<uint16_t>(OlayTuru::SurecOlayAlindi)) continue;
    SurecOlayi o;
    o.surec = kimlik_;
    o.tur = k.tur;
    o.deger = k.deger;
    o.zaman = k.zaman;
    o.sira = k.sira;
    std::memcpy(o.ozet, k.ozet, OZET_BOYU);
    o.ozet[OZET_BOYU - 1] = 0;
    olaylar.push_back(o);
    if (olaylar.size() == ILETIM_PAKETI) {
      doldu = true;
      break;
    }
  }
  sonrakiSira_ = doldu ? sonraki : gunluk.kayitSayaci();
  if (olaylar.empty()) return;
  SurecMesaji m;
  m.tur = static_cast<uint16_t>(SurecMesajTuru::OlayListesi);
  m.gonderen = kimlik_;
  m.alici = hedef;
  m.veri = olayListesiYaz(olaylar);
  gonder(hedef, m);
}

void SurecKopru::sunucuDongusu() {
  while (calisiyor_.load()) {
    if (dinleyici_ < 0) {
      dinleyici_ = boruDinle(boruYolu_);
      if (dinleyici_ < 0) {
        pollfd p{durdurFd_, POLLIN, 0};
        ::poll(&p, 1, 100);
        continue;
      }
    }
    // Without the eventfd the flag is looked at every 100 ms instead.
    pollfd p[2] = {{dinleyici_, POLLIN, 0}, {durdurFd_, POLLIN, 0}};
    if (::poll(p, 2, durdurFd_ >= 0 ? -1 : 100) < 0) {
      if (errno == EINTR) continue;
      uyu(100);
      continue;
    }
    if (p[1].revents & POLLIN) break;
    if (!(p[0].revents & POLLIN)) continue;
    const int baglanti = ::accept4(dinleyici_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (baglanti < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
        // Out of descriptors or a broken socket: start over with a new one after a pause.
        ::close(dinleyici_);
        dinleyici_ = -1;
        uyu(100);
      }
      continue;
    }
    baglantiIsle(baglanti);
    ::close(baglanti);
  }
  if (dinleyici_ >= 0) {
    ::close(dinleyici_);
    dinleyici_ = -1;
    ::unlink(boruYolu_.c_str());
  }
}

void SurecKopru::baglantiIsle(int baglanti) {
  // Only processes of our own user are heard, and the sender is who the kernel says connected.
  const EsKimligi es = esKimligi(baglanti);
  if (!es.gecerli || es.uid != ::geteuid()) {
    gunlukUyari("surec kopru: baska kullanicinin baglantisi reddedildi (uid {}, surec {})",
                static_cast<unsigned>(es.uid), static_cast<int>(es.pid));
    return;
  }
  std::string veri;
  const OkumaSonucu sonuc = borudanOku(baglanti, veri, MESAJ_SINIRI, durdurFd_, BORU_OKUMA_SURESI_MS);
  if (sonuc == OkumaSonucu::Buyuk) {
    gunlukUyari("surec kopru: {} bayt sinirini asan mesaj, baglanti kesildi (surec {})", MESAJ_SINIRI,
                static_cast<int>(es.pid));
    return;
  }
  if (sonuc != OkumaSonucu::Tamam || veri.empty()) return;
  SurecMesaji mesaj;
  if (!mesajCoz(veri.data(), veri.size(), mesaj)) return;
  const uint32_t gonderen = static_cast<uint32_t>(es.pid);
  const bool ikili = ikiliMesajMi(veri.data(), veri.size());
  if (ikili && mesaj.gonderen != gonderen) {
    gunlukUyari("surec kopru: sahte gonderen kimligi reddedildi (baslik {}, soket {})", mesaj.gonderen,
                gonderen);
    return;
  }
  mesajIsle(mesaj, gonderen);
}

void SurecKopru::mesajIsle(const SurecMesaji& mesaj, uint32_t gonderen) {
  IpcMesaj m;
  m.gonderen = gonderen;
  m.deger = mesaj.deger;
  switch (mesaj.tur) {
    case 1:
    case 3:
      m.tur = 1;
      m.metin = mesaj.veri;
      break;
    case 2:
      if (!komutYukuCoz(mesaj.veri, m.metin, m.parametreler)) return;
      m.tur = 2;
      break;
    case 4:
      m.tur = 4;
      m.zorla = !mesaj.veri.empty() && mesaj.veri[0] == '1';
      break;
    case 5: {
      std::vector<SurecOlayi> olaylar = olayListesiCoz(mesaj.veri, gonderen);
      if (olaylar.empty()) return;
      std::lock_guard<std::mutex> kilit(kuyrukKilidi_);
      gelenOlaylar_.insert(gelenOlaylar_.end(), olaylar.begin(), olaylar.end());
      return;
    }
    case 9:
      // The time first: the forwarding reads the subscriber, then its time.
      aboneZamani_.store(tikMs());
      abone_.store(gonderen);
      return;
    case 10: {
      uint32_t beklenen = gonderen;
      abone_.compare_exchange_strong(beklenen, 0);
      return;
    }
    default:
      return;
  }
  std::lock_guard<std::mutex> kilit(kuyrukKilidi_);
  gelenMesajlar_.push_back(std::move(m));
}

bool yeniSurecBaslat() {
  // A child starts the new instance and ends at once, so the new process is adopted by init and
  // nobody has to wait for it.
  const pid_t ara = ::fork();
  if (ara < 0) return false;
  if (ara == 0) {
    char yol[] = "/proc/self/exe";
    char* argv[] = {yol, nullptr};
    pid_t yeni = 0;
    const int s = ::posix_spawn(&yeni, yol, nullptr, nullptr, argv, environ);
    ::_exit(s == 0 ? 0 : 1);
  }
  int durum = 0;
  ::waitpid(ara, &durum, 0);
  return WIFEXITED(durum) && WEXITSTATUS(durum) == 0;
}

}  // namespace zerka::kopru
