// The wallet: spending up to the balance, refused amounts, and the balance across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/CoinWallet.h"

namespace {

using game::CoinWallet;

class CoinWalletTest : public ::testing::Test {
protected:
  CoinWalletTest() {
    engine::Log::SetConsoleEnabled(false);
    wallet.Initialize();
  }
  ~CoinWalletTest() override { engine::Log::SetConsoleEnabled(true); }

  int CoinLines() const {
    int n = 0;
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test.
    for (const auto& line : log.Lines())
      if (line.text.rfind("Current coins: ", 0) == 0) ++n;
    return n;
  }

  engine::LogCapture log;
  // Declared before the wallet, which is built from it, and after the log capture, which so
  // already listens when the constructor initializes the wallet.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  CoinWallet wallet{*store};
};

TEST_F(CoinWalletTest, SpendingTheWholeBalanceSucceedsAndOneMoreFailsWithoutAChange) {
  wallet.AddCoins(40);
  EXPECT_TRUE(log.Contains("Current coins: 40", engine::LogLevel::Info));
  EXPECT_TRUE(wallet.TrySpendCoins(40));
  EXPECT_EQ(wallet.Coins(), 0);
  EXPECT_TRUE(log.Contains("Current coins: 0", engine::LogLevel::Info));
  log.Clear();
  EXPECT_FALSE(wallet.TrySpendCoins(1));
  EXPECT_EQ(wallet.Coins(), 0);
  // The default -1 tells a missing key from a stored 0.
  EXPECT_EQ(store->GetInt("coins", -1), 0);
  EXPECT_EQ(CoinLines(), 0) << "a refused spend logs no balance";
}

TEST_F(CoinWalletTest, NegativeAmountsAreRefusedAndTheTopOfTheRangeSaturates) {
  wallet.AddCoins(10);
  wallet.AddCoins(-5);
  EXPECT_FALSE(wallet.TrySpendCoins(-5));
  EXPECT_EQ(wallet.Coins(), 10);
  // One error from AddCoins(-5) and one from TrySpendCoins(-5).
  EXPECT_EQ(log.CountErrors(), 2);

  // 10 plus the largest int would overflow; the balance must stop at the largest int instead.
  wallet.AddCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(wallet.Coins(), std::numeric_limits<int>::max());
}

TEST(CoinWalletRestartTest, TheBalanceIsReadBackByTheNextRun) {
  // The process id keeps test runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("nf-wallet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    auto store = engine::KeyValueStore::Open(dir / "store.db");
    CoinWallet wallet(*store);
    wallet.Initialize();
    EXPECT_EQ(wallet.Coins(), 0);
    EXPECT_EQ(store->GetInt("coins", -1), 0) << "a fresh wallet creates its key";
    wallet.AddCoins(75);
    EXPECT_TRUE(wallet.TrySpendCoins(30));
  }
  {
    // The first store was closed at the end of its block, so the balance can only come from the
    // file: 75 - 30 = 45.
    auto store = engine::KeyValueStore::Open(dir / "store.db");
    CoinWallet wallet(*store);
    wallet.Initialize();
    EXPECT_EQ(wallet.Coins(), 45);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
