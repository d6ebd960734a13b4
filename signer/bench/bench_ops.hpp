// The operations both benchmark harnesses time (Google Benchmark natively, the small
// clock loop in WebAssembly), so their figures compare like for like. Each op keeps its
// state between calls and feeds its result into the next call. Cheap ops run as a
// dependent chain of kChain calls per timed step, with the optimisation barrier on the
// final value only, so the figure is the operation's and not the harness's.
#pragma once

#include <array>
#include <cstdint>

#include "quorlin/signer/ecgfp5.hpp"
#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/goldilocks.hpp"
#include "quorlin/signer/keys/clock.hpp"
#include "quorlin/signer/module/functions.hpp"
#include "quorlin/signer/poseidon2_plonky2.hpp"
#include "quorlin/signer/random.hpp"
#include "quorlin/signer/schnorr.hpp"

namespace quorlin::bench {

using namespace quorlin::crypto;

inline ecgfp5::Scalar FixedScalar(std::uint64_t seed) {
  std::array<std::uint64_t, 5> limbs{};
  for (auto& l : limbs) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    l = seed;
  }
  return ecgfp5::FromNonCanonicalBigInt(limbs);
}

inline gfp5::Element FixedElement(std::uint64_t seed) {
  gfp5::Element x;
  for (auto& l : x.limbs) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    l = seed;
  }
  return x;
}

struct MulFOp {
  static constexpr int kChain = 256;
  std::uint64_t x = 0x0123456789ABCDEFULL, y = 0xFEDCBA9876543210ULL;
  void operator()() { x = goldilocks::MulF(x, y); }
  std::uint64_t Result() const { return x; }
};

// Both operands change every call (x, y <- x y, x): with a fixed right operand the
// compiler prepares it once outside the chain, which no real caller gets.
struct Gfp5MulOp {
  static constexpr int kChain = 64;
  gfp5::Element x = FixedElement(1), y = FixedElement(2);
  void operator()() {
    const gfp5::Element product = gfp5::Mul(x, y);
    y = x;
    x = product;
  }
  const gfp5::Element& Result() const { return x; }
};

struct Gfp5SquareOp {
  static constexpr int kChain = 64;
  gfp5::Element x = FixedElement(14);
  void operator()() { x = gfp5::Square(x); }
  const gfp5::Element& Result() const { return x; }
};

struct Gfp5InverseOp {
  static constexpr int kChain = 8;
  gfp5::Element x = FixedElement(3);
  void operator()() { x = gfp5::InverseOrZero(x); }
  const gfp5::Element& Result() const { return x; }
};

