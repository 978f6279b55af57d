#pragma once
// The per-level rows of the statistics screen, made once when it starts: one row per standard
// level in campaign order ("1", "2", ...), then the candy level's ("CANDY", from the values stored
// for index 1000). Rows alternate between the white and the blue template starting with white, and
// the candy row continues the alternation. Each row is a new copy of its template, switched on, as
// the last child of entryViewParent (which lays them out).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LevelController.h"

namespace engine {
class Injector;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelDataController;
class StatEntryView;

class StatScrollView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<StatScrollView>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;

  // Editor-set.
  engine::Ref<StatEntryView> whiteEntryTemplate;
  engine::Ref<StatEntryView> blueEntryTemplate;
  engine::Ref<engine::Transform> entryViewParent;

private:
  void AddRow(int row, const std::string& label, int levelIndex, int coinsMax);

  const LevelController::Settings* levelSettings = nullptr;
  LevelDataController* levelDataController = nullptr;
};

}  // namespace game
