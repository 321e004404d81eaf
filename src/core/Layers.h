#pragma once

// The game's object layers. Rays and triggers filter by them: the squad's walking ray hits the
// ground and buildings, bullets hit zombies, level objects see the squad.
struct Layers {
  static constexpr int Ground = 8;      // level ground; camera-to-ground rays
  static constexpr int Building = 9;    // buildings and walls
  static constexpr int Player = 10;     // squad units and the squad's trigger
  static constexpr int Enemy = 11;      // zombies
  static constexpr int Transport = 12;  // vehicles
  static constexpr int Item = 13;       // dropped items and pickup zones
  static constexpr int Obstacle = 14;   // destructible blocks
  static constexpr int Platform = 15;   // lobby squad platforms

  // Names the layers for the physics layer's lookups and sets which layers never touch; run once
  // at start.
  static void Register();
};
