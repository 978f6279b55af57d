#pragma once
// The hangar's picture of the ship as the saved upgrades make it look: guns, hull and shield
// generators, each redrawn from the current levels on RefreshAllGraphics (after each purchase or
// reset). Each view also draws itself when it starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PlayerGunsView;
class ShieldGeneratorView;
class ShipGraphicsView;

class HangarShipView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<HangarShipView>& t);

  void RefreshAllGraphics();

  engine::Ref<PlayerGunsView> gunsView;
  engine::Ref<ShipGraphicsView> shipView;
  engine::Ref<ShieldGeneratorView> shieldView;
};

}  // namespace game
