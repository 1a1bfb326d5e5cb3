#pragma once
// What the main thread does, once per frame, with what the bridge received.
#include <functional>

#include "zerka/kopru/surec_kopru.h"

namespace zerka {
class Cekirdek;
}

namespace zerka::kopru {

// Takes both queues of the bridge. Every message publishes SurecKomutuAlindi (summary: its text, or
// "IPC"); a close request then calls `kapat` with its forced flag, any other message runs the first
// command whose label equals the text, with the source "ipc". Every event record publishes
// SurecOlayAlindi (summary: the record's) and is handed to `olayEkle` when one is given.
void gelenleriIsle(SurecKopru& kopru, Cekirdek& cekirdek, const std::function<void(bool zorla)>& kapat,
                   const std::function<void(const SurecOlayi&)>& olayEkle);

}  // namespace zerka::kopru
