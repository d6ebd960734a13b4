// The ECgFp5 group: a prime-order-n group on the curve y^2 = x (x^2 + 2x + 263z) over
// GF(p^5). Signing works on fractional (x, u = x/y) coordinates with complete formulas;
// verification decodes keys onto the short Weierstrass model. A group element encodes
// as the single GF(p^5) value w = 1/u (40 bytes); the generator encodes as 4.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/scalar.hpp"

namespace quorlin::crypto::ecgfp5 {

using gfp5::Element;

// x = X/Z, u = U/T.
struct Point {
  Element X, Z, U, T;
  static Point Neutral();
  static Point Generator();
};

struct AffinePoint {
  Element x, u;
  static AffinePoint Neutral() { return {}; }
};

// Y^2 = X^3 + A X + B' with X = x + 2/3 of the group element itself.
struct WeierstrassPoint {
  Element X, Y;
  bool isInf = true;

  static WeierstrassPoint Neutral() { return {}; }
  static WeierstrassPoint Generator();
  Element Encode() const;
  WeierstrassPoint Add(const WeierstrassPoint& q) const;
  WeierstrassPoint Double() const;
};

Point Add(const Point& p, const Point& q);
Point Double(const Point& p);
Point SetMDouble(const Point& p, unsigned m);  // 2^m P
Point AddAffine(const Point& p, const AffinePoint& q);
std::vector<AffinePoint> BatchToAffine(std::span<const Point> points);
using AffineWindow = std::array<AffinePoint, 16>;  // [P, 2P, ..., 16P]
AffineWindow MakeWindowAffine(const Point& p);
// Reads every entry, so the secret digit picks no address.
AffinePoint Lookup(const AffineWindow& table, std::int32_t k);
AffinePoint LookupVarTime(const AffineWindow& table, std::int32_t k);

// Constant-time in s.
Point Mul(const Point& p, const Scalar& s);
// s G from tables precomputed once; same result as Mul(Generator(), s), faster.
Point MulGenerator(const Scalar& s);
Element Encode(const Point& p);

// (point, true) for an encoding of a group element (0 decodes to infinity);
// (Weierstrass neutral, false) otherwise.
std::pair<WeierstrassPoint, bool> DecodeFp5AsWeierstrass(const Element& w);
// [O, P, 2P, ..., (2^windowBits - 1) P], windowBits >= 2.
std::vector<WeierstrassPoint> PrecomputeWindow(const WeierstrassPoint& p, unsigned windowBits);
// s A + t B (variable time; public inputs only).
WeierstrassPoint MulAdd2VarTime(const WeierstrassPoint& a, const WeierstrassPoint& b, const Scalar& s, const Scalar& t);

}  // namespace quorlin::crypto::ecgfp5
