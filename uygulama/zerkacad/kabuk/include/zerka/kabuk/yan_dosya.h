#pragma once
// Files the program writes for the user (crash, scenario and event logs): in the user's state
// folder, never beside the program (whose folder may be shared by several people or read-only).
#include <cstdio>
#include <string>

namespace zerka {

// $XDG_STATE_HOME/zerkacad/ (an absolute one), else ~/.local/state/zerkacad/ ($HOME, else the
// account's home folder), ending with '/'; empty when none is known. The folder is not created here.
std::string durumKlasoru();

// Creates the folder and its missing parents (mode 0700 for new ones); true when it exists after.
bool klasorOlustur(const std::string& klasor);

// Where a file named `ad` is written: in `birincilKlasor` when that folder can be written, else in the
// state folder (created on demand). `yedekMi` tells which one was taken.
std::string yanDosyaYolu(const std::string& birincilKlasor, const std::string& ad, bool* yedekMi = nullptr);

// Opens `ad` in `birincilKlasor` with the fopen mode; when that fails, in the state folder. `yol`
// receives the path that was opened (empty when neither could be). Null when neither opened.
std::FILE* yanDosyaAc(const std::string& birincilKlasor, const std::string& ad, const char* kip,
                      std::string* yol = nullptr);

}  // namespace zerka
