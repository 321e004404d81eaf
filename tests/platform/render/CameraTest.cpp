/*
 * Projects world points to the screen and back for several screen sizes and checks that they
 * return to where they began. The depth in the screen point's z is what lets ScreenToWorldPoint
 * undo the projection, while the ray is built from x and y alone.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

namespace {

TEST(Camera, WorldScreenWorldRoundTripsAtSeveralScreenSizes) {
  Engine engine;
  GameObject* go = GameObject::Create("camera");
  go->SetTag(Camera::kMainCameraTag);
  Camera* cam = go->AddComponent<Camera>();
  go->transform()->SetPosition({0, 14.31f, -15.83f});
  go->transform()->SetEulerAngles({42, 0, 0});
  ASSERT_EQ(Camera::main(), cam);

  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};
  const Vector3 points[] = {{0, 0, 0}, {3, 0, 4}, {-6, 1.5f, 10}};
  for (auto [w, h] : sizes) {
    Screen::SetSize(w, h);
    for (Vector3 p : points) {
      Vector3 s = cam->WorldToScreenPoint(p);
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
      EXPECT_NEAR(back.z, p.z, 1e-3f);
      // The ray through that pixel passes through the point.
      Ray r = cam->ScreenPointToRay({s.x, s.y});
      Vector3 toPoint = p - r.origin;
      // Length along the ray to the spot nearest the point, which holds for a direction of unit
      // length.
      float along = Vector3::Dot(toPoint, r.direction);
      EXPECT_NEAR((r.GetPoint(along) - p).magnitude(), 0.0f, 1e-3f);
    }
  }
  // The screen size is static and would otherwise stay at 1280 × 720 for later tests.
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  // The squad's position in front of the camera projects to the middle column of the screen.
  Vector3 v = cam->WorldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_GT(v.z, 0.0f);
}

}  // namespace
