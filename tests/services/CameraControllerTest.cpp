/*
 * Checks the two cameras: the squad's, which snaps, eases, pauses and parks with the squad, and
 * the chase camera, which trails a car. Tests move the target's transform, let frames run and
 * compare the camera with the target plus an offset.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "services/CameraController.h"
#include "services/CameraFollow.h"
#include "squad/SquadTestScene.h"

namespace {

using CameraControllerTest = SquadTestScene;

TEST_F(CameraControllerTest, TheCameraSnapsToTheStartAndEasesAfterTheSquad) {
  CameraController* camera = squad->GetCameraController();
  ASSERT_NE(camera, nullptr);
  squad->SetStartPosition({5, 0, 5});
  // No frame has run since the start position was set, so the camera must have jumped there within
  // that call.
  EXPECT_EQ(camera->transform()->position(), Vector3(5, 0, 5) + CameraController::kOffsetToMovingPlayer);
  EXPECT_EQ(Camera::main(), camera->CameraComponent());

  // Moving the transform directly does not snap the camera; it leaves a gap of 10 units to ease
  // across.
  squad->transform()->SetPosition({5, 0, 15});
  const Vector3 target = Vector3(5, 0, 15) + CameraController::kOffsetToMovingPlayer;
  // The easing speed ramps up from zero: the camera lags at first, then catches up.
  RunFrames(1);
  const float firstStep =
      (camera->transform()->position() - (Vector3(5, 0, 5) + CameraController::kOffsetToMovingPlayer)).magnitude();
  EXPECT_GT(firstStep, 0.0f);
  EXPECT_LT(firstStep, 0.05f);
  RunSeconds(4.0);
  EXPECT_GT(camera->CameraSpeedForFocusOnArmy(), 0.9f * camera->CameraMaxSpeedForFocusOnArmy());
  EXPECT_LT((camera->transform()->position() - target).magnitude(), 0.2f);

  // Paused: game time stands still and so does the camera.
  squad->transform()->SetPosition({5, 0, 30});
  // The squad is already 15 units further on, so an unpaused camera would have something to chase.
  const Vector3 before = camera->transform()->position();
  game->SetPause(true, false);
  RunFrames(30);
  EXPECT_EQ(camera->transform()->position(), before);
  game->SetPause(false, false);
}

TEST_F(CameraControllerTest, TheLobbyParksTheCameraUnderTheSquad) {
  CameraController* camera = squad->GetCameraController();
  ASSERT_NE(camera, nullptr);
  const Camera* component = camera->CameraComponent();
  ASSERT_NE(component, nullptr);
  squad->Hide();
  EXPECT_EQ(camera->transform()->parent(), squad->transform());
  EXPECT_EQ(camera->transform()->localPosition(), CameraController::kOffsetToMovingPlayer);
  EXPECT_FALSE(component->enabled());
  EXPECT_FALSE(squad->gameObject()->activeSelf());
  squad->Prepare();
  EXPECT_EQ(camera->transform()->parent(), nullptr);
  EXPECT_TRUE(component->enabled());
  EXPECT_TRUE(camera->gameObject()->activeInHierarchy());
  EXPECT_EQ(squad->transform()->position(), Vector3::zero());
}

TEST_F(CameraControllerTest, TheChaseCameraKeepsItsWorldOffset) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0, 0, 0});
  GameObject* chase = GameObject::Create("Chase");
  chase->transform()->SetPosition({0, 6, -8});
  auto* follow = chase->AddComponent<CameraFollow>();
  follow->carTransform = car->transform();
  // The follower takes its offset from the starting positions, so this frame must run before the
  // car moves.
  RunFrames(1);
  EXPECT_EQ(follow->AbsoluteInitCameraPosition(), (Vector3{0, 6, -8}));
  car->transform()->SetPosition({10, 0, 0});
  car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  RunSeconds(6.0);
  // The car's position plus the offset gives (10, 6, -8); an offset turned by the car's 90 degrees
  // would give (2, 6, 0).
  EXPECT_LT((chase->transform()->position() - Vector3{10, 6, -8}).magnitude(), 0.05f);  // not turned with the car
  const Vector3 look = chase->transform()->forward();
  const Vector3 toCar = (car->transform()->position() - chase->transform()->position()).normalized();
  // A dot product of 0.999 allows about 2.6 degrees between the view direction and the car.
  EXPECT_GT(Vector3::Dot(look, toCar), 0.999f);
}

}  // namespace
