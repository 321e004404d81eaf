#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"

// Log lines are echoed only when EVACSQUAD_TEST_LOG is set, so test output stays readable. The
// templates are the source tree's.
int main(int argc, char** argv) {
  Debug::SetEchoToStderr(std::getenv("EVACSQUAD_TEST_LOG") != nullptr);
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
