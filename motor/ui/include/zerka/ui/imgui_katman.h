#pragma once
// The immediate-mode UI layer of one top-level window: its own UI context, the descriptor pool of
// the Vulkan back-end, the GLFW and Vulkan back-ends, fonts, theme and the window's input hook.
#include <vulkan/vulkan.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiContext;
struct ImGuiIO;

namespace zerka {

class Pencere;
class VulkanBaglam;
class ViewportHedef;

// Font files of the UI: the base text font, and the emoji and symbol fonts merged into it.
struct YaziTipiYollari {
  std::string metin;
  std::string emoji;
  std::string simge;
  // Last outline fonts for what the others lack: the plane-0 and the upper-plane font of the
  // Unicode-wide fallback family (wave dash, full-width signs, newer pictographs).
  std::string yedek;
  std::string yedekUst;
};

// The Debian fonts found through fontconfig (DejaVu Sans, Noto Color Emoji, a symbol font).
YaziTipiYollari varsayilanYaziTipleri();
// Loads the fonts into `io`: the base font, then the emoji and symbol fonts merged into it; with
// the base font missing, the library's built-in font alone. True when the base font was loaded.
bool yaziTipleriniKur(ImGuiIO& io, const YaziTipiYollari& yollar);

// Keys typed ahead of a text field that is still opening (a file dialog's name field, which takes
// the keyboard one frame after it is drawn): while held, key and character messages are kept in
// their order instead of reaching the UI or the window's shortcuts, and they reach the UI, in that
// order, at the first frame that begins after the hold ends.
void klavyeyiBeklet(bool beklet);

// Sees each tear-down step of a layer as its text is stored for crash records; null for none.
using YikimGozlemcisi = void (*)(const char* adim);
void katmanYikimGozlemcisiAyarla(YikimGozlemcisi gozlemci);

// The mouse button changes the UI frame took in, per button (the UI library's order: 0 left,
// 1 right, 2 middle): when the press and the release taken this frame reached the window (the
// `zaman` of the first frame that began after it; -1 when none was taken), and whether that press
// completed a double click by the window's own timing. A frame takes at most one change of a
// button, so a press and a release that reached the window together are taken in two frames and
// keep their own times however long the frames take.
struct FareTusOlaylari {
  std::array<double, 3> basma{-1.0, -1.0, -1.0};
  std::array<double, 3> birakma{-1.0, -1.0, -1.0};
  std::array<bool, 3> cift{};
};

class ImGuiKatman {
 public:
  ImGuiKatman(Pencere& pencere, VulkanBaglam& vb);
  // The same with a context `baglamHazirla` made before the device (null: one made here).
  ImGuiKatman(Pencere& pencere, VulkanBaglam& vb, ImGuiContext* hazirBaglam);
  // A new UI context with its settings and the system fonts loaded; it needs no device, so a
  // window loads its fonts while the Vulkan driver loads beside it. Left current.
  static ImGuiContext* baglamHazirla();
  ~ImGuiKatman();
  ImGuiKatman(const ImGuiKatman&) = delete;
  ImGuiKatman& operator=(const ImGuiKatman&) = delete;

