#pragma once
// Application-wide signal fired by every space object when it is destroyed; it carries the score
// the object is worth. Declared with the score service's installer, which feeds it to the
// destruction score.

namespace game {

struct SpaceObjectDestroyed {
  int scoreForDestruction = 0;
};

}  // namespace game
