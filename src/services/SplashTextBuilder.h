#pragma once

class GameObject;
class TemplateReader;

// The "SplashText" template kind: a floating number, a world-space canvas with one text under
// an object whose scale the text's animation drives.
class SplashTextBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
