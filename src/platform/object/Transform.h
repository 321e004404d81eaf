#pragma once

#include <vector>

#include "platform/core/MainThread.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
// World values are computed from the parent chain on each call (hierarchies here are shallow).
class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return _gameObject; }

  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localScale() const { return _localScale; }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  // Pose writes: on the main thread, or on any inside a pose pass (MainThread::PosePass).
  void SetLocalPosition(Vector3 p) {
    MainThread::AssertMayPose();
    _localPosition = p;
  }
  void SetLocalRotation(Quaternion q) {
    MainThread::AssertMayPose();
    _localRotation = q;
  }
  void SetLocalScale(Vector3 s) {
    MainThread::AssertMayPose();
    _localScale = s;
  }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // A root's are its local values, read inline: most objects that move are roots.
  Vector3 position() const { return _parent ? ParentedPosition() : _localPosition; }
  Quaternion rotation() const { return _parent ? ParentedRotation() : _localRotation; }
  Vector3 lossyScale() const { return _parent ? ParentedLossyScale() : _localScale; }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetPosition(Vector3 p) {
    MainThread::AssertMayPose();
    if (_parent) {
      SetParentedPosition(p);
    } else {
      _localPosition = p;
    }
  }
  void SetRotation(Quaternion q) {
    MainThread::AssertMayPose();
    if (_parent) {
      SetParentedRotation(q);
    } else {
      _localRotation = q;
    }
  }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDegrees);  // about the local axes

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 local) const {
    if (!_parent) return _localPosition + _localRotation * Vector3::Scale(_localScale, local);  // no matrix needed
    return localToWorldMatrix().MultiplyPoint3x4(local);
  }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  Transform* parent() const { return _parent; }
  Transform* root();
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children[static_cast<std::size_t>(index)]; }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;
  Transform* Find(const char* childName) const;

 private:
  friend class ObjectRegistry;
  // The world values of a transform under a parent.
  Vector3 ParentedPosition() const;
  Quaternion ParentedRotation() const;
  Vector3 ParentedLossyScale() const;
  void SetParentedPosition(Vector3 p);
  void SetParentedRotation(Quaternion q);
  GameObject* _gameObject;
  Vector3 _localPosition{};
  Quaternion _localRotation{};
  Vector3 _localScale{1, 1, 1};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};
