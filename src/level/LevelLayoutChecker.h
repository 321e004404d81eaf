#pragma once

class LevelSampleScript;
class TemplateReader;

// The checks of a layout that need its navigation mesh. The mesh is built aside from the
// layout's walkable geometry, with the destructible blocks carved in, so the current mesh of
// the running game is left alone. Problems name the layout file's fields.
class LevelLayoutChecker {
 public:
  // Every point (start, stages, spawn points, spare-vehicle points, containers, initial items)
  // must lie on the walkable mesh, and the start must reach every one but the items on foot.
  static void CheckWalkable(const LevelSampleScript& level, const TemplateReader& data);
};
