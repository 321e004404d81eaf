#pragma once

// Registers the builder of every template kind with the template catalogue. Each kind's builder
// lives with the class it builds; this is the one list of them.
class TemplateKinds {
 public:
  static void RegisterAll();
};
