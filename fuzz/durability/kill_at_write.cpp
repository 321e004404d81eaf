// The game, ending itself at once just before its n-th write to a progress-store file when
// EVACSQUAD_EXIT_AT_WRITE=n is set, as a kill landing exactly there would (exit code 86). A kill
// at a random moment seldom lands inside the first start or a save; scripts/durability puts
// kills there with this.
#include <cstdlib>

#include "app/Application.h"
#include "support/FaultyVfs.h"

int main(int argc, char** argv) {
  FaultyVfs vfs;
  if (const char* n = std::getenv("EVACSQUAD_EXIT_AT_WRITE")) vfs.ExitAtWrite(std::atoi(n));
  return Application::Main(argc, argv);
}
