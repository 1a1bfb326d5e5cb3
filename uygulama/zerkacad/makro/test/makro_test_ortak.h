#pragma once
// Shared fixture of the macro tests: a headless document (a core and a CPU-only scene), its macro
// engine and a temporary macro folder of the test process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/makro/makro_motor.h"

namespace zerka::test {

namespace fs = std::filesystem;

class MakroTest : public ::testing::Test {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  betik::MakroMotor motor{cekirdek, sahne};
  fs::path klasor;

  void SetUp() override {
    klasor = fs::temp_directory_path() /
             ("zerka_makro_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    motor.makroKlasoruAyarla(klasor.string());
  }
  void TearDown() override { fs::remove_all(klasor); }

  // Writes a macro file into the folder and returns its path.
  std::string yaz(const std::string& ad, const std::string& icerik) {
    const fs::path yol = klasor / ad;
    std::ofstream(yol, std::ios::binary) << icerik;
    return yol.string();
  }

  // Runs the text and returns the output lines it added.
  std::vector<std::string> calistir(const std::string& metin, bool beklenen = true) {
    const size_t once = motor.cikti().size();
    EXPECT_EQ(motor.metinCalistir(metin), beklenen) << metin;
    return {motor.cikti().begin() + static_cast<std::ptrdiff_t>(once), motor.cikti().end()};
  }

  // The one line that printing the expression adds.
  std::string deger(const std::string& ifade) {
    const std::vector<std::string> satirlar = calistir("print(" + ifade + ")");
    return satirlar.size() == 1 ? satirlar[0] : "<" + std::to_string(satirlar.size()) + " satır>";
  }
};

}  // namespace zerka::test
