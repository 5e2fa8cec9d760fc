// Schema-bound reader. Two passes: the records are parsed into tables keyed
// by object id (every length and count checked against what remains and
// against the schema before anything is allocated), then the graph is walked
// from the root, so references may point forward or back.
//
// Sections: primitives (U8, I32, Str) - ids and libraries - top-level records
// - object slots (reference or inline record) - string, array and class
// records - resolving the graph.
#include <array>
#include <map>
#include <optional>
#include <set>

#include "platform/store/Nrbf.h"
#include "platform/store/NrbfRecords.h"

namespace store {

namespace {

using namespace nrbf;

// What an object id can stand for in this schema. The kind is recorded when the id is claimed, so
// that a reference can later be checked against what its slot needs.
enum class Kind { Root, Array, Entity, String };

// Libraries are not counted among the objects that Define limits, so they need a bound of their
// own.
constexpr std::size_t kMaxLibraries = 16;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Root: return "SaveData";
    case Kind::Array: return "EntityData[]";
    case Kind::Entity: return "EntityData";
    case Kind::String: return "string";
  }
  return "?";
}

// Field numbers of the schema: SaveData 0-3 ints, 4 allEntity; EntityData 0 name, 1 index.
struct ClassMeta {
  Kind kind = Kind::Root;
  // Whether the class record listed its member types. If so, Int32 values follow as four bare
  // bytes; if not, each carries its own type prefix (see IntValue).
  bool typed = false;
  int count = 0;
  // An EntityData record listing index before entityName gets {1, 0}, and its values are then read
  // in that order.
  std::array<uint8_t, 5> field{};  // field[i]: schema field of the i-th member in the file
};

// SaveData as read from the file. arrayId stays an unresolved id until Resolve, because the
// array's record may come later.
struct RootObject {
  int32_t id = 0;
  std::array<int32_t, 4> ints{};
  int32_t arrayId = 0;
};

// One unit as read; nameId is likewise looked up only in Resolve.
struct EntityObject {
  int32_t nameId = 0;
  int32_t index = 0;
};

// A name from the file, made safe for a one-line message.
std::string Printable(const std::string& s) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  // At most 48 bytes of input are shown. Quotes and backslashes are escaped too, since callers put
  // the result between quotes: a quote becomes \x22.
  for (std::size_t i = 0; i < s.size() && i < 48; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (s.size() > 48) out += "...";
  return out;
}

std::string Hex(unsigned v) {
  static const char* kHex = "0123456789abcdef";
  std::string s = "0x";
  s += kHex[(v >> 4) & 15];
  s += kHex[v & 15];
  return s;
}

