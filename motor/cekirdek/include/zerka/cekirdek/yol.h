#pragma once
// Paths beside the program and the per-user state folder.
#include <string>
#include <string_view>

namespace zerka {

// The program's own directory in UTF-8, ending with '/'; read anew from /proc/self/exe on every
// call. Empty when the path cannot be read, so paths built on it resolve against the working
// directory.
std::string uygulamaDizini();

// The per-user state folder ("$XDG_STATE_HOME/zerkacad/", else "~/.local/state/zerkacad/" of
// $HOME or of the account's home folder), with the final '/'; empty when none is known.
std::string kullaniciDurumKlasoru();

// The per-user cache folder ("$XDG_CACHE_HOME/zerkacad/", else "~/.cache/zerkacad/" of $HOME or of
// the account's home folder), with the final '/'; empty when none is known.
std::string kullaniciOnbellekKlasoru();

// The part of a path up to and including its last '/'; empty when there is none.
std::string dizinKismi(std::string_view yol);

}  // namespace zerka
