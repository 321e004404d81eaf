/*
 * Checks the static layer name table with the masks built from it, and the matrix of layers that
 * ignore each other. Each test resets the table it uses first, since earlier tests may have
 * changed it.
 */
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace {

TEST(LayerMask, NamesAndMasks) {
  // Layer 40 below is logged on purpose, so the echo is off until the end.
  Debug::SetEchoToStderr(false);
  LayerMask::ResetNames();
  LayerMask::SetLayerName(8, "Ground");
  LayerMask::SetLayerName(9, "Building");
  LayerMask::SetLayerName(40, "Nowhere");  // logged, ignored
  EXPECT_EQ(LayerMask::NameToLayer("Building"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // The unknown name adds no bit: 256 | 512 = 768.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Building", "Unknown"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), LayerMask::kIgnoreRaycastLayer);
  EXPECT_EQ(Physics::kDefaultRaycastLayers & LayerMask::MaskOf(LayerMask::kIgnoreRaycastLayer), 0);
  // Resetting drops the added names but keeps built-in ones such as Default.
  LayerMask::ResetNames();
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  Debug::SetEchoToStderr(true);
}

TEST(LayerMask, CollisionMatrixIsSymmetric) {
  Physics::ResetLayerCollisions();
  Physics::IgnoreLayerCollision(31, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 31));
  EXPECT_FALSE(Physics::LayersCollide(31, 4));
  EXPECT_TRUE(Physics::LayersCollide(31, 31));
  // Undone with the layers swapped, so clearing must be symmetric too.
  Physics::IgnoreLayerCollision(4, 31, false);
  EXPECT_TRUE(Physics::LayersCollide(31, 4));
}

}  // namespace
