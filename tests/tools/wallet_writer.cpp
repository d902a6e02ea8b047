// Changes the wallet of a running game by the steps of wallet_steps.h, one by one, and prints the
// number of each step on its own line once the change has returned. The test kills it at random
// points and checks that the stored coins hold every printed change.
//
// Usage: wallet_writer <persistent folder>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "data/my_game_manager.h"
#include "platform/engine.h"
#include "platform/folders.h"
#include "platform/prefs.h"
#include "wallet_steps.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wallet_writer <persistent folder>\n");
    return 2;
  }
  engine::folders::SetPersistent(argv[1]);
  if (!engine::prefs::Open(engine::folders::Persistent() / "prefs.sqlite")) return 3;
  engine::Engine e;
  auto wallet = game::MyGameManager::Instance();
  if (!wallet) return 4;
  // Bounded, so a writer whose test went away stops by itself.
  for (int i = 0; i < 20000; ++i) {
    const int amount = wallet_steps::Amount(i);
    if (amount >= 0)
      wallet->GoldAdd(amount);
    else
      wallet->GoldReduce(-amount);
    std::string line = std::to_string(i) + "\n";
    if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 5;
    if (i % 8 == 0) e.Step(1.0 / 60.0);
  }
  return 0;
}
