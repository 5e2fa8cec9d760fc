// Damaged files: whatever the bytes, the reader ends with an error line or a
// record that survives a write and a second read unchanged. Run under the
// asan preset this also proves it never reads out of bounds.
#include <gtest/gtest.h>

#include <random>

#include "platform/store/Nrbf.h"
#include "tests/store/StoreTestSupport.h"

namespace {

// Damaged bytes may be accepted, as long as the record obeys the limits and comes back equal after
// another encode and decode. The damaged bytes themselves need not be reproduced.
void ExpectErrorOrValidRecord(const std::vector<uint8_t>& bytes, const std::string& what) {
  const store::ReadResult r = store::DecodeSave(bytes);
  if (!r.ok) {
    EXPECT_FALSE(r.error.empty()) << what;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << what;
    return;
  }
  EXPECT_EQ(store::CheckLimits(r.data), "") << what;
  const store::ReadResult again = store::DecodeSave(store::EncodeSave(r.data));
  ASSERT_TRUE(again.ok) << what << ": " << again.error;
  EXPECT_EQ(again.data, r.data) << what;
}

class DamagedFixture : public ::testing::TestWithParam<std::string> {
 protected:
  std::vector<uint8_t> original = storetest::ReadBytes(storetest::Fixture(GetParam() + ".dat"));
};

TEST_P(DamagedFixture, EveryTruncationIsAnError) {
  ASSERT_FALSE(original.empty());
  // Runs from the empty input, n = 0, to the file short of its last byte; the full length is left
  // out because it must decode.
  for (std::size_t n = 0; n < original.size(); ++n) {
    const std::vector<uint8_t> cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(n));
    const store::ReadResult r = store::DecodeSave(cut);
    EXPECT_FALSE(r.ok) << "kept " << n << " bytes";
    EXPECT_NE(r.error.find("truncated"), std::string::npos) << "kept " << n << " bytes: " << r.error;
  }
}

TEST_P(DamagedFixture, SeededMutationsGiveAnErrorOrAValidRecord) {
  // The fixed seed repeats the same edits on each run, so the fixture name and round in a failure
  // message are enough to find the case again.
  std::mt19937 rng(20240611u + static_cast<unsigned>(GetParam().size()));
  static constexpr uint8_t kInteresting[] = {0x00, 0x01, 0x05, 0x06, 0x09, 0x0B, 0x0C, 0x10, 0x11, 0x7F, 0x80, 0xFF};
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = original;
    const int edits = 1 + static_cast<int>(rng() % 4);
    // Erasures can empty a short input, and the modulo below would then divide by zero.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const std::size_t at = rng() % bytes.size();
      switch (rng() % 5) {
        case 0: bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
        case 1: bytes[at] = kInteresting[rng() % std::size(kInteresting)]; break;
        case 2: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 3: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
        default: {  // a forged 32-bit field
          // With fewer than four bytes left this edit changes nothing; the break leaves the
          // switch, not the loop over the edits.
          if (bytes.size() - at < 4) break;
          const uint32_t v = (rng() % 2) ? 0x7FFFFFFFu : rng();
          // Low byte first: 0x7FFFFFFF is stored as FF FF FF 7F.
          for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        }
      }
    }
    ExpectErrorOrValidRecord(bytes, GetParam() + " round " + std::to_string(round));
  }
}

INSTANTIATE_TEST_SUITE_P(All, DamagedFixture, ::testing::ValuesIn(storetest::FixtureNames()));

TEST(DamagedInput, OversizedInputIsRefusedUnread) {
  std::vector<uint8_t> big = storetest::ReadBytes(storetest::Fixture("save-new-game.dat"));
  // One byte over the limit is enough. The front is still an undamaged save, so the message has to
  // come from the size and not from the content.
  big.resize(store::kMaxSaveFileBytes + 1, 0);
  const store::ReadResult r = store::DecodeSave(big);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
}

}  // namespace
