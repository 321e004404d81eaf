/*
 * Gives each game icon a fixed sprite id that other code can name at compile time. The constants
 * only hold ids; the shapes behind them are attached by Register, which has to run before the
 * icons are drawn. Ids, the count and the table in Register belong together and change together.
 */
#pragma once

#include "platform/render/SpriteIcons.h"

// The game's icons, drawn from shapes (the game has no image files): the sprites its interface and
// world sprites name, whose shapes Register gives the engine at start-up, before the renderer starts.
class GameIcons {
 public:
  // The numbers run from 0 without gaps or repeats. A repeated number would make two names refer
  // to the same icon, and the later registration would compete with the earlier one for it.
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
  // The level-up cards: class abilities, squad abilities and the squad's badge.
  static constexpr UiSprite Knockback = SpriteIcons::Icon(23);
  // These continue the same numbering as the interface icons above, so inserting one in the middle
  // means renumbering those after it; appending at the end avoids that.
  static constexpr UiSprite Finisher = SpriteIcons::Icon(24);
  static constexpr UiSprite Buckshot = SpriteIcons::Icon(25);
  static constexpr UiSprite DoubleTap = SpriteIcons::Icon(26);
  static constexpr UiSprite SawDrone = SpriteIcons::Icon(27);
  static constexpr UiSprite SawDrones = SpriteIcons::Icon(28);
  static constexpr UiSprite CombatDrone = SpriteIcons::Icon(29);
  static constexpr UiSprite AssaultDrone = SpriteIcons::Icon(30);
  static constexpr UiSprite Shrapnel = SpriteIcons::Icon(31);
  static constexpr UiSprite Cluster = SpriteIcons::Icon(32);
  static constexpr UiSprite Stun = SpriteIcons::Icon(33);
  static constexpr UiSprite StunUp = SpriteIcons::Icon(34);
  static constexpr UiSprite Freeze = SpriteIcons::Icon(35);
  static constexpr UiSprite FreezeArea = SpriteIcons::Icon(36);
  static constexpr UiSprite Ricochet = SpriteIcons::Icon(37);
  static constexpr UiSprite MultiRicochet = SpriteIcons::Icon(38);
  static constexpr UiSprite Piercing = SpriteIcons::Icon(39);
  static constexpr UiSprite PiercingUp = SpriteIcons::Icon(40);
  static constexpr UiSprite Aimed = SpriteIcons::Icon(41);
  static constexpr UiSprite AimedUp = SpriteIcons::Icon(42);
  static constexpr UiSprite Regeneration = SpriteIcons::Icon(43);
  static constexpr UiSprite Warhead = SpriteIcons::Icon(44);
  static constexpr UiSprite Armor = SpriteIcons::Icon(45);
  static constexpr UiSprite Rifling = SpriteIcons::Icon(46);
  static constexpr UiSprite Experience = SpriteIcons::Icon(47);
  static constexpr UiSprite Squad = SpriteIcons::Icon(48);
  // One more than the last id, 48, because numbering starts at 0. A new icon takes the present
  // count as its id and raises this by one, and the build then fails until its shape is added to
  // the table.
  static constexpr int kCount = 49;

  // Passes the shape of each id to SpriteIcons, the ability icons included.
  static void Register();
};