  // Starts a UI frame. The frame time comes from the window system's clock, or from `zaman` (seconds
  // on any steady clock of the caller) when given: the frame's delta is then the step from the
  // previous frame's `zaman`, so the UI's timers (double clicks, animations) run on the caller's clock.
  void kareBaslat(std::optional<double> zaman = std::nullopt);
  // Finishes the UI frame and records it into `kb`, which is inside the main window's pass. False
  // when the frame cannot be drawn without waiting on a busy device: textures it uses still wait
  // for their upload and the queue has not run its earlier work within the wait limit. Such a
  // frame must not be shown; the uploads go with a later frame.
  [[nodiscard]] bool ciz(VkCommandBuffer kb);
  // The same with everything clipped to `kirp` (framebuffer pixels) when given.
  [[nodiscard]] bool ciz(VkCommandBuffer kb, const VkRect2D* kirp);
  // Finishes the UI frame (ciz then records it) and tells where its picture differs from the last
  // frame's: the rectangle, in framebuffer pixels, around what each changed draw list covers now
  // and covered then. None when the whole frame must be drawn: the first frame or one after a frame
  // not drawn, windows that came or went, a texture upload, an effect that changed, or changes
  // over much of the window.
  std::optional<VkRect2D> degisenAlan();
  void platformPencereleriCiz();
  void kareIptal();
  void etkinlestir();
  // Registers an image (shader-read-only layout) as a UI texture of this layer's context.
  uint64_t dokuEkle(VkSampler ornekleyici, VkImageView gorunum);
  void dokuSil(uint64_t doku);
  // Keeps `doku` a UI texture of the target's current images: registered again (the old one
  // removed) whenever the target's generation differs from `nesil`, which it then takes.
  void hedefDokusunuGuncelle(const ViewportHedef& hedef, VkSampler ornekleyici, uint64_t& doku, uint64_t& nesil);

  ImGuiContext* baglam() const { return baglam_; }
  // The button changes of the frame last started.
  const FareTusOlaylari& fareTusOlaylari() const { return tusOlaylari_; }
  // Called by the window's input hook for each button change the UI library queued.
  void tusOlayiKaydet(int tus, bool basma, bool cift);
  // Whether the window's input hook drops this button change: a click beyond those of a burst
  // that the frames have not yet taken (see the source).
  bool tikFazlasi(int tus, bool basma);
  // Whether the UI needs a frame while nothing else asks for one: input still queued, or the caret
  // of a focused text field turning. `zaman` is on the clock given to kareBaslat.
  bool beklemedeKareGerekli(double zaman) const;
  // Whether that frame is for the caret alone: it turns, and no input waits.
  bool yalnizImlecIcinKare(double zaman) const;
  // The count of input events the UI has been given so far: equal at two frames, none came between.
  uint32_t girdiSayaci() const;
  // How long a caret left alone blinks, in seconds; then it stands shown and a focused field that
  // nobody types into draws nothing.
  static constexpr double IMLEC_YANIP_SURESI = 6.0;

  // Live layers of the process.
  static int katmanSayisi();

 private:
  VulkanBaglam* vb_ = nullptr;
  ImGuiContext* baglam_ = nullptr;
  VkDescriptorPool havuz_ = VK_NULL_HANDLE;
  Pencere* pencere_ = nullptr;
  bool altyapiKullanici_ = false;  // this layer shares the effect, icon and overlay infrastructure
  std::optional<double> sonZaman_;  // the caller's time of the previous frame
  // Button changes queued for the UI library and not yet taken by a frame, oldest first; the time
  // is set by the first frame that begins after the change.
  struct TusKaydi {
    bool basma = false;
    bool cift = false;
    double zaman = 0.0;
    bool zamanli = false;
  };
  std::array<std::deque<TusKaydi>, 3> tusKuyrugu_;
  // Releases still to come of the presses dropped from a burst, per button.
  std::array<int, 3> atlanacakBirakma_{};
  FareTusOlaylari tusOlaylari_;
  void tusOlaylariniAl(double zaman);
  // Ends the UI frame once (the library's Render) and compares its draw lists with the last frame's.
  void kareyiBitir();
  // A draw list's content digest and the box it covers (x0, y0, x1, y1 in UI coordinates).
  struct ListeIzi {
    uint64_t iz = 0;
    std::array<float, 4> kutu{};
  };
  std::vector<ListeIzi> listeIzleri_;
  uint64_t efektIzi_ = 0;
  std::array<float, 2> izBoyutu_{};
  bool izGecerli_ = false;
  bool bitti_ = false;
  std::optional<VkRect2D> degisen_;
};

}  // namespace zerka
