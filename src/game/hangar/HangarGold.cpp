/*
 * Writes the injected wallet's coin count into the text label the scene names, once per call of
 * UpdateGoldText; with no label or no wallet the call does nothing and the old text stays.
 */
#include "game/hangar/HangarGold.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinWallet.h"

namespace game {

void HangarGold::Describe(engine::TypeBuilder<HangarGold>& t) { t.Field("goldText", &HangarGold::goldText); }

void HangarGold::Inject(engine::Injector& in) { in.Get(coinWallet); }

void HangarGold::UpdateGoldText() {
  engine::Text* text = goldText.Get();
  if (text == nullptr || coinWallet == nullptr) return;
  text->SetText(fmt::format("{0}", coinWallet->Coins()));
}

}  // namespace game
