#pragma once
// A UI context without back-ends and a document core with a CPU-only scene and its CAM system:
// the CAM windows are drawn into draw data, and the mouse finds their items as a person would.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "ui_fikstur.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/ui/bildirim.h"

namespace zerka::cam_pencere::deneme {

class CamPencereTest : public ui::UiFikstur {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  cam::CamSistemi cam{cekirdek, sahne};

  void SetUp() override {
    UiFikstur::SetUp();
    ImGui::GetIO().DisplaySize = ImVec2(1400, 1400);
    ui::bildirimleriTemizle();
    camPencereleriniKapat();  // windows opened by an earlier test
  }

  // One frame running `govde` outside any window (the CAM windows begin their own).
  void cerceve(const std::function<void()>& govde) { ciplakKare(govde); }

  // The id of an item drawn at the top of a scope (a window's or a pushed id's).
  static ImGuiID kimlik(const char* etiket, ImGuiID kapsam) { return ImHashStr(etiket, 0, kapsam); }
  static ImGuiID kimlik(int n, ImGuiID kapsam) { return ImHashData(&n, sizeof n, kapsam); }
  static ImGuiID pencereKimligi(const std::string& ad) {
    ImGuiWindow* w = ImGui::FindWindowByName(ad.c_str());
    return w ? w->ID : 0;
  }

  // A child region of a window: its name is the parent's, the child's own name and its id.
  static std::string altPencere(const std::string& pencere, const char* cocuk) {
    ImGuiWindow* w = ImGui::FindWindowByName(pencere.c_str());
    if (!w) return "";
    char son[16];
    std::snprintf(son, sizeof son, "_%08X", ImHashStr(cocuk, 0, w->ID));
    return std::string(w->Name) + "/" + cocuk + son;
  }
  // Places a window at x, tall enough to show all its items.
  static void yerlestir(const std::string& pencere, float x, float yukseklik = 1300) {
    if (ImGuiWindow* w = ImGui::FindWindowByName(pencere.c_str())) {
      ImGui::SetWindowPos(w, ImVec2(x, 10));
      ImGui::SetWindowSize(w, ImVec2(w->Size.x, yukseklik));
    }
  }

  // Screen point over the item, found by moving the mouse over the window row by row.
  ImVec2 ogeBul(const std::string& pencere, ImGuiID oge, const std::function<void()>& govde) {
    ImGuiWindow* w = ImGui::FindWindowByName(pencere.c_str());
    if (!w) {
      ADD_FAILURE() << "no window " << pencere;
      return ImVec2(-1, -1);
    }
    const ImVec2 p = w->Pos, s = w->Size;
    for (float y = p.y + 2; y < p.y + s.y; y += 4)
      for (float x = p.x + 8; x < p.x + s.x; x += 24) {
        fareKonum(x, y);
        cerceve(govde);
        if (ImGui::GetCurrentContext()->HoveredId == oge) return ImVec2(x, y);
      }
    ADD_FAILURE() << "no item in " << pencere << " at " << p.x << "," << p.y << " size " << s.x << "x" << s.y;
    return ImVec2(-1, -1);
  }
  // Press and release over the item.
  bool ogeTikla(const std::string& pencere, ImGuiID oge, const std::function<void()>& govde) {
    const ImVec2 s = ogeBul(pencere, oge, govde);
    if (s.x < 0) return false;
    tiklaCiplak(s, govde);
    return true;
  }
  void tiklaCiplak(ImVec2 s, const std::function<void()>& govde) {
    fareKonum(s.x, s.y);
    cerceve(govde);
    fareTus(true);
    cerceve(govde);
    fareTus(false);
    cerceve(govde);
  }

  // A field typed as a person does: Ctrl+click turns the drag into a text field, then the text
  // one character a frame and Enter.
  void yaz(ImVec2 alan, const char* metin, const std::function<void()>& govde) {
    fareKonum(alan.x, alan.y);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
    cerceve(govde);
    fareTus(true);
    cerceve(govde);
    fareTus(false);
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
    cerceve(govde);
    for (const char* c = metin; *c; ++c) {
      const char harf[2] = {*c, 0};
      ImGui::GetIO().AddInputCharactersUTF8(harf);
      cerceve(govde);
    }
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
    cerceve(govde);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
    cerceve(govde);
  }

  // The texts the windows drawn by `govde` show in one frame, in drawing order (ImGui's own text
  // log).
  std::string gorunenMetin(const std::function<void()>& govde) {
    std::string metin;
    cerceve([&] {
      ImGui::LogToBuffer();
      govde();
      metin = ImGui::GetCurrentContext()->LogBuffer.c_str();
      ImGui::LogFinish();
    });
    return metin;
  }

  // Runs the pool's finished jobs on this thread until none is left (or 20 s pass).
  void havuzuBitir() {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      if (cekirdek.gorevHavuzu().gorevler().empty() || std::chrono::steady_clock::now() > son) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  bool bildirimVar(const std::string& parca) {
    for (const ui::Bildirim& b : ui::bildirimler())
      if (b.metin.find(parca) != std::string::npos) return true;
    return false;
  }
};

}  // namespace zerka::cam_pencere::deneme
