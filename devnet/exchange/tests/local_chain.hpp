#pragma once
// The chain settings of tests that need the exchange to believe a local chain is there: its
// contracts at the addresses the deploy script gives them, its RPC on a port nothing answers.
#include "ethereum/l1_deposits.hpp"

namespace qdx::test {

inline L1Options unreachableChain() {
  L1Options o;
  o.rpc = "http://127.0.0.1:1";
  o.contract = "0xe7f1725e7734ce288f8367e1bb143e90bb3f0512";
  o.usdc = "0x5fbdb2315678afecb367f032d93f642f64180aa3";
  return o;
}

}  // namespace qdx::test
