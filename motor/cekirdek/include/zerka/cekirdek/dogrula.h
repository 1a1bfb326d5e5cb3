#pragma once
// Internal invariant check: prints the message, place and condition to stderr and aborts.

namespace zerka {
[[noreturn]] void dogrulamaBasarisiz(const char* mesaj, const char* dosya, int satir, const char* kosul);
}

#define ZERKA_ASSERT(kosul, mesaj)                                          \
  do {                                                                      \
    if (!(kosul)) ::zerka::dogrulamaBasarisiz((mesaj), __FILE__, __LINE__, #kosul); \
  } while (0)