struct Poseidon2PermuteOp {
  static constexpr int kChain = 8;
  poseidon2_goldilocks_plonky2::State s{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  void operator()() { poseidon2_goldilocks_plonky2::Permute(s); }
  const poseidon2_goldilocks_plonky2::State& Result() const { return s; }
};

// The signature's steps besides the fixed-base product: the nonce draw, the
// challenge hash (ten words, two permutations) and the scalar product e sk.
struct SampleScalarOp {
  static constexpr int kChain = 8;
  RandomSource random = OsRandomSource();
  ecgfp5::Scalar k;
  void operator()() { k = ecgfp5::SampleScalar(random).value(); }
  const ecgfp5::Scalar& Result() const { return k; }
};

struct ChallengeOp {
  static constexpr int kChain = 8;
  std::array<goldilocks::GoldilocksField, 10> words{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  gfp5::Element e;
  void operator()() {
    e = poseidon2_goldilocks_plonky2::HashToQuinticExtension(words);
    words[0] ^= e.limbs[0];
  }
  const gfp5::Element& Result() const { return e; }
};

struct ScalarMulOp {
  static constexpr int kChain = 16;
  ecgfp5::Scalar x = FixedScalar(19), y = FixedScalar(20);
  void operator()() { x = ecgfp5::Mul(x, y); }
  const ecgfp5::Scalar& Result() const { return x; }
};

// The curve and signature ops cost microseconds: one call per timed step.
template <class Op>
constexpr int ChainOf() {
  if constexpr (requires { Op::kChain; }) return Op::kChain;
  return 1;
}

// The fixed-base loop's two steps: the scanned table read and the mixed addition.
struct LookupOp {
  static constexpr int kChain = 16;
  ecgfp5::AffineWindow table = ecgfp5::MakeWindowAffine(ecgfp5::MulGenerator(FixedScalar(15)));
  std::int32_t k = 5;
  ecgfp5::AffinePoint r;
  void operator()() {
    r = ecgfp5::Lookup(table, k);
    k = static_cast<std::int32_t>(r.u.limbs[0] % 33) - 16;
  }
  const ecgfp5::AffinePoint& Result() const { return r; }
};

struct AddAffineOp {
  static constexpr int kChain = 16;
  ecgfp5::Point q = ecgfp5::MulGenerator(FixedScalar(16));
  ecgfp5::AffinePoint a = ecgfp5::MakeWindowAffine(ecgfp5::MulGenerator(FixedScalar(17)))[3];
  void operator()() { q = ecgfp5::AddAffine(q, a); }
  const ecgfp5::Point& Result() const { return q; }
};

// The variable-base loop's five doublings.
struct MDouble5Op {
  static constexpr int kChain = 4;
  ecgfp5::Point q = ecgfp5::MulGenerator(FixedScalar(18));
  void operator()() { q = ecgfp5::SetMDouble(q, 5); }
  const ecgfp5::Point& Result() const { return q; }
};

struct MulGeneratorOp {
  ecgfp5::Scalar k = FixedScalar(4);
  gfp5::Element out;
  void operator()() {
    out = ecgfp5::Encode(ecgfp5::MulGenerator(k));
    k.limbs[0] ^= out.limbs[0] & 0xFF;
  }
};

struct MulVariableOp {
  ecgfp5::Point p = ecgfp5::MulGenerator(FixedScalar(5));
  ecgfp5::Scalar k = FixedScalar(6);
  void operator()() { p = ecgfp5::Mul(p, k); }
};

struct SignOp {
  ecgfp5::Scalar sk = FixedScalar(7);
  gfp5::Element m = FixedElement(8);
  RandomSource random = OsRandomSource();
  schnorr::Signature sig;
  void operator()() {
    sig = schnorr::SchnorrSignHashedMessage(m, sk, random).value();
    m.limbs[0] ^= sig.s.limbs[0];
  }
};

struct VerifyOp {
  gfp5::Element pk, m = FixedElement(9);
  schnorr::Signature sig;
  bool ok = true;
  VerifyOp() {
    const auto sk = FixedScalar(10);
    pk = schnorr::SchnorrPkFromSk(sk);
    sig = schnorr::SchnorrSignHashedMessage(m, sk, OsRandomSource()).value();
  }
  void operator()() { ok = ok && schnorr::IsSchnorrSignatureValid(pk, m, sig); }
};

// The Weierstrass-model s A + t B, as the reference verification would run it.
struct MulAdd2Op {
  ecgfp5::WeierstrassPoint a = ecgfp5::WeierstrassPoint::Generator();
  ecgfp5::WeierstrassPoint b =
      ecgfp5::DecodeFp5AsWeierstrass(ecgfp5::Encode(ecgfp5::MulGenerator(FixedScalar(11)))).first;
  ecgfp5::Scalar s = FixedScalar(12), t = FixedScalar(13);
  void operator()() { b = ecgfp5::MulAdd2VarTime(a, b, s, t); }
};

// The page's _signCreateOrder inside the module: argument conversion, validation, hash,
// signature and the JSON result, without the page runtime around it.
struct ModuleSignCreateOrderOp {
  quorlin::module::Module mod;
  std::vector<quorlin::module::Value> args;
  std::string out;
  ModuleSignCreateOrderOp() {
    using quorlin::module::Value;
    const std::vector<Value> create = {Value::Text(std::string(64, 'a')), Value::Number(304), Value::Number(25),
                                       Value::Number(0), Value::Number(0)};
    mod.Run(0, mod.Prepare(0, create).converted);
    const double expiry = static_cast<double>(quorlin::keys::NowMillis() + 3'600'000);
    args = {Value::Number(25),    Value::Number(1), Value::Number(11),     Value::Text("1000"),
            Value::Text("31000"), Value::Number(0), Value::Number(0),      Value::Number(1),
            Value::Number(0),     Value::Text("0"), Value::Number(expiry), Value::Number(1)};
  }
  void operator()() { out = mod.Run(6, mod.Prepare(6, args).converted); }
};

}  // namespace quorlin::bench
