/*
 * Builds a zombie's body from capsules and boxes, baked into one mesh per pose. For looks a
 * template up by key and on a miss has Pose build its walk and strike frames, which later calls
 * share.
 */
#include "enemies/ZombieFigure.h"

#include <cmath>
#include <map>

#include "platform/math/Quaternion.h"
#include "services/FigureMeshBuilder.h"

namespace {

constexpr float kLegSwing = 30.0f;  // degrees each way at the top of a step
constexpr float kArmSway = 8.0f;
const Color kEyeColor{1.0f, 0.2f, 0.05f, 1.0f};
const Color kMouthColor{0.25f, 0.05f, 0.05f, 1.0f};

// A part hanging from a joint: the joint's place, its turn about x, then the part's own offset
// and size below or in front of it.
Matrix4x4 Limb(Vector3 joint, float angle, Vector3 offset, Vector3 size) {
  // Read right to left: the part is scaled, moved off the joint, turned about it, then placed.
  // Turning before the offset would spin the part about its own centre.
  return Matrix4x4::Translate(joint) * Matrix4x4::Rotate(Quaternion::Euler(angle, 0.0f, 0.0f)) *
         Matrix4x4::Translate(offset) * Matrix4x4::Scale(size);
}

Matrix4x4 Part(Vector3 center, Vector3 size) { return Matrix4x4::Translate(center) * Matrix4x4::Scale(size); }

}  // namespace

std::shared_ptr<Mesh> ZombieFigure::Pose(const EnemyUnitData& data, float legSwing, float leftArm, float rightArm) {
  const Color skin = data._skinColor;
  const Color clothes = data._clothesColor;
  // Clothes darkened by 35%, so a channel of 0.6 becomes 0.39; alpha is set back to 1 whatever the
  // clothes have.
  const Color trousers = Color::Lerp(data._clothesColor, Color::black(), 0.35f).WithAlpha(1.0f);
  FigureMeshBuilder figure;
  figure.Add(PrimitiveType::Capsule, Limb({-0.14f, 0.88f, 0.0f}, legSwing, {0.0f, -0.44f, 0.0f}, {0.21f, 0.44f, 0.21f}),
             trousers);
  figure.Add(PrimitiveType::Capsule, Limb({0.14f, 0.88f, 0.0f}, -legSwing, {0.0f, -0.44f, 0.0f}, {0.21f, 0.44f, 0.21f}),
             trousers);
  figure.Add(PrimitiveType::Box, Part({0.0f, 1.22f, 0.0f}, {0.56f, 0.72f, 0.32f}), clothes);
  figure.Add(PrimitiveType::Box, Part({0.0f, 1.78f, 0.06f}, {0.34f, 0.36f, 0.34f}), skin);
  figure.Add(PrimitiveType::Box, Part({-0.08f, 1.83f, 0.23f}, {0.09f, 0.06f, 0.03f}), kEyeColor);
  figure.Add(PrimitiveType::Box, Part({0.08f, 1.83f, 0.23f}, {0.09f, 0.06f, 0.03f}), kEyeColor);
  figure.Add(PrimitiveType::Box, Part({0.0f, 1.66f, 0.23f}, {0.16f, 0.04f, 0.03f}), kMouthColor);
  figure.Add(PrimitiveType::Box, Limb({-0.36f, 1.5f, 0.0f}, leftArm, {0.0f, 0.0f, 0.3f}, {0.14f, 0.14f, 0.62f}), skin);
  figure.Add(PrimitiveType::Box, Limb({0.36f, 1.5f, 0.0f}, rightArm, {0.0f, 0.0f, 0.3f}, {0.14f, 0.14f, 0.62f}), skin);
  return figure.Build();
}

const ZombieFigure& ZombieFigure::For(const std::string& templateKey, const EnemyUnitData& data) {
  // Map entries never move, so references handed out stay valid as templates are added. Only the
  // key is compared: data counts on the first call alone.
  static std::map<std::string, ZombieFigure> figures;
  auto found = figures.find(templateKey);
  if (found != figures.end()) return found->second;
  ZombieFigure& figure = figures[templateKey];
  for (int i = 0; i < kWalkFrames; ++i) {
    // One full sine over 8 frames. Frame 2 has swing 1: legs at 30 and -30 degrees, arms at -12
    // and 4; frame 6 mirrors it.
    const float swing = std::sin(6.2831853f * static_cast<float>(i) / kWalkFrames);
    figure._walk[static_cast<std::size_t>(i)] =
        Pose(data, kLegSwing * swing, -kArmSway * swing - 4.0f, kArmSway * swing - 4.0f);
  }
  // Both arms share one angle and the legs stay together.
  for (int i = 0; i < kStrikeFrames; ++i)
    figure._strike[static_cast<std::size_t>(i)] = Pose(data, 0.0f, kStrikeArms[i], kStrikeArms[i]);
  return figure;
}
