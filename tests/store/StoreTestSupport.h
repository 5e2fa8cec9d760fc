/*
 * Gives the store tests raw file access, named fixtures, a scratch directory per test and a
 * builder for binary save streams. TempDirTest makes the directory in SetUp and deletes it in
 * TearDown, so a derived fixture that overrides either must call the base version. The methods of
 * Bytes append to one buffer and return the builder, so a stream is written as a chain of calls in
 * file order. The builder checks neither ids nor order, which lets tests make malformed streams as
 * easily as valid ones.
 */
#pragma once
// Shared by the store tests: fixture loading, a scratch data directory and a
// byte builder for hand-made save streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/TempDir.h"

namespace storetest {

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content. The stream closes on return, so the bytes can be read back at once.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Temporary files a replace of `target` left in `dir` (named target.tmp.*).
inline int CountTemporaryFiles(const std::filesystem::path& dir, const std::string& target) {
  int n = 0;
  // rfind with position 0 can match only at the start, so this is a prefix test.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(target + ".tmp", 0) == 0) ++n;
  return n;
}

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(ROTORTREAD_FIXTURES_DIR) / name;
}

// Base names without extension; the tests add .dat or .json. The list is built on the first call,
// so it is ready whenever a parameterised suite asks for it.
inline const std::vector<std::string>& FixtureNames() {
  static const std::vector<std::string> names = {"save-new-game", "save-repeated-names", "save-empty-board"};
  return names;
}

// A fresh directory per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      // Names of parameterised tests contain slashes, which would otherwise split the directory
      // name into several levels.
      if (c == '/') c = '_';
    }
    dir_ = rt::testing::MakeTempDir("store-" + name);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string dir() const { return dir_.string(); }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

 private:
  std::filesystem::path dir_;
};

// Little-endian record bytes, strings with a 7-bit length prefix.
class Bytes {
 public:
  Bytes() = default;
  Bytes(std::initializer_list<uint8_t> raw) : b_(raw) {}

  Bytes& u8(uint8_t v) {
    b_.push_back(v);
    return *this;
  }
  Bytes& i32(int32_t v) {
    // Shifting the unsigned form gives the same bytes for negative values: 600 becomes 58 02 00 00
    // and -1 becomes FF FF FF FF.
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // prefixBytes > minimal gives the longer, still legal, form of the prefix.
  Bytes& str(std::string_view s, int prefixBytes = 0) {
    uint32_t len = static_cast<uint32_t>(s.size());
    // Writes seven bits at a time, lowest first, with the top bit set while more follow: length
    // 200 gives C8 01. The test for i == 0 makes an empty string still write one 00. With
    // prefixBytes 2, length 2 becomes 82 00 instead of 02.
    for (int i = 0; len != 0 || i == 0 || i < prefixBytes; ++i) {
      uint8_t b = len & 0x7F;
      len >>= 7;
      if (len != 0 || i + 1 < prefixBytes) b |= 0x80;
      b_.push_back(b);
    }
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
  }
  // `other` must be a different builder, because a vector cannot insert a range of its own
  // elements.
  Bytes& add(const Bytes& other) {
    b_.insert(b_.end(), other.b_.begin(), other.b_.end());
    return *this;
  }

  // Records.
  Bytes& header(int32_t rootId = 1) { return u8(0x00).i32(rootId).i32(-1).i32(1).i32(0); }
  // The default id 2 matches the `lib` defaults of the records below; change them together.
  Bytes& library(int32_t id = 2, std::string_view name = "RotorTread, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                 int prefixBytes = 0) {
    return u8(0x0C).i32(id).str(name, prefixBytes);
  }
  // SaveData with member types; the caller appends the four Int32 values and allEntity.
  Bytes& rootTyped(int32_t id = 1, int32_t lib = 2) {
    u8(0x05).i32(id).str("SaveData").i32(5);
    for (const char* m : {"level", "levelLoop", "globalCurrentLevel", "money", "allEntity"}) str(m);
    // One type byte per member in the order of the names, then the extra details: four bytes for
    // the integers, and the class name with its library id for the array. The last i32 is the
    // library of SaveData itself.
    return u8(0).u8(0).u8(0).u8(0).u8(4).u8(8).u8(8).u8(8).u8(8).str("EntityData[]").i32(lib).i32(lib);
  }
  Bytes& ints(int32_t a, int32_t b, int32_t c, int32_t d) { return i32(a).i32(b).i32(c).i32(d); }
  Bytes& array(int32_t id, int32_t length, int32_t lib = 2) {
    return u8(0x07).i32(id).u8(0).i32(1).i32(length).u8(4).str("EntityData").i32(lib);
  }
  // EntityData with member types; the caller appends the name and the Int32.
  Bytes& entityTyped(int32_t id, int32_t lib = 2) {
    return u8(0x05).i32(id).str("EntityData").i32(2).str("entityName").str("indexInMerge").u8(1).u8(0).u8(8).i32(lib);
  }
  // Carries no names or types; metadataId refers back to a record that spelled them out, such as
  // one from entityTyped.
  Bytes& entityWithId(int32_t id, int32_t metadataId) { return u8(0x01).i32(id).i32(metadataId); }
  Bytes& string(int32_t id, std::string_view s, int prefixBytes = 0) { return u8(0x06).i32(id).str(s, prefixBytes); }
  // Points to an object by its id, so a string used twice need be written just once.
  Bytes& ref(int32_t id) { return u8(0x09).i32(id); }
  Bytes& end() { return u8(0x0B); }

  // Replaces the first occurrence of a byte sequence (the test fails if absent).
  Bytes& patch(const std::string& from, const std::string& to) {
    const auto it = std::search(b_.begin(), b_.end(), from.begin(), from.end());
    EXPECT_NE(it, b_.end()) << "patch pattern not found";
    if (it == b_.end()) return *this;
    // Kept as an offset because erase invalidates the iterator.
    const auto at = it - b_.begin();
    b_.erase(it, it + static_cast<std::ptrdiff_t>(from.size()));
    b_.insert(b_.begin() + at, to.begin(), to.end());
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return b_; }
  std::size_t size() const { return b_.size(); }

 private:
  std::vector<uint8_t> b_;
};

}  // namespace storetest
