/*
 * Draws a rifle's aiming line. Setup supplies the muzzle and line, SetLazer starts the countdown,
 * UpdateVoid redraws while aiming, and HideLazer ends it.
 */
#include "squad/RifleScript.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"

void RifleScript::Setup(Transform* muzzle, LineRenderer* line, int hitLayerMask) {
  _muzzle = muzzle;
  _lineRenderer = line;
  _hitLayerMask = hitLayerMask;
  HideLazer();
}

void RifleScript::SetLazer(Transform* target) {
  _target = target;
  _startAim = true;
  _aimTimer = kAimDuration;
  if (LineRenderer* line = _lineRenderer.get()) {
    line->color = _yellowLine;
    line->SetEnabled(true);
  }
}

void RifleScript::HideLazer() {
  _startAim = false;
  LineRenderer* line = _lineRenderer.get();
  if (!line) return;
  const Vector3 muzzle = _muzzle ? _muzzle->position() : transform()->position();
  // Both ends collapse onto the muzzle, so the next SetLazer, which enables the line before
  // UpdateVoid has redrawn it, doesn't show the old one.
  line->SetPosition(0, muzzle);
  line->SetPosition(1, muzzle);
  line->SetEnabled(false);
}

void RifleScript::UpdateVoid() {
  if (!_startAim) return;
  _aimTimer -= Time::deltaTime();
  Transform* muzzle = _muzzle.get();
  LineRenderer* line = _lineRenderer.get();
  if (!muzzle || !line) return;
  RaycastHit hit;
  // The ray follows the muzzle, not _target; on a miss the line keeps its last points.
  if (Physics::Raycast(muzzle->position(), muzzle->forward(), _raycastMaxDistance, hit, _hitLayerMask)) {
    line->SetPosition(0, muzzle->position());
    line->SetPosition(1, hit.point);
  }
  line->color = _aimTimer <= kRedAfter ? _redLine : _yellowLine;
}
