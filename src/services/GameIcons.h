#pragma once

#include "platform/render/SpriteIcons.h"

// The game's icons, drawn from shapes (the game has no image files): the sprites its interface and
// world sprites name, whose shapes Register gives the engine at start-up, before the renderer starts.
class GameIcons {
 public:
  static constexpr UiSprite Skull = SpriteIcons::Icon(0);
  static constexpr UiSprite Coin = SpriteIcons::Icon(1);
  static constexpr UiSprite Token = SpriteIcons::Icon(2);
  static constexpr UiSprite Heart = SpriteIcons::Icon(3);
  static constexpr UiSprite Magnet = SpriteIcons::Icon(4);
  static constexpr UiSprite Star = SpriteIcons::Icon(5);
  static constexpr UiSprite StarOutline = SpriteIcons::Icon(6);
  static constexpr UiSprite Arrow = SpriteIcons::Icon(7);
  static constexpr UiSprite Lock = SpriteIcons::Icon(8);
  static constexpr UiSprite Gear = SpriteIcons::Icon(9);
  static constexpr UiSprite Pause = SpriteIcons::Icon(10);
  static constexpr UiSprite Play = SpriteIcons::Icon(11);
  static constexpr UiSprite Speed = SpriteIcons::Icon(12);
  static constexpr UiSprite Cross = SpriteIcons::Icon(13);
  static constexpr UiSprite Check = SpriteIcons::Icon(14);
  static constexpr UiSprite Pistol = SpriteIcons::Icon(15);
  static constexpr UiSprite Shotgun = SpriteIcons::Icon(16);
  static constexpr UiSprite Automat = SpriteIcons::Icon(17);
  static constexpr UiSprite Grenade = SpriteIcons::Icon(18);
  static constexpr UiSprite Rifle = SpriteIcons::Icon(19);
  static constexpr UiSprite Car = SpriteIcons::Icon(20);
  static constexpr UiSprite Flag = SpriteIcons::Icon(21);
  static constexpr UiSprite Person = SpriteIcons::Icon(22);
  static constexpr int kCount = 23;

  static void Register();
};
