/*
 * Does the group arithmetic on the short Weierstrass model, in affine coordinates with a separate
 * flag for infinity. A field element is decoded to a point, two points are combined with their
 * scalars through small tables, and a point is encoded back to one element. Branches and table
 * indexes depend on the operands, so running time does too, and secret scalars don't belong here.
 */
#include "curve/curve_constants.hpp"
#include "quorlin/signer/ecgfp5.hpp"

namespace quorlin::crypto::ecgfp5 {

using namespace detail;

namespace {
// Callers only divide by values that are non-zero for group elements; dividing through
// InverseOrZero keeps a hostile input from stopping the module.
Element DivOrZero(const Element& a, const Element& b) { return gfp5::Mul(a, gfp5::InverseOrZero(b)); }

// Tangent slope (3x^2 + A) / 2y; y = 0 yields slope 0.
Element Slope(const Element& x, const Element& y) {
  return DivOrZero(gfp5::Add(gfp5::Triple(gfp5::Square(x)), kWeierstrassA), gfp5::Double(y));
}
}  // namespace

WeierstrassPoint WeierstrassPoint::Generator() { return {kWeierstrassGeneratorX, kWeierstrassGeneratorY, false}; }

// Undoes the decoder's shift: with X = x + 2/3 and Y = -wx, the quotient is -wx / -x = w.
Element WeierstrassPoint::Encode() const {
  if (isInf) return Element::Zero();
  return DivOrZero(Y, gfp5::Sub(Element::FromBase(kTwoThirds), X));
}

WeierstrassPoint WeierstrassPoint::Add(const WeierstrassPoint& q) const {
  if (isInf) return q;
  if (q.isInf) return *this;
  const bool sameX = gfp5::Equals(X, q.X);
  const bool sameY = gfp5::Equals(Y, q.Y);
  // Equal x with different y means opposite points, whose sum is infinity.
  if (sameX && !sameY) return Neutral();
  // Equal points need the tangent: the chord would divide 0 by 0, which DivOrZero silently turns
  // into slope 0.
  const Element lambda = sameX ? Slope(X, Y) : DivOrZero(gfp5::Sub(q.Y, Y), gfp5::Sub(q.X, X));
  const Element x3 = gfp5::Sub(gfp5::Sub(gfp5::Square(lambda), X), q.X);
  const Element y3 = gfp5::Sub(gfp5::Mul(lambda, gfp5::Sub(X, x3)), Y);
  return {x3, y3, false};
}

WeierstrassPoint WeierstrassPoint::Double() const {
  if (isInf) return *this;
  const Element lambda = Slope(X, Y);
  const Element x2 = gfp5::Sub(gfp5::Square(lambda), gfp5::Double(X));
  const Element y2 = gfp5::Sub(gfp5::Mul(lambda, gfp5::Sub(X, x2)), Y);
  return {x2, y2, false};
}

std::pair<WeierstrassPoint, bool> DecodeFp5AsWeierstrass(const Element& w) {
  // Putting y = -wx into y^2 = x(x^2 + ax + b) leaves x^2 - ex + b = 0 with e = w^2 - a, so delta
  // is its discriminant.
  const Element e = gfp5::Sub(gfp5::Square(w), kA);
  const Element delta = gfp5::Sub(gfp5::Square(e), kFourB);
  const auto [r, ok] = gfp5::CanonicalSqrt(delta);
  const Element x1 = gfp5::ScalarMul(gfp5::Add(e, r), kHalf);
  const Element x2 = gfp5::ScalarMul(gfp5::Sub(e, r), kHalf);
  // b is not a square, so exactly one of x1, x2 (whose product is b) is.
  const Element x = goldilocks::ToCanonicalUint64(gfp5::Legendre(x1)) == 1 ? x1 : x2;
  const Element y = gfp5::Neg(gfp5::Mul(w, x));
  if (ok) return {WeierstrassPoint{gfp5::Add(x, Element::FromBase(kTwoThirds)), y, false}, true};
  // Zero is how Encode writes infinity, so it is accepted without a root; other values without one
  // return false.
  if (gfp5::IsZero(w)) return {WeierstrassPoint::Neutral(), true};
  return {WeierstrassPoint::Neutral(), false};
}

std::vector<WeierstrassPoint> PrecomputeWindow(const WeierstrassPoint& p, unsigned windowBits) {
  // One bit would give two entries, and table[2] below would be out of bounds.
  if (windowBits < 2) Panic("windowBits in PrecomputeWindow for WeierstrassPoint must be at least 2");
  std::vector<WeierstrassPoint> table(std::size_t{1} << windowBits);
  table[0] = WeierstrassPoint::Neutral();
  table[1] = p;
  table[2] = p.Double();
  // Entry i holds i times p, so a digit indexes its multiple directly and digit 0 finds infinity.
  for (std::size_t i = 3; i < table.size(); ++i) table[i] = p.Add(table[i - 1]);
  return table;
}

WeierstrassPoint MulAdd2VarTime(const WeierstrassPoint& a, const WeierstrassPoint& b, const Scalar& s,
                                const Scalar& t) {
  const auto ta = PrecomputeWindow(a, 4);
  const auto tb = PrecomputeWindow(b, 4);
  const auto sd = SplitTo4BitLimbs(s);
  const auto td = SplitTo4BitLimbs(t);
  // Starts from the top of 80 four-bit digits. Each later round multiplies by 16 and adds the next
  // digits: for s = 0x21 and t = 0, 2a becomes 32a, then 33a.
  WeierstrassPoint acc = ta[sd[79]].Add(tb[td[79]]);
  for (int i = 78; i >= 0; --i) {
    for (int k = 0; k < 4; ++k) acc = acc.Double();
    acc = acc.Add(ta[sd[i]].Add(tb[td[i]]));
  }
  return acc;
}

}  // namespace quorlin::crypto::ecgfp5
