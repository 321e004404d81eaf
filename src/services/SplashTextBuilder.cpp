/*
 * Turns a template's fields into a root object with the animation script, a world-space canvas
 * below it and one text filling that canvas. Build and Check share ReadData, so a template is read
 * by the same rules in both.
 */
#include "services/SplashTextBuilder.h"

#include "platform/assets/TemplateReader.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SplashTextScript.h"

namespace {

constexpr Vector2 kTextSize{240.0f, 80.0f};

SplashTextData ReadData(const TemplateReader& data) {
  SplashTextData d;
  // "name" is the object's name, which the builder reads.
  data.CheckKnownFields({"kind", "name", "hitTextScale", "criticalHitTextScale", "playerTextColor", "enemyTextColor",
                         "criticalHitTextColor", "fontSize", "pixelScale"});
  // Each read is handed the struct's own default, so defaults are written only in SplashTextData.
  // A new field must also join the list of known fields above.
  d._hitTextScale = data.Vec3("hitTextScale", d._hitTextScale);
  d._criticalHitTextScale = data.Vec3("criticalHitTextScale", d._criticalHitTextScale);
  d._playerTextColor = data.Colour("playerTextColor", d._playerTextColor);
  d._enemyTextColor = data.Colour("enemyTextColor", d._enemyTextColor);
  d._criticalHitTextColor = data.Colour("criticalHitTextColor", d._criticalHitTextColor);
  d._fontSize = data.Float("fontSize", d._fontSize, 1.0f, 400.0f);
  d._pixelScale = data.Float("pixelScale", d._pixelScale, 0.0001f, 1.0f);
  return d;
}

}  // namespace

GameObject* SplashTextBuilder::Build(const TemplateReader& data) {
  const SplashTextData d = ReadData(data);
  GameObject* root = GameObject::Create(data.String("name", "SplashText"), false);

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->transform()->SetParent(root->transform(), false);
  // With the default scale of 0.02 the 240 by 80 canvas measures 4.8 by 1.6 world units. The scale
  // sits here because the script overwrites the root's.
  canvasObject->transform()->SetLocalScale(Vector3::one() * d._pixelScale);
  auto* rect = canvasObject->AddComponent<RectTransform>();
  rect->SetSizeDelta(kTextSize);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);

  RectTransform* textRect = RectTransform::Create("Text", rect);
  textRect->StretchToParent();
  auto* text = textRect->gameObject()->AddComponent<Text>();
  text->SetFontSize(d._fontSize);
  text->SetBold(true);
  text->SetOutlineColor(Color::black());

  // Added after the canvas and text, which the script's Awake looks up among the children.
  root->AddComponent<SplashTextScript>(d);
  return root;
}

// Only the reading matters here; the result is dropped.
void SplashTextBuilder::Check(const TemplateReader& data) { ReadData(data); }
