/*
 * Forwards static calls to the mesh held by the current NavigationSystem. Nothing is cached here:
 * each call looks up the system and its mesh afresh, so a mesh replaced between two calls is the
 * one the next call uses.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"

NavMeshBuildStatus NavMesh::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
  NavigationSystem* system = NavigationSystem::Current();
  // The failure is logged as well as returned, so it leaves a trace even when the caller ignores
  // the status.
  if (!system) {
    NavMeshBuildStatus status;
    status.result = NavMeshBuildResult::NoEngine;
    status.reason = "no engine is running to hold the navigation mesh";
    Debug::LogError("navigation: " + status.reason);
    return status;
  }
  return system->BuildNavMesh(input, settings);
}

NavMeshData* NavMesh::Current() {
  NavigationSystem* system = NavigationSystem::Current();
  // Null without a system, so callers must test the result before use.
  return system ? system->navMesh() : nullptr;
}

void NavMesh::Clear() {
  if (NavigationSystem* system = NavigationSystem::Current()) system->ClearNavMesh();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  if (NavMeshData* mesh = Current()) return mesh->SamplePosition(source, hit, maxDistance, areaMask);
  // Overwritten on failure too, so a hit left from an earlier query cannot pass for this one's.
  hit = NavMeshHit{};
  return false;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
  if (NavMeshData* mesh = Current()) return mesh->CalculatePath(from, to, areaMask, path);
  path.Clear();
  return false;
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask) {
  if (NavMeshData* mesh = Current()) return mesh->Raycast(from, to, hit, areaMask);
  hit = NavMeshHit{};
  return false;
}

bool NavMesh::FindClosestEdge(Vector3 position, NavMeshHit& hit, int areaMask) {
  if (NavMeshData* mesh = Current()) return mesh->FindClosestEdge(position, hit, areaMask);
  hit = NavMeshHit{};
  return false;
}
