#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Screen.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBatchBuilder.h"

namespace {

// A camera high above the origin looking straight down, and renderers placed on the ground.
class BatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    GameObject* go = GameObject::Create("camera");
    _camera = go->AddComponent<Camera>();
    go->transform()->SetPosition({0, 20, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
  }

  MeshRenderer* Place(PrimitiveType type, Vector3 position, Material material) {
    GameObject* go = GameObject::Create("thing");
    go->transform()->SetPosition(position);
    return go->AddComponent<MeshRenderer>(type, material);
  }

  void Build() {
    _builder.Build(MeshRenderer::enabledRenderers(), _camera->viewProjectionMatrix(), _camera->transform()->position());
  }

  Engine _engine;
  Camera* _camera = nullptr;
  RenderBatchBuilder _builder;
};

TEST_F(BatchFixture, GroupsOpaqueRenderersByMeshWhateverTheirColours) {
  const Color red = Color::red(), green = Color::green();
  // Interleaved on purpose: batches must not depend on creation order.
  Place(PrimitiveType::Box, {0, 0, 0}, Material::Opaque(red));
  Place(PrimitiveType::Capsule, {1, 0, 0}, Material::Opaque(green));
  Place(PrimitiveType::Box, {2, 0, 0}, Material::Opaque(green));
  Place(PrimitiveType::Capsule, {3, 0, 0}, Material::Opaque(red));
  Place(PrimitiveType::Box, {4, 0, 0}, Material::Glowing(red));
  Build();

  ASSERT_EQ(_builder.opaqueBatches().size(), 2u);
  EXPECT_TRUE(_builder.transparentBatches().empty());
  int boxes = 0, capsules = 0;
  for (const MeshBatch& b : _builder.opaqueBatches()) {
    for (uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
      // Each instance carries its own renderer's place and colour into the shared batch.
      const MeshInstance& instance = _builder.instances()[i];
      const float x = instance.model[3];
      const Color expected = (x == 0 || x == 3 || x == 4) ? red : green;
      EXPECT_EQ(instance.color, expected) << "instance at x=" << x;
    }
    if (b.mesh == PrimitiveMeshes::Get(PrimitiveType::Box).get()) boxes += static_cast<int>(b.instanceCount);
    if (b.mesh == PrimitiveMeshes::Get(PrimitiveType::Capsule).get()) capsules += static_cast<int>(b.instanceCount);
  }
  EXPECT_EQ(boxes, 3);
  EXPECT_EQ(capsules, 2);
}

TEST_F(BatchFixture, TransparentRenderersComeBackToFrontAfterTheOpaqueOnes) {
  // Heights set the distance to the camera above; meshes alternate so that sorting splits batches.
  const float heights[] = {5.0f, 1.0f, 9.0f, 3.0f};
  const PrimitiveType types[] = {PrimitiveType::Disc, PrimitiveType::Disc, PrimitiveType::Sphere,
                                 PrimitiveType::Sphere};
  for (int i = 0; i < 4; ++i) Place(types[i], {0, heights[i], 0}, Material::Transparent(Color(1, 1, 1, 0.5f)));
  Place(PrimitiveType::Box, {0, 0, 0}, Material::Opaque(Color::white()));
  Build();

  ASSERT_EQ(_builder.opaqueBatches().size(), 1u);
  EXPECT_EQ(_builder.opaqueBatches()[0].firstInstance, 0u);
  std::vector<float> order;
  uint32_t next = 1;
  for (const MeshBatch& b : _builder.transparentBatches()) {
    EXPECT_EQ(b.firstInstance, next);
    next += b.instanceCount;
    for (uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i)
      order.push_back(_builder.instances()[i].model[7]);  // world y
  }
  EXPECT_EQ(order, (std::vector<float>{1.0f, 3.0f, 5.0f, 9.0f}));  // lowest is farthest
  // Sorted, the meshes alternate (disc, sphere, disc, sphere): no two neighbours share a batch.
  EXPECT_EQ(_builder.transparentBatches().size(), 4u);
}

TEST_F(BatchFixture, LeavesOutWhatCannotBeSeen) {
  Place(PrimitiveType::Box, {0, 0, 0}, Material{});
  Place(PrimitiveType::Box, {500, 0, 0}, Material{});  // far outside the view
  MeshRenderer* disabled = Place(PrimitiveType::Box, {1, 0, 0}, Material{});
  disabled->SetEnabled(false);
  MeshRenderer* hidden = Place(PrimitiveType::Box, {2, 0, 0}, Material{});
  hidden->gameObject()->SetActive(false);
  MeshRenderer* empty = Place(PrimitiveType::Box, {3, 0, 0}, Material{});
  empty->mesh.reset();
  // A big object whose centre is outside the view but whose body reaches into it stays.
  MeshRenderer* big = Place(PrimitiveType::Box, {30, 0, 0}, Material{});
  big->transform()->SetLocalScale({50, 1, 1});
  Build();

  uint32_t drawn = 0;
  for (const MeshBatch& b : _builder.opaqueBatches()) drawn += b.instanceCount;
  EXPECT_EQ(drawn, 2u);
  EXPECT_EQ(_builder.culledCount(), 1);
  disabled->SetEnabled(true);
  Build();
  EXPECT_EQ(_builder.instances().size(), 3u);
}

TEST_F(BatchFixture, InstancesCarryTheWorldMatrixThroughParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({2, 0, 1});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  MeshRenderer* child = Place(PrimitiveType::Sphere, {0, 0, 0}, Material{});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 1});
  Build();

  ASSERT_EQ(_builder.instances().size(), 1u);
  const Matrix4x4 world = child->transform()->localToWorldMatrix();
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(_builder.instances()[0].model[row * 4 + c], world.at(row, c), 1e-5f);
  // Turned 90 degrees about y, the child's forward offset lands two units along +x.
  EXPECT_NEAR(_builder.instances()[0].model[3], 4.0f, 1e-5f);
}

}  // namespace
