#pragma once

#include "engine/canvas/mesh.h"

namespace kestu::inline engine {

/// The points (x, y) of a mesh for which dot(halfPlane, (x, y, 1)) is not negative.
using HalfPlane = Vector3;

/// Cuts a part of a mesh to what lies in all the half-planes. Returns `part` itself when nothing is cut, and otherwise
/// `scratch`, filled with the rest. Cutting geometry, rather than pixels, works at any angle and breaks no batch.
const Mesh::Part& Clip(const Mesh::Part& part, std::span<const HalfPlane> halfPlanes, Mesh::Part& scratch);
const Mesh::Part& Clip(Mesh::Part&& part, std::span<const HalfPlane> halfPlanes, Mesh::Part& scratch) = delete;

}  // namespace kestu::inline engine
