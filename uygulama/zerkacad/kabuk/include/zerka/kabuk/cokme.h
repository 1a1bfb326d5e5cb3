#pragma once
// Crash records. The running program keeps two texts that name where it is: `g_sonAdim` (the last
// frame or shutdown step) and `g_teshis` (the tear-down step of the UI layer or the Vulkan context).
// Both always point to string literals, so the crash handler reads them without copying.
//
// A fatal signal writes, in "cokme.log" in the user's state folder (never beside the program):
//   ZerkaCad cokme (yakalanmamis istisna)
//   kod:   0x<8 upper-case hex digits, from the table below>
//   adres: <instruction address as printf's %p prints it>
//   son adim: <g_sonAdim or ?>
//   teshis: <g_teshis or ?>
//   eklenti: <path> (<call>)      only when a plug-in's code was running (EklentiIzi)
// An escaped std::exception writes the two lines "ZerkaCad cokme (C++ istisnasi)" and "what: <text>".
//
// Signal codes of the "kod:" line:
//   SIGSEGV 0xC0000005  invalid memory access
//   SIGBUS  0xC0000006  bus error (bad mapping, misaligned access)
//   SIGILL  0xC000001D  illegal instruction
//   SIGFPE  0xC0000094  arithmetic fault (integer division by zero and the like)
//   SIGABRT 0xC0000409  abort
//   other   0xE0000000 | signal number
#include <cstdint>
#include <string>

#include "zerka/render/vulkan_baglam.h"  // g_teshis

namespace zerka {

extern const char* g_sonAdim;

// The 8-digit code of a signal (table above).
uint32_t sinyalKodu(int sinyal);

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an alternate stack. The
// record goes to `yol`, or to `yedekYol` when `yol` cannot be opened. After writing, the handler
// restores the default action and raises the signal again, so the process ends as the system ends it.
void cokmeFiltresiKur(const std::string& yol, const std::string& yedekYol);
// The same with "cokme.log" in the user's state folder, which is made first.
void cokmeFiltresiKur();

// Path of the crash record in the user's state folder; empty when no such folder is known.
std::string cokmeGunluguYolu();

// Writes the std::exception record (mode "w") to "cokme.log" in `klasor` (the state folder when not
// given), else in the state folder; returns the path written, empty when neither could be opened.
std::string istisnaKaydiYaz(const char* what);
std::string istisnaKaydiYaz(const char* what, const std::string& klasor);

}  // namespace zerka
