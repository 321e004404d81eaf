#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/TrailRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TrailFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("bullet");
    _trail = go->AddComponent<TrailRenderer>();
    _trail->time = 0.5f;
    _trail->minVertexDistance = 0.1f;
  }
  // Moves the object `step` units along x per frame.
  void Fly(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      _trail->transform()->Translate({step, 0, 0});
      _engine.Frame(kFrame);
    }
  }

  Engine _engine;
  TrailRenderer* _trail = nullptr;
};

TEST_F(TrailFixture, PointsFollowThePathAndExpireAfterTheTrailTime) {
  Fly(10, 0.25f);
  EXPECT_EQ(_trail->pointCount(), 10);
  EXPECT_FLOAT_EQ(_trail->point(0).position.x, 0.0f);  // where the flight began
  EXPECT_FLOAT_EQ(_trail->headPosition().x, 2.5f);
  Fly(60, 0.0f);  // standing still: the ribbon shrinks to nothing
  EXPECT_EQ(_trail->pointCount(), 0);
  EXPECT_FALSE(_trail->isVisible());
}

TEST_F(TrailFixture, SmallStepsDropPointsOnlyEveryMinimumDistance) {
  _trail->time = 10.0f;
  Fly(40, 0.03f);  // 1.2 units in steps far below the minimum distance
  EXPECT_GE(_trail->pointCount(), 9);
  EXPECT_LE(_trail->pointCount(), 13);
  for (int i = 1; i < _trail->pointCount(); ++i)
    EXPECT_GE(_trail->point(i).position.x - _trail->point(i - 1).position.x, 0.1f - 1e-4f);
}

TEST_F(TrailFixture, NotEmittingAddsNothingAndReenablingStartsClean) {
  Fly(5, 0.5f);
  _trail->SetEmitting(false);
  const int before = _trail->pointCount();
  Fly(5, 0.5f);
  EXPECT_EQ(_trail->pointCount(), before);
  // Back to the pool and out again at a far place: no streak from the old position.
  _trail->SetEmitting(true);
  _trail->gameObject()->SetActive(false);
  _trail->transform()->SetPosition({100, 0, 0});
  _trail->gameObject()->SetActive(true);
  EXPECT_EQ(_trail->pointCount(), 0);
  Fly(3, 0.5f);
  EXPECT_GE(_trail->point(0).position.x, 100.0f);
}

TEST_F(TrailFixture, ALongFlightKeepsTheNewestPoints) {
  _trail->time = 100.0f;
  Fly(TrailRenderer::kMaxPoints + 20, 1.0f);
  EXPECT_EQ(_trail->pointCount(), TrailRenderer::kMaxPoints);
  EXPECT_FLOAT_EQ(_trail->point(_trail->pointCount() - 1).position.x,
                  static_cast<float>(TrailRenderer::kMaxPoints + 20));
}

}  // namespace
