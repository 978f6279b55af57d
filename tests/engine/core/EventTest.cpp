/*
 * Checks events whose subscriptions are held by tokens: a handler stays connected as long as its
 * token lives and has not been reset or assigned over. Handlers append to a list or count, and the
 * tests compare the order and number of calls.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

TEST(EventTest, SubscribersRunInOrderAndTokensDisconnect) {
  Event<int> e;
  std::vector<int> seen;
  auto a = e.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
  Subscription b = e.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
  e.Raise(1);
  b.Reset();
  e.Raise(2);
  {
    // This token lives only in the block, so its handler adds 33 but nothing for the fourth raise.
    auto c = e.Subscribe([&](int v) { seen.push_back(v * 10 + 3); });
    e.Raise(3);
  }
  e.Raise(4);
  EXPECT_EQ(seen, (std::vector<int>{11, 12, 21, 31, 33, 41}));
}

TEST(EventTest, AssigningOverALiveTokenReleasesTheOldLink) {
  Event<> e;
  int first = 0, second = 0;
  Subscription s = e.Subscribe([&] { first++; });
  s = e.Subscribe([&] { second++; });
  e.Raise();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, AddAndRemoveDuringARaiseAreSafe) {
  Event<> e;
  std::vector<int> seen;
  // Declared ahead of the handlers, which capture these tokens by reference.
  Subscription self, victim, added;
  self = e.Subscribe([&] {
    seen.push_back(1);
    self.Reset();    // removes itself while running
    victim.Reset();  // removes one that has not run yet
    added = e.Subscribe([&] { seen.push_back(9); });
  });
  victim = e.Subscribe([&] { seen.push_back(2); });
  auto keep = e.Subscribe([&] { seen.push_back(3); });
  e.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 3})) << "the newcomer waits for the next raise";
  e.Raise();
  // The second raise reaches the remaining old handler first, then the one added during the first
  // raise.
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 3, 9}));
}

TEST(EventTest, TokensMayOutliveTheirEvent) {
  Subscription s;
  {
    Event<> e;
    s = e.Subscribe([] {});
  }
  s.Reset();  // no crash, nothing to disconnect
  EXPECT_FALSE(s.Connected());
}
