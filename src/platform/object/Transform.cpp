/*
 * Stores local values and derives world values by walking up the parent links. World setters do
 * the reverse, converting through the parent into local values. Parent and child links are changed
 * together, so each child stays listed by its parent in sibling order.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/object/GameObject.h"

Vector3 Transform::ParentedPosition() const { return _parent->localToWorldMatrix().MultiplyPoint3x4(_localPosition); }

Quaternion Transform::ParentedRotation() const {
  Quaternion q = _localRotation;
  // Each ancestor multiplies from the left, giving root * ... * parent * local.
  for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
  return q;
}

Vector3 Transform::ParentedLossyScale() const {
  Vector3 s = _localScale;
  // Scales multiply per axis and ignore rotation: 2 under a parent of 3 gives 6.
  for (const Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(p->_localScale, s);
  return s;
}

void Transform::SetParentedPosition(Vector3 p) { _localPosition = _parent->InverseTransformPoint(p); }

void Transform::SetParentedRotation(Quaternion q) { _localRotation = Quaternion::Inverse(_parent->rotation()) * q; }

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->localToWorldMatrix() * local : local;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

// Counts a transform as a child of itself, which is how SetParent also refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  MainThread::Assert();
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose has to be read before the links change, as it is computed through the old
  // parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; a zero parent scale leaves
    // the world value undivided.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  _gameObject->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
  MainThread::Assert();
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

void Transform::SetAsFirstSibling() {
  MainThread::Assert();
  if (!_parent) return;
  auto& s = _parent->_children;
  const auto at = std::find(s.begin(), s.end(), this);
  // Moves this entry to the front and keeps the others in order: A, B, C becomes C, A, B for C.
  if (at != s.end()) std::rotate(s.begin(), at, at + 1);
}

Transform* Transform::Find(const char* childName) const {
  for (Transform* c : _children)
    if (c->gameObject()->name() == childName) return c;
  return nullptr;
}
