#pragma once
// The play field's fixed vertical limit, for objects that retire once they fall below the view.
namespace engine {
class Transform;
}

namespace game {

class GameBounds {
public:
  static constexpr float boundY = 7.0f;  // world units

  // True when the transform's world y is below -boundY.
  static bool IsLower(const engine::Transform& transform);
};

}  // namespace game
