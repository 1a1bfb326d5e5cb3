#include "x_paylasimli_sunum.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace zerka {

namespace {

struct Parca {
  int kimlik = -1;
  void* adres = nullptr;
  xcb_shm_seg_t seg = 0;
};

}  // namespace

struct XPaylasimliSunum::Ic {
  xcb_connection_t* c = nullptr;
  xcb_window_t pencere = 0;
  xcb_gcontext_t gc = 0;
  uint8_t derinlik = 0;
  uint32_t genislik = 0, yukseklik = 0;
  std::vector<Parca> parcalar;
};

namespace {

// The window's visual: true colour with red, green and blue in bytes 2, 1 and 0 of a 32-bit pixel.
bool pencereUygun(xcb_connection_t* c, xcb_window_t w, uint8_t& derinlik) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  bool uygun = g != nullptr && a != nullptr && (g->depth == 24 || g->depth == 32);
  if (uygun) {
    derinlik = g->depth;
    const xcb_setup_t* kur = xcb_get_setup(c);
    uygun = kur->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    bool bicim = false;
    for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(kur); f.rem > 0; xcb_format_next(&f))
      if (f.data->depth == derinlik) bicim = f.data->bits_per_pixel == 32;
    bool gorsel = false;
    for (xcb_screen_iterator_t e = xcb_setup_roots_iterator(kur); e.rem > 0; xcb_screen_next(&e))
      for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(e.data); d.rem > 0; xcb_depth_next(&d))
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0;
             xcb_visualtype_next(&v))
          if (v.data->visual_id == a->visual)
            gorsel = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000u &&
                     v.data->green_mask == 0xff00u && v.data->blue_mask == 0xffu;
    uygun = uygun && bicim && gorsel;
  }
  std::free(g);
  std::free(a);
  return uygun;
}

void parcaBirak(xcb_connection_t* c, Parca& p) {
  if (p.seg != 0) xcb_shm_detach(c, p.seg);
  if (p.adres != nullptr) shmdt(p.adres);
  p = Parca{};
}

}  // namespace

XPaylasimliSunum::XPaylasimliSunum(std::unique_ptr<Ic> ic) : ic_(std::move(ic)) {}

std::unique_ptr<XPaylasimliSunum> XPaylasimliSunum::ac(uint32_t pencere) {
  if (pencere == 0) return nullptr;
  auto ic = std::make_unique<Ic>();
  ic->c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(ic->c)) {
    xcb_disconnect(ic->c);
    return nullptr;
  }
  std::unique_ptr<XPaylasimliSunum> s(new XPaylasimliSunum(std::move(ic)));
  Ic& i = *s->ic_;
  i.pencere = pencere;
  xcb_shm_query_version_reply_t* v = xcb_shm_query_version_reply(i.c, xcb_shm_query_version(i.c), nullptr);
  const bool shm = v != nullptr;
  std::free(v);
  if (!shm || !pencereUygun(i.c, pencere, i.derinlik)) return nullptr;
  i.gc = xcb_generate_id(i.c);
  xcb_create_gc(i.c, i.gc, pencere, 0, nullptr);
  // A segment that the server cannot attach (another machine's server) rules this path out at once.
  if (!s->boyutla(1, 1, 1)) return nullptr;
  return s;
}

bool XPaylasimliSunum::boyutla(uint32_t sayi, uint32_t w, uint32_t h) {
  Ic& i = *ic_;
  for (Parca& p : i.parcalar) parcaBirak(i.c, p);
  i.parcalar.assign(sayi, Parca{});
  i.genislik = w;
  i.yukseklik = h;
  const size_t bayt = size_t(w) * h * 4;
  for (Parca& p : i.parcalar) {
    p.kimlik = shmget(IPC_PRIVATE, bayt, IPC_CREAT | 0600);
    if (p.kimlik < 0) return false;
    p.adres = shmat(p.kimlik, nullptr, 0);
    if (p.adres == reinterpret_cast<void*>(-1)) p.adres = nullptr;
    p.seg = xcb_generate_id(i.c);
    xcb_generic_error_t* hata =
        p.adres != nullptr ? xcb_request_check(i.c, xcb_shm_attach_checked(i.c, p.seg, uint32_t(p.kimlik), 1))
                           : nullptr;
    // Marked for removal now: it goes when both sides have let go, also if this process dies.
    shmctl(p.kimlik, IPC_RMID, nullptr);
    if (p.adres == nullptr || hata != nullptr) {
      std::free(hata);
      p.seg = 0;
      return false;
    }
  }
  return true;
}

void* XPaylasimliSunum::adres(uint32_t n) { return ic_->parcalar[n].adres; }

void XPaylasimliSunum::koy(uint32_t n) { koy(n, 0, 0, ic_->genislik, ic_->yukseklik); }

void XPaylasimliSunum::koy(uint32_t n, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
  Ic& i = *ic_;
  xcb_shm_put_image(i.c, i.pencere, i.gc, uint16_t(i.genislik), uint16_t(i.yukseklik), uint16_t(x),
                    uint16_t(y), uint16_t(w), uint16_t(h), int16_t(x), int16_t(y), i.derinlik,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, i.parcalar[n].seg, 0);
  // A round trip: its reply comes after the server has put the image, so the frame is in the window
  // (and the segment free to write again) when this returns, as for a person or a screenshot who
  // looks right after.
  std::free(xcb_get_input_focus_reply(i.c, xcb_get_input_focus(i.c), nullptr));
}

void XPaylasimliSunum::birak() {
  if (!ic_ || ic_->c == nullptr) return;
  for (Parca& p : ic_->parcalar) parcaBirak(ic_->c, p);
  if (ic_->gc != 0) xcb_free_gc(ic_->c, ic_->gc);
  std::free(xcb_get_input_focus_reply(ic_->c, xcb_get_input_focus(ic_->c), nullptr));
  xcb_disconnect(ic_->c);
  ic_->c = nullptr;
}

XPaylasimliSunum::~XPaylasimliSunum() { birak(); }

}  // namespace zerka