// The parsing methods share the cursor pos_ and return false once error_ is set, upon which
// callers must return at once. The cursor and tables are not reset, so one Reader serves one Run.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : b_(bytes) {}

  ReadResult Run() {
    ReadResult r;
    if (b_.size() > kMaxSaveFileBytes) {
      r.error = "larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
      return r;
    }
    // The order matters: Header supplies the root id, Records fills the tables, and Resolve relies
    // on those tables being complete.
    if (Header() && Records() && Resolve(r.data)) {
      r.ok = true;
    } else {
      // A failed read hands out an empty record, not a partly filled one.
      r.data = {};
      r.error = error_;
    }
    return r;
  }

 private:
  std::span<const uint8_t> b_;
  std::size_t pos_ = 0;
  std::string error_;
  int32_t rootId_ = 0;
  std::map<int32_t, Kind> ids_;
  // Layouts by the id of the object that carried them. Objects that reused a layout are entered as
  // well, so their ids can serve as metadata in turn.
  std::map<int32_t, ClassMeta> metas_;
  std::set<int32_t> libraries_;
  std::optional<RootObject> root_;
  std::map<int32_t, std::vector<int32_t>> arrays_;
  std::map<int32_t, EntityObject> entities_;
  std::map<int32_t, std::string> strings_;

  // Reports the current pos_, which is why callers first step back to the start of the field they
  // object to.
  bool Fail(const std::string& message) {
    error_ = "byte " + std::to_string(pos_) + ": " + message;
    return false;
  }
  // For errors found while walking the graph, when pos_ no longer points at anything relevant.
  bool FailGraph(const std::string& message) {
    error_ = message;
    return false;
  }

  // Must precede every access to b_. pos_ never passes the end, so the subtraction cannot wrap,
  // whereas pos_ + n could overflow for a huge n. On failure the reported offset is the end of the
  // data.
  bool Need(std::size_t n) {
    if (b_.size() - pos_ < n) {
      pos_ = b_.size();
      return Fail("truncated");
    }
    return true;
  }
  bool U8(uint8_t& v) {
    if (!Need(1)) return false;
    v = b_[pos_++];
    return true;
  }
  bool I32(int32_t& v) {
    if (!Need(4)) return false;
    uint32_t u = 0;
    // Least significant byte first: 05 01 00 00 gives 261. Assembling it byte by byte works on any
    // host byte order and alignment.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  // 7 bits a byte, at most five bytes; longer-than-needed forms are legal.
  bool Str(std::string& out) {
    const std::size_t start = pos_;
    uint64_t len = 0;
    for (int i = 0;; ++i) {
      if (i == 5) {
        pos_ = start;
        return Fail("malformed string length");
      }
      uint8_t byte = 0;
      if (!U8(byte)) return false;
      // The low group comes first: AC 02 gives 44 + (2 << 7) = 300. Five groups can make 35 bits,
      // hence the 64-bit length.
      len |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    // Checked before the cast and the copy, so a forged length never leads to a large allocation.
    if (len > kMaxStringBytes) {
      pos_ = start;
      return Fail("string longer than " + std::to_string(kMaxStringBytes) + " bytes");
    }
    if (!Need(static_cast<std::size_t>(len))) return false;
    out.assign(reinterpret_cast<const char*>(b_.data() + pos_), static_cast<std::size_t>(len));
    if (!IsValidUtf8(out)) {
      pos_ = start;
      return Fail("string is not valid UTF-8");
    }
    pos_ += static_cast<std::size_t>(len);
    return true;
  }

  // Claims an id for an object. Records call this before reading their contents, so a nested
  // record cannot take the id of the one that encloses it.
  bool Define(int32_t id, Kind kind) {
    // A record holds at most 34 objects: root, array, 16 units, 16 names.
    if (ids_.size() == 2 + 2 * kMaxUnits) return Fail("too many objects");
    if (id == 0) return Fail("object id 0 is not allowed");
    if (!ids_.emplace(id, kind).second) return Fail("object id " + std::to_string(id) + " defined twice");
    return true;
  }
  // Reads a library id that must already be defined. Unlike object references, these cannot point
  // forward.
  bool LibraryId() {
    int32_t id = 0;
    if (!I32(id)) return false;
    if (!libraries_.count(id)) {
      pos_ -= 4;
      return Fail("library id " + std::to_string(id) + " is not defined");
    }
    return true;
  }

  // headerId is read only to move past it. The root id is merely stored here, since the object it
  // names has not been read yet.
  bool Header() {
    uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != kSerializedStreamHeader) {
      pos_ = 0;
      return Fail("not a save file (no stream header)");
    }
    int32_t headerId = 0, major = 0, minor = 0;
    if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) {
      // Back over major and minor, four bytes each, so that the offset names the version.
      pos_ -= 8;
      return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    return true;
  }

  // The name is read and checked as a string but then dropped; only the id matters to later
  // records.
  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id)) return false;
    if (!Str(name)) return false;
    if (!libraries_.insert(id).second) return Fail("library id " + std::to_string(id) + " defined twice");
    if (libraries_.size() > kMaxLibraries) return Fail("too many library records");
    return true;
  }

  // Call this directly after reading the type byte: it steps back one byte so that the offset
  // names the record itself.
  bool Unexpected(uint8_t type, const char* where) {
    --pos_;
    const char* what = nullptr;
    switch (type) {
      case kSerializedStreamHeader: what = "second stream header"; break;
      case kSystemClassWithMembers:
      case kSystemClassWithMembersAndTypes: what = "system class record"; break;
      case kMemberPrimitiveTyped: what = "primitive value record"; break;
      case kMemberReference: what = "reference record"; break;
      case kObjectNull:
      case kObjectNullMultiple256:
      case kObjectNullMultiple: what = "null record"; break;
      case kMessageEnd: what = "the end record"; break;
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString: what = "array record of another element type"; break;
      case kMethodCall:
      case kMethodReturn: what = "method call record"; break;
      case kClassWithId:
      case kClassWithMembers:
      case kClassWithMembersAndTypes: what = "class record"; break;
      case kBinaryObjectString: what = "string record"; break;
      case kBinaryArray: what = "array record"; break;
      default: return Fail("unknown record type " + Hex(type));
    }
    return Fail(std::string("unexpected ") + what + " " + where);
  }

  // Reads whole records until the end record, which must be the last byte of the input. Running
  // out of data before it is reported as truncation.
  bool Records() {
    for (;;) {
      uint8_t type = 0;
      if (!U8(type)) return false;
      int32_t id = 0;
      switch (type) {
        case kMessageEnd:
          if (pos_ != b_.size()) return Fail("data after the end record");
          return true;
        case kBinaryLibrary:
          if (!Library()) return false;
          break;
        case kClassWithId:
        case kClassWithMembers:
        case kClassWithMembersAndTypes:
          // No particular kind is wanted at top level: SaveData and EntityData may both stand
          // here, in either order.
          if (!ClassRecord(type, std::nullopt, id)) return false;
          break;
        case kBinaryArray:
          if (!ArrayRecord(id)) return false;
          break;
        case kBinaryObjectString:
          if (!StringRecord(id)) return false;
          break;
        default: return Unexpected(type, "between objects");
      }
    }
  }

  // A slot that holds an object: a reference to it, or the object's record
  // itself. Library records may come first.
  bool ObjectValue(Kind want, int32_t& id, const char* what) {
    for (;;) {
      uint8_t type = 0;
      if (!U8(type)) return false;
      switch (type) {
        case kBinaryLibrary:
          if (!Library()) return false;
          continue;
        case kMemberReference:
          if (!I32(id)) return false;
          if (id == 0) {
            pos_ -= 4;
            return Fail("reference to object id 0");
          }
          // Only the id is returned. Whether it exists and has the right kind is left to Follow,
          // because its record may still be ahead.
          return true;
        case kObjectNull:
        case kObjectNullMultiple256:
        case kObjectNullMultiple:
          --pos_;
          return Fail(std::string(what) + " is null");
        case kBinaryObjectString:
          // This break leaves only the switch and lands on the error below it.
          if (want != Kind::String) break;
          return StringRecord(id);
        case kBinaryArray:
          if (want != Kind::Array) break;
          return ArrayRecord(id);
        case kClassWithId:
        case kClassWithMembers:
        case kClassWithMembersAndTypes:
          if (want != Kind::Entity) break;
          return ClassRecord(type, want, id);
        default: return Unexpected(type, (std::string("for ") + what).c_str());
      }
      --pos_;
      return Fail(std::string("wrong kind of record for ") + what);
    }
  }

  bool StringRecord(int32_t& id) {
    std::string value;
    if (!I32(id) || !Define(id, Kind::String) || !Str(value)) return false;
    strings_.emplace(id, std::move(value));
    return true;
  }

  bool ArrayRecord(int32_t& id) {
    uint8_t arrayType = 0, elementType = 0;
    int32_t rank = 0, length = 0;
    std::string typeName;
    if (!I32(id) || !Define(id, Kind::Array) || !U8(arrayType)) return false;
    if (arrayType != kArraySingle) {
      --pos_;
      return Fail("allEntity must be a single-dimensional array");
    }
    if (!I32(rank)) return false;
    if (rank != 1) {
      pos_ -= 4;
      return Fail("allEntity must be a single-dimensional array (rank " + std::to_string(rank) + ")");
    }
    if (!I32(length)) return false;
    // Tested before the conversion to size_t, where -1 would turn into a huge number.
    if (length < 0) {
      pos_ -= 4;
      return Fail("forged array length " + std::to_string(length));
    }
    if (static_cast<std::size_t>(length) > kMaxUnits) {
      pos_ -= 4;
      return Fail("more than " + std::to_string(kMaxUnits) + " units (" + std::to_string(length) + ")");
    }
    if (!U8(elementType)) return false;
    if (elementType != kBinaryTypeClass) {
      --pos_;
      return Fail("allEntity elements must be EntityData");
    }
    if (!Str(typeName)) return false;
    if (typeName != kEntityDataType) return Fail("allEntity elements must be EntityData, not \"" + Printable(typeName) + "\"");
    if (!LibraryId()) return false;
    std::vector<int32_t> elements;
    // The length is known to be at most kMaxUnits here, so the reservation stays small.
    elements.reserve(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
      int32_t element = 0;
      if (!ObjectValue(Kind::Entity, element, "unit entry")) return false;
      elements.push_back(element);
    }
    arrays_.emplace(id, std::move(elements));
    return true;
  }

  // Reads a class record up to its first member value: the id, then either a reference to an
  // earlier layout or the type name, member names, optional types and library.
  bool ClassHead(uint8_t type, ClassMeta& meta, int32_t& id) {
    if (!I32(id)) return false;
    if (type == kClassWithId) {
      int32_t metadataId = 0;
      if (!I32(metadataId)) return false;
      // The layout must have been read already, since the values that follow cannot be parsed
      // without it.
      const auto it = metas_.find(metadataId);
      if (it == metas_.end()) {
        pos_ -= 4;
        return Fail("class metadata " + std::to_string(metadataId) + " is not defined");
      }
      meta = it->second;
      return true;
    }
    std::string name;
    if (!Str(name)) return false;
    if (name == kSaveDataType) {
      meta.kind = Kind::Root;
      meta.count = 5;
    } else if (name == kEntityDataType) {
      meta.kind = Kind::Entity;
      meta.count = 2;
    } else {
      return Fail("unexpected type \"" + Printable(name) + "\"");
    }
    meta.typed = type == kClassWithMembersAndTypes;
    int32_t count = 0;
    if (!I32(count)) return false;
    // The count has to match the schema exactly, which also keeps the loops below within the five
    // entries of field.
    if (count != meta.count) {
      pos_ -= 4;
      return Fail("forged member count " + std::to_string(count) + " for " + KindName(meta.kind));
    }
    const char* const* names = meta.kind == Kind::Root ? kSaveDataMembers : kEntityDataMembers;
    unsigned seen = 0;
    for (int i = 0; i < count; ++i) {
      std::string member;
      if (!Str(member)) return false;
      int field = -1;
      for (int f = 0; f < count; ++f) {
        if (member == names[f]) field = f;
      }
      if (field < 0) return Fail(std::string("unknown member \"") + Printable(member) + "\" of " + KindName(meta.kind));
      // With the count fixed, unknown names refused and repeats refused, each schema member is
      // present exactly once. For SaveData, seen ends as binary 11111.
      if (seen & (1u << field)) return Fail("member \"" + member + "\" appears twice");
      seen |= 1u << field;
      meta.field[static_cast<std::size_t>(i)] = static_cast<uint8_t>(field);
    }
    if (meta.typed && !MemberTypes(meta)) return false;
    return LibraryId();
  }

  // Each member must carry the type our schema gives it.
  bool MemberTypes(const ClassMeta& meta) {
    std::array<uint8_t, 5> kinds{};
    for (int i = 0; i < meta.count; ++i) {
      if (!U8(kinds[static_cast<std::size_t>(i)])) return false;
      if (kinds[static_cast<std::size_t>(i)] != ExpectedBinaryType(meta, i)) {
        --pos_;
        return Fail(std::string("member \"") + MemberName(meta, i) + "\" has the wrong type");
      }
    }
    for (int i = 0; i < meta.count; ++i) {
      const uint8_t kind = kinds[static_cast<std::size_t>(i)];
      if (kind == kBinaryTypePrimitive) {
        uint8_t primitive = 0;
        if (!U8(primitive)) return false;
        if (primitive != kPrimitiveInt32) {
          --pos_;
          return Fail(std::string("member \"") + MemberName(meta, i) + "\" must be Int32");
        }
      } else if (kind == kBinaryTypeClass) {
        std::string typeName;
        if (!Str(typeName)) return false;
        if (typeName != kEntityArrayType) return Fail("allEntity must be EntityData[], not \"" + Printable(typeName) + "\"");
        if (!LibraryId()) return false;
      }
    }
    return true;
  }

  static const char* MemberName(const ClassMeta& meta, int i) {
    const uint8_t f = meta.field[static_cast<std::size_t>(i)];
    return meta.kind == Kind::Root ? kSaveDataMembers[f] : kEntityDataMembers[f];
  }
  // Decided by schema field, not by position in the file: in SaveData field 4 is the array and the
  // rest are integers; in EntityData field 0 is the string.
  static uint8_t ExpectedBinaryType(const ClassMeta& meta, int i) {
    const uint8_t f = meta.field[static_cast<std::size_t>(i)];
    if (meta.kind == Kind::Root) return f == 4 ? kBinaryTypeClass : kBinaryTypePrimitive;
    return f == 0 ? kBinaryTypeString : kBinaryTypePrimitive;
  }

  // Without declared types, a value is preceded by a record type and a primitive type, so it takes
  // six bytes instead of four.
  bool IntValue(const ClassMeta& meta, int32_t& v) {
    if (meta.typed) return I32(v);
    uint8_t type = 0, primitive = 0;
    if (!U8(type)) return false;
    if (type != kMemberPrimitiveTyped) return Unexpected(type, "for an Int32 member");
    if (!U8(primitive)) return false;
    if (primitive != kPrimitiveInt32) {
      --pos_;
      return Fail("an Int32 member holds another primitive type");
    }
    return I32(v);
  }

  // Parses one object and the records nested in its slots. An empty want accepts either class; a
  // unit slot passes Kind::Entity and so rejects a SaveData record.
  bool ClassRecord(uint8_t type, std::optional<Kind> want, int32_t& id) {
    ClassMeta meta;
    if (!ClassHead(type, meta, id)) return false;
    if (want && *want != meta.kind) {
      return Fail(std::string("expected ") + KindName(*want) + ", found " + KindName(meta.kind));
    }
    if (!Define(id, meta.kind)) return false;
    // Stored before the members are read, so records nested in them can already refer to this
    // layout.
    metas_.emplace(id, meta);
    if (meta.kind == Kind::Root) {
      if (root_) return Fail("more than one SaveData record");
      RootObject root;
      root.id = id;
      for (int i = 0; i < meta.count; ++i) {
        const uint8_t f = meta.field[static_cast<std::size_t>(i)];
        // Members are read in file order, but each value goes to the place its schema field gives
        // it.
        const bool ok = f == 4 ? ObjectValue(Kind::Array, root.arrayId, "allEntity") : IntValue(meta, root.ints[f]);
        if (!ok) return false;
      }
      root_ = root;
      return true;
    }
    // Covers units at top level as well, which the array's length check does not see.
    if (entities_.size() == kMaxUnits) return Fail("more than " + std::to_string(kMaxUnits) + " units");
    EntityObject entity;
    for (int i = 0; i < meta.count; ++i) {
      const bool ok = meta.field[static_cast<std::size_t>(i)] == 0
                          ? ObjectValue(Kind::String, entity.nameId, "entityName")
                          : IntValue(meta, entity.index);
      if (!ok) return false;
    }
    entities_.emplace(id, entity);
    return true;
  }

  // Follows a reference; the target must exist and be of the wanted kind.
  bool Follow(int32_t id, Kind want, const char* from, std::set<int32_t>& reached) {
    const auto it = ids_.find(id);
    if (it == ids_.end()) return FailGraph(std::string(from) + " refers to object " + std::to_string(id) + ", which is never defined");
    if (it->second != want) {
      return FailGraph(std::string(from) + " refers to object " + std::to_string(id) + " (" + KindName(it->second) +
                       ") where " + KindName(want) + " belongs");
    }
    reached.insert(id);
    return true;
  }

  bool Resolve(SaveData& out) {
    if (!root_) return FailGraph("no SaveData record");
    // The header's id must name a SaveData record. As Records admits only one, that record is the
    // one in root_.
    const auto rootKind = ids_.find(rootId_);
    if (rootKind == ids_.end()) return FailGraph("the root object " + std::to_string(rootId_) + " is never defined");
    if (rootKind->second != Kind::Root) {
      return FailGraph(std::string("the root is ") + KindName(rootKind->second) + ", not SaveData");
    }
    std::set<int32_t> reached{rootId_};
    if (!Follow(root_->arrayId, Kind::Array, "allEntity", reached)) return false;
    SaveData d;
    d.level = root_->ints[0];
    d.levelLoop = root_->ints[1];
    d.globalCurrentLevel = root_->ints[2];
    d.money = root_->ints[3];
    // The at() lookups here find their entries: Follow has confirmed the kind, and once Records
    // succeeds each claimed id has its parsed object in the matching table.
    for (const int32_t elementId : arrays_.at(root_->arrayId)) {
      if (!Follow(elementId, Kind::Entity, "unit entry", reached)) return false;
      const EntityObject& e = entities_.at(elementId);
      // Units may share one string object; reached is a set, so the shared name counts once.
      if (!Follow(e.nameId, Kind::String, "entityName", reached)) return false;
      d.allEntity.push_back({strings_.at(e.nameId), e.index});
    }
    // Ids enter reached only after being found in ids_, so equal sizes mean that every object is
    // used. Otherwise the lowest unused id is reported.
    if (reached.size() != ids_.size()) {
      for (const auto& [id, kind] : ids_) {
        if (!reached.count(id)) {
          return FailGraph(std::string("object ") + std::to_string(id) + " (" + KindName(kind) + ") is not part of the record");
        }
      }
    }
    // The result is handed over only after all checks have passed.
    out = std::move(d);
    return true;
  }
};

}  // namespace

ReadResult DecodeSave(std::span<const uint8_t> bytes) {
  return Reader(bytes).Run();
}

}  // namespace store
