#pragma once
// The plug-in whose code runs now, named for the two who must know when that code ends the program:
// the crash record of this process, whose handler reads it without allocating, and the next start,
// through a marker file of this process in the state folder ("eklenti-calisiyor-<pid>") that holds
// the plug-in's path and the call while the call lasts. A marker a gone process left with a name in
// it means that process died inside that plug-in's code (a crash, an abort, a kill while it hung).
//
// The marker is used only in a state folder of this account's own that no one else can write: in one
// another account could write, planted markers would turn plug-ins off. Main thread only.
#include <string>
#include <vector>

namespace zerka {

// Marks the plug-in call for as long as the object lives; calls nest. An exception that leaves the
// scope (one a library's constructor throws through the loader) leaves the marker as it is: the
// program is going down with the loader's state undefined, and the next start is to name the plug-in.
class EklentiIzi {
 public:
  EklentiIzi(const std::string& yol, const std::string& cagri);
  ~EklentiIzi();
  EklentiIzi(const EklentiIzi&) = delete;
  EklentiIzi& operator=(const EklentiIzi&) = delete;

 private:
  int istisnalar_;
};

// For the crash handler (async-signal-safe): the path and the call of the plug-in code running now;
// empty texts when none runs.
const char* eklentiIziYolu();
const char* eklentiIziCagrisi();

// A plug-in call that a gone process did not finish.
struct YarimKalanCagri {
  std::string yol;
  std::string cagri;
};
// The markers of gone processes, read and removed.
std::vector<YarimKalanCagri> yarimKalanCagrilariAl();

// Why the markers cannot be used (the state folder belongs to another account or others can write
// it), in the person's words, once for each folder found so; empty when they can, or when it was
// told already.
std::string eklentiIziSorunuAl();

// Managers that may call plug-ins hold the marker file; when the last lets go and no call runs, the
// file is removed.
void eklentiIziniTut();
void eklentiIziniBirak();

}  // namespace zerka
