// The program: the entry with its crash records and switches around the application main.
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/kabuk/giris.h"

int main(int argc, char** argv) { return zerka::girisCalistir(argc, argv, zerka::uygulamaCalistir); }
