/*
 * Bundles the display name and figures of one weapon, set at construction and then reachable only
 * through getters.
 */
#pragma once

#include <string>

#include "core/SharedTypes.h"

// One designer-authored weapon record for the HUD's weapon bar; read-only at run time.
class WeaponData {
 public:
  WeaponData() = default;
  WeaponData(WeaponType type, std::string title, float damage, int magazineSize, float reloadingTime)
      : _type(type),
        _title(std::move(title)),
        _damage(damage),
        _magazineSize(magazineSize),
        _reloadingTime(reloadingTime) {}

  WeaponType type() const { return _type; }
  // The reference is valid only as long as this record lives.
  const std::string& title() const { return _title; }
  float damage() const { return _damage; }
  int magazineSize() const { return _magazineSize; }
  float reloadingTime() const { return _reloadingTime; }

 private:
  // A default-constructed record is a pistol with an empty title and zero figures.
  WeaponType _type = WeaponType::Pistol;
  std::string _title;
  float _damage = 0.0f;
  int _magazineSize = 0;
  float _reloadingTime = 0.0f;
};
