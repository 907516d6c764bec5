// The checksum two games compare, and going back to a state both agree on.
#include "frontend/net/match_checksum.h"

#include "frontend/net/match_fields.h"

namespace korvane {

namespace {

class Fnv1a {
 public:
  template <class Number>
  void Add(Number value) {
    const auto bits = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(Number); ++i) {
      hash_ = (hash_ ^ static_cast<uint8_t>(bits >> (8 * i))) * 16777619u;
    }
  }
  uint32_t Hash() const { return hash_; }

 private:
  uint32_t hash_ = 2166136261u;
};

}  // namespace

uint32_t MatchChecksum(const MatchState& state, uint64_t drawCount) {
  Fnv1a fnv;
  ForEachRulesNumber(state, [&fnv](auto number) { fnv.Add(number); });
  fnv.Add(drawCount);
  return fnv.Hash();
}

void CopyMatchFields(const MatchState& from, MatchState& to) {
  RulesFields(to) = RulesFields(from);
}

}  // namespace korvane
