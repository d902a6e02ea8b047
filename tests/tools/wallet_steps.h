// The fixed wallet changes that the killed-wallet test replays: step i adds or takes a few coins.
#pragma once

namespace wallet_steps {

inline int Amount(int i) {
  return i % 5 == 4 ? -(i % 13) : (i % 7) + 1;
}

}  // namespace wallet_steps
