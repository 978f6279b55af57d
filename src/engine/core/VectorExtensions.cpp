/*
 * Builds each result from the by-value argument with brace initialisation; coordinates not named
 * by the call are carried over as they are, and calls share no state.
 */
#include "engine/core/VectorExtensions.h"

namespace engine {

Vec2 VectorExtensions::SetX(Vec2 v, float x) { return {x, v.y}; }
Vec2 VectorExtensions::SetY(Vec2 v, float y) { return {v.x, y}; }
Vec3 VectorExtensions::SetX(Vec3 v, float x) { return {x, v.y, v.z}; }
Vec3 VectorExtensions::SetY(Vec3 v, float y) { return {v.x, y, v.z}; }
Vec2 VectorExtensions::Add(Vec2 v, float x, float y) { return {v.x + x, v.y + y}; }
Vec3 VectorExtensions::Add(Vec3 v, float x, float y, float z) { return {v.x + x, v.y + y, v.z + z}; }

}  // namespace engine
