#pragma once
// Price and text table of one upgrade kind. pricesPerUpgrade[i] is the price of going from level i to
// i + 1 and nextUpgradeText[i] describes that purchase; both hold at least maxUpgrade entries (the
// settings loader refuses a record that does not).
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct UpgradableItemSettings {
  static void Describe(engine::TypeBuilder<UpgradableItemSettings>& t);

  int maxUpgrade = 0;                        // highest level
  std::vector<int> pricesPerUpgrade;         // coins
  std::vector<std::string> nextUpgradeText;

  int MaxUpgrade() const { return maxUpgrade; }
  int GetPriceOfUpgrade(int index) const { return pricesPerUpgrade[static_cast<size_t>(index)]; }
  const std::string& GetNextUpgradeText(int index) const { return nextUpgradeText[static_cast<size_t>(index)]; }
};

}  // namespace game
