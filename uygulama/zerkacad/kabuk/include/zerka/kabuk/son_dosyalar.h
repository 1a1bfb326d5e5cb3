#pragma once
// The process-wide list of recently opened files, most recent first, kept under the setting
// "son_dosyalar".
#include <functional>
#include <string>
#include <vector>

namespace zerka {

class AyarDeposu;

struct ZerkaSonDosyalar {
  std::function<void(const std::string&)> degisince;  // after each change, with the path
  std::vector<std::string> dosyalar;
  size_t kapasite = 10;

  // Moves the path to the front (adding it when new) and cuts the list to the capacity. Paths are
  // compared byte by byte, as given. An empty path changes nothing.
  void ekle(const std::string& yol);
  // Every path followed by a line feed.
  std::string serilestir() const;
};

// Loads the list from text: line feeds and carriage returns end a path, empty pieces are skipped,
// pieces past the capacity are dropped.
void metniSatirlaraAyir(ZerkaSonDosyalar& liste, const std::string& metin);

// The settings file holds one line per key, so the list is stored with its line breaks escaped:
// "\n" for a line feed, "\r" for a carriage return, "\\" for a backslash. Reading accepts this form
// and the plain one with real line breaks.
std::string sonDosyaMetniKacisla(const std::string& metin);
std::string sonDosyaMetniCoz(const std::string& metin);

// Stores and loads the list under "son_dosyalar" in a settings store.
void sonDosyalariKaydet(const ZerkaSonDosyalar& liste, AyarDeposu& depo);
void sonDosyalariOku(ZerkaSonDosyalar& liste, AyarDeposu& depo);

// The process's list (capacity 10).
extern ZerkaSonDosyalar g_sonDosyalar;

// Drops the paths the program cannot open (an export's STL, OBJ or IGES file).
void acilamayanlariAt(ZerkaSonDosyalar& liste);

// Adds the path to the process's list and stores the list in the settings file; a file the program
// cannot open is not listed.
void sonDosyaEkle(const std::string& yol);
// Loads the process's list from the settings file, without the files the program cannot open; only
// the first call in a process does anything. Returns whether this call loaded it.
bool sonDosyalariBirKezYukle();

}  // namespace zerka
