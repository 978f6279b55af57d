#pragma once
// The controller of the "Leaderboards" scene. Each time the scene starts it waits for the cloud
// start-up, shows the coin balance, reads the player's own entry to learn their tier (Tier1 when
// they have none) and lists that tier's page, highlighting the player's own row by player id (two
// players may share a name). The page is also written to the debug log as one JSON line.
//
// A failed step leaves the rest of the screen as the scene has it; the buttons work regardless.
// The routine belongs to this component: leaving the scene mid-call ends it, and nothing it awaited
// touches the screen afterwards.
#include <optional>
#include <string>
#include <vector>

#include "cloud/LeaderboardScoresPage.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/online/LeaderboardItemData.h"

namespace cloud {
class EmbeddedCloudStartup;
}
namespace engine {
class Injector;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CoinWallet;
class LeaderboardScrollView;
class LeaderboardsController;
class StarInfoPromptView;
class TierIconsView;
class UIButton;

class LeaderboardsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LeaderboardsView>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;
  void OnDestroy() override;

  // The page as one JSON array of entries, every non-ASCII or control character escaped.
  static std::string PageAsJson(const cloud::LeaderboardScoresPage& page);
  // The rows of `page` in the service's order; the row whose player id is `own`'s is highlighted.
  static std::vector<LeaderboardItemData> BuildRows(const cloud::LeaderboardScoresPage& page,
                                                    const std::optional<cloud::LeaderboardEntry>& own);

  // Editor-set.
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> playerName;
  engine::Ref<engine::Text> tierName;
  engine::Ref<LeaderboardScrollView> leaderboardScrollView;
  engine::Ref<UIButton> infoButton;
  engine::Ref<UIButton> changeNameButton;
  engine::Ref<TierIconsView> tierIcons;

private:
  engine::Task StartRoutineAsync();

  cloud::EmbeddedCloudStartup* cloudStartup_ = nullptr;
  LeaderboardsController* leaderboardsController_ = nullptr;
  StarInfoPromptView* starInfoPromptView_ = nullptr;
  CoinWallet* coinWallet_ = nullptr;
  engine::Subscription info_;
};

}  // namespace game
