#pragma once
// The win screen's bonus row: "{0}%" with the all-star bonus share in whole percent (0.25 shows
// "25%"), written each time it appears. The share is rounded to the nearest whole percent: a float
// share such as 0.15 is a hair off, and printing it as it is would show "15.000001%".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace game {

class LevelFinisherCoinSaver;

class StarCoinBonusText : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<StarCoinBonusText>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;

  // "25%" for 0.25.
  static std::string FormatShare(float share);

  engine::Ref<engine::Text> text;  // editor-set

private:
  LevelFinisherCoinSaver* coinSaver = nullptr;
};

}  // namespace game
