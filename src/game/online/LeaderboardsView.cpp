/*
 * Fills the leaderboard screen from a single coroutine, started once the component starts. Control
 * runs in order from the info button hookup through the cloud start-up, the coin text, the
 * player's entry and the tier page to the list, badge and tier name. The tier found in the
 * player's entry decides which page is requested and which badge is shown. BuildRows and
 * PageAsJson only convert a fetched page, so they need no component state.
 */
#include "game/online/LeaderboardsView.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "cloud/EmbeddedCloudStartup.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinWallet.h"
#include "game/menus/StarInfoPromptView.h"
#include "game/menus/UIButton.h"
#include "game/online/LeaderboardItemData.h"
#include "game/online/LeaderboardScrollView.h"
#include "game/online/LeaderboardsController.h"
#include "game/online/TierIconsView.h"

namespace game {

void LeaderboardsView::Describe(engine::TypeBuilder<LeaderboardsView>& t) {
  t.Field("coinsText", &LeaderboardsView::coinsText)
      .Field("playerName", &LeaderboardsView::playerName)
      .Field("tierName", &LeaderboardsView::tierName)
      .Field("leaderboardScrollView", &LeaderboardsView::leaderboardScrollView)
      .Field("infoButton", &LeaderboardsView::infoButton)
      .Field("changeNameButton", &LeaderboardsView::changeNameButton)
      .Field("tierIcons", &LeaderboardsView::tierIcons);
}

// The prompt is the one optional dependency, so the click handler checks it for null before use.
void LeaderboardsView::Inject(engine::Injector& in) {
  in.Get(cloudStartup_);
  in.Get(leaderboardsController_);
  in.Get(coinWallet_);
  in.TryGet(starInfoPromptView_);
}

// Without the controller the routine would dereference null after its first wait, so it is not
// started at all and the scene keeps its authored look.
void LeaderboardsView::Start() {
  if (leaderboardsController_ == nullptr) {
    engine::Log::Error("LeaderboardsView on {} was not injected; its scene needs a container",
                       GetGameObject()->Path());
    return;
  }
  StartRoutine(StartRoutineAsync());
}

// The click handler captures a raw `this`, so its subscription has to end with the component.
void LeaderboardsView::OnDestroy() { info_.Reset(); }

std::string LeaderboardsView::PageAsJson(const cloud::LeaderboardScoresPage& page) {
  nlohmann::json entries = nlohmann::json::array();
  for (const cloud::LeaderboardEntry& e : page.results)
    entries.push_back({{"playerId", e.playerId},
                       {"playerName", e.playerName},
                       {"rank", e.rank},
                       {"score", e.score},
                       {"tier", e.tier},
                       {"updatedTime", e.updatedTime}});
  // Indent -1 keeps the array on one line. The replace handler substitutes U+FFFD for invalid
  // UTF-8 in a player name, where the default handler would throw.
  return entries.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
}

std::vector<LeaderboardItemData> LeaderboardsView::BuildRows(
    const cloud::LeaderboardScoresPage& page, const std::optional<cloud::LeaderboardEntry>& own) {
  std::vector<LeaderboardItemData> rows;
  rows.reserve(page.results.size());
  // The first value of a row is its position in this page, not the entry's own rank: index 0 gives
  // 1, index 4 gives 5. With no own entry, or one without an id, no row is marked.
  for (size_t i = 0; i < page.results.size(); ++i) {
    const cloud::LeaderboardEntry& e = page.results[i];
    // By id, not by name: names are not unique, and a namesake must not be marked as the player.
    const bool mine = own.has_value() && !own->playerId.empty() && e.playerId == own->playerId;
    rows.push_back({static_cast<int>(i) + 1, e.score, e.playerName, mine});
  }
  return rows;
}

engine::Task LeaderboardsView::StartRoutineAsync() {
  // Subscribed before the first co_await, so the button answers while the cloud start-up or a
  // request is still pending.
  if (UIButton* info = infoButton.Get()) {
    info_ = info->OnClick.Subscribe([this] {
      if (starInfoPromptView_ != nullptr) starInfoPromptView_->Activate();
    });
  }

  co_await cloudStartup_->InitializeTask();

  if (engine::Text* t = coinsText.Get()) t->SetText(fmt::format("{0}", coinWallet_->Coins()));

  const std::optional<cloud::LeaderboardEntry> own = co_await leaderboardsController_->GetPlayerScore();
  // The fallback covers both a missing entry and an entry whose tier is empty.
  const std::string targetTier = own && !own->tier.empty() ? own->tier : LeaderboardsController::Tier1Name;

  const std::optional<cloud::LeaderboardScoresPage> page =
      co_await leaderboardsController_->GetScorePage(targetTier);
  // Without a page the list, badge and tier name stay untouched; the coin text has already been
  // set by now.
  if (!page) co_return;

  if (LeaderboardScrollView* list = leaderboardScrollView.Get()) list->Init(BuildRows(*page, own));
  engine::Log::Debug("{0}", PageAsJson(*page));

  // The same id that selected the page selects the badge: "Tier2" lights the second icon and
  // prints "Advanced".
  const LeaderboardTier tier = LeaderboardsController::GetLeaderboardTier(targetTier);
  if (TierIconsView* icons = tierIcons.Get()) icons->SetTier(tier);
  if (engine::Text* t = tierName.Get()) t->SetText(TierIconsView::TierName(tier));
}

}  // namespace game
