#pragma once
// Safe replacement of a file: the new bytes go to a temporary file beside it, reach the disk, and
// take the old file's place in one rename, so a reader or a crash sees the old file or the new one
// whole, never a mix.
#include <string>
#include <string_view>

namespace zerka {

// Where a safe file replacement stopped.
enum class DosyaDegistirmeSonucu { Tamam, Acilamadi, Yazilamadi, Adlandirilamadi };

// Writes the bytes to a temporary file beside `yol`, flushes it to disk and renames it over `yol`,
// so the old file stays whole when anything fails (the temporary file is removed then). Keeps the
// old file's permissions. A symbolic link at `yol` stays a link: its target file is replaced. The
// folder is flushed after the rename, and temporary files that ended processes left beside the
// file are removed first.
DosyaDegistirmeSonucu dosyayiDegistirSonuclu(const std::string& yol, std::string_view icerik);
inline bool dosyayiDegistir(const std::string& yol, std::string_view icerik) {
  return dosyayiDegistirSonuclu(yol, icerik) == DosyaDegistirmeSonucu::Tamam;
}

// The file a path names after following its symbolic links (the path itself when it is none, or
// when the links go round); a missing target is named all the same.
std::string baglantiHedefi(const std::string& yol);

// A temporary file name beside `yol` that no other process or thread is given:
// "<yol>.<process id>.<number>.tmp". It is taken until `geciciBirak` is called with it.
std::string geciciAdAl(const std::string& yol);
void geciciBirak(const std::string& gecici);

// Removes the temporary files beside `yol` ("<yol>.<id>.tmp", "<yol>.<id>.<number>.tmp") of this
// user whose process is gone, and this process's own that are no longer taken.
void eskiGecicileriTemizle(const std::string& yol);

// Flushes the folder that holds `yol`, so that a rename in it survives a power cut.
bool klasoruDiskeYaz(const std::string& yol);

}  // namespace zerka
