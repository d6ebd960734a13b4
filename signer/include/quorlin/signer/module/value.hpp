// The page's arguments as they cross into the module: a small tagged encoding that keeps
// JavaScript's types (numbers stay doubles, texts stay UTF-8) so the module itself
// applies the conversion rules. The module also uses it for the converted arguments
// it hands back to be replayed by each deferred call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "quorlin/signer/result.hpp"

namespace quorlin::module {

enum class Tag : std::uint8_t {
  Undefined = 0,
  Null = 1,
  False = 2,
  True = 3,
  Number = 4,  // f64, little-endian
  String = 5,  // u32 byte length, UTF-8
  Array = 6,   // u32 count, then the elements
  Int64 = 7,   // i64, little-endian; made by the module only
  Other = 8,   // objects, functions, symbols, big integers: refused where a value is read
};

struct Value {
  Tag tag = Tag::Undefined;
  double number = 0;
  std::int64_t integer = 0;
  std::string text;
  std::vector<Value> items;

  static Value Of(Tag tag) { return {tag, 0, 0, {}, {}}; }
  static Value Number(double v) { return {Tag::Number, v, 0, {}, {}}; }
  static Value Integer(std::int64_t v) { return {Tag::Int64, 0, v, {}, {}}; }
  static Value Text(std::string v) { return {Tag::String, 0, 0, std::move(v), {}}; }
  static Value Bool(bool v) { return {v ? Tag::True : Tag::False, 0, 0, {}, {}}; }
  static Value List(std::vector<Value> v) { return {Tag::Array, 0, 0, {}, std::move(v)}; }
};

// Refuses truncated or malformed input rather than reading past it.
crypto::Result<std::vector<Value>> DecodeValues(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeValues(std::span<const Value> values);
// The same bytes appended to `out`.
void EncodeValues(std::span<const Value> values, std::vector<std::uint8_t>& out);
// Zeroes every text before the values are dropped: a call's arguments may hold a seed.
void WipeValues(std::span<Value> values);

}  // namespace quorlin::module
