/*
 * Turns the bytes of an object stream into a flat graph of classes, objects and id references.
 * After the header, run reads one record type at a time and hands the rest of the record to a
 * method for it, until MessageEnd. Class and array records share reference, which reads each value
 * that is not a primitive and turns inline strings into objects of their own. Ids must be unique,
 * and a library or class layout must be defined before a record uses it; object references are
 * stored without being looked up. A failure throws, so no partial graph is returned.
 */
#include "save/NrbfParser.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <unordered_set>

#include "save/ByteReader.h"

namespace {

// Takes the raw byte, so a value without an enumerator drops out of the switch and is named
// "unknown" in the error text.
const char* recordName(std::uint8_t type) {
  switch (static_cast<NrbfRecordType>(type)) {
    case NrbfRecordType::SerializedStreamHeader: return "SerializationHeaderRecord";
    case NrbfRecordType::ClassWithId: return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString: return "BinaryObjectString";
    case NrbfRecordType::BinaryArray: return "BinaryArray";
    case NrbfRecordType::MemberReference: return "MemberReference";
    case NrbfRecordType::ObjectNull: return "ObjectNull";
    case NrbfRecordType::MessageEnd: return "MessageEnd";
    case NrbfRecordType::BinaryLibrary: return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case NrbfRecordType::ArraySingleString: return "ArraySingleString";
  }
  return "unknown";
}

// Type 10 gives "record type 10 (ObjectNull)".
std::string describeRecord(std::uint8_t type) { return fmt::format("record type {} ({})", type, recordName(type)); }

// Where a value record sits; put into words only when there is something to report.
struct ValueSite {
  std::string_view member;  // empty for an array element
  // Both views borrow strings of the class info, so a site is meant to last only for the call it
  // is passed to.
  std::string_view owner;
  std::int32_t arrayId = 0;

  std::string str() const {
    return member.empty() ? fmt::format("an element of array {}", arrayId)
                          : fmt::format("the value of member '{}' of {}", member, owner);
  }
};

// A slot declared as Object may hold a string as well, since a string is an object.
bool holdsStrings(NrbfBinaryType type) { return type == NrbfBinaryType::String || type == NrbfBinaryType::Object; }

// Holds the state for one stream: the cursor, the graph being built, and the ids that later
// records may refer back to.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes) : in_(bytes) { graph_.streamSize = bytes.size(); }

  // Can be called only once per Parser, because the finished graph is moved out at the end.
  NrbfGraph run() {
    header();
    for (;;) {
      // Taken before the type byte, so errors and object offsets point to the start of the record.
      const std::size_t at = in_.offset();
      // A stream that stops without MessageEnd ends the loop here, as the read past the end
      // throws.
      const std::uint8_t type = in_.u8("a record type (the stream has no MessageEnd)");
      switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::BinaryLibrary: library(at); break;
        case NrbfRecordType::ClassWithMembersAndTypes: classWithMembers(at, true); break;
        case NrbfRecordType::SystemClassWithMembersAndTypes: classWithMembers(at, false); break;
        case NrbfRecordType::ClassWithId: classWithId(at); break;
        case NrbfRecordType::BinaryArray: binaryArray(at); break;
        case NrbfRecordType::ArraySingleString: arraySingleString(at); break;
        case NrbfRecordType::BinaryObjectString: string(at); break;
        case NrbfRecordType::MessageEnd:
          if (in_.remaining() != 0) {
            in_.fail(fmt::format("{} bytes follow MessageEnd", in_.remaining()), in_.offset());
          }
          return std::move(graph_);
        // References and nulls are read only as values inside a class or array, so one standing
        // between records is refused, as is a second header.
        default: in_.fail(fmt::format("{} cannot stand here", describeRecord(type)), at);
      }
    }
  }

 private:
  void header() {
    const std::uint8_t type = in_.u8("the SerializationHeaderRecord");
    if (type != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      in_.fail(fmt::format("not a save stream: it starts with record type {}, not a SerializationHeaderRecord", type),
               0);
    }
    // Stored without a check, since the root object has not been read yet.
    graph_.rootId = in_.i32("the header's RootId");
    // Read only to move past it.
    in_.i32("the header's HeaderId");
    const std::size_t versionAt = in_.offset();
    const std::int32_t major = in_.i32("the header's MajorVersion");
    const std::int32_t minor = in_.i32("the header's MinorVersion");
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion) {
      in_.fail(fmt::format("stream format version {}.{}, expected 1.0", major, minor), versionAt);
    }
  }

  void library(std::size_t at) {
    const std::int32_t id = in_.i32("a BinaryLibrary's LibraryId");
    // The name is consumed to reach the next record, but neither kept nor compared.
    in_.string("a BinaryLibrary's LibraryName");
    if (!libraries_.insert(id).second) in_.fail(fmt::format("library id {} is defined twice", id), at);
  }

  // Objects are reached by index: inline strings add objects while a record is being read.
  std::size_t define(NrbfObject::Kind kind, std::int32_t id, std::size_t at) {
    const std::size_t index = graph_.objects.size();
    // The index is the slot that emplace_back fills next, so the map and the vector must be
    // changed together.
    if (!graph_.byId.emplace(id, index).second) in_.fail(fmt::format("object id {} is defined twice", id), at);
    // This reference holds only until the next object is added, which may move the vector's
    // storage; callers therefore get the index.
    NrbfObject& object = graph_.objects.emplace_back();
    object.kind = kind;
    object.id = id;
    object.offset = at;
    return index;
  }

  // The count of something that takes at least one byte each: refused before anything is sized by it.
  std::int32_t count(const char* what) {
    const std::size_t at = in_.offset();
    const std::int32_t value = in_.i32(what);
    if (value < 0) in_.fail(fmt::format("{} is negative ({})", what, value), at);
    // With 40 bytes left, a count of 40 passes and 41 is refused. The cast is sound because
    // negatives have been refused above.
    if (static_cast<std::size_t>(value) > in_.remaining()) {
      in_.fail(fmt::format("{} {} is more than the {} bytes left", what, value, in_.remaining()), at);
    }
    return value;
  }

  NrbfBinaryType binaryType(const std::string& member) {
    const std::size_t at = in_.offset();
    const std::uint8_t type = in_.u8("a member's BinaryTypeEnumeration");
    // The codes run from 0 to 7 without a gap, so an upper bound is enough.
    if (type > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      in_.fail(fmt::format("member '{}' has unknown binary type {}", member, type), at);
    }
    return static_cast<NrbfBinaryType>(type);
  }

  NrbfPrimitiveType primitiveType(const std::string& member) {
    const std::size_t at = in_.offset();
    const std::uint8_t type = in_.u8("a PrimitiveTypeEnumeration");
    // There is no default case: an unlisted code leaves the switch and reaches the failure below.
    switch (static_cast<NrbfPrimitiveType>(type)) {
      case NrbfPrimitiveType::Boolean:
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::Single: return static_cast<NrbfPrimitiveType>(type);
    }
    in_.fail(fmt::format("'{}' has primitive type {}, which a save stream never holds", member, type), at);
  }

  // The additional type information that follows each member's binary type, in member order.
  void typeInfo(NrbfMember& member) {
    switch (member.type) {
      case NrbfBinaryType::Primitive: member.primitive = primitiveType(member.name); break;
      // The element type is checked and consumed, but not kept in the member.
      case NrbfBinaryType::PrimitiveArray: primitiveType(member.name); break;
      case NrbfBinaryType::SystemClass: in_.string("a member's class name"); break;
      case NrbfBinaryType::Class:
        in_.string("a member's class name");
        in_.i32("a member's LibraryId");
        break;
      case NrbfBinaryType::String:
      case NrbfBinaryType::Object:
      case NrbfBinaryType::ObjectArray:
      case NrbfBinaryType::StringArray: break;
    }
  }

  // The stream lists all member names, then all binary types, then all additional type
  // information, so the three loops cannot be merged. Only a class with a library ends this part
  // with a LibraryId; reading one for a system class would swallow the first four bytes of its
  // values.
  void classWithMembers(std::size_t at, bool withLibrary) {
    const std::int32_t id = in_.i32("a class record's ObjectId");
    NrbfClassInfo info;
    info.name = in_.string("a class name");
    const std::int32_t memberCount = count("a class record's MemberCount");
    info.members.resize(static_cast<std::size_t>(memberCount));
    for (auto& member : info.members) member.name = in_.string("a member name");
    for (auto& member : info.members) member.type = binaryType(member.name);
    for (auto& member : info.members) typeInfo(member);
    if (withLibrary) {
      const std::size_t libraryAt = in_.offset();
      const std::int32_t library = in_.i32("a class record's LibraryId");
      if (!libraries_.contains(library)) {
        in_.fail(
            fmt::format("class {} names library id {}, which no earlier BinaryLibrary defines", info.name, library),
            libraryAt);
      }
    }
    const std::size_t classIndex = graph_.classes.size();
    graph_.classes.push_back(std::move(info));
    // Keyed by the object's id, which is how a ClassWithId names the layout it borrows. If the id
    // is already taken, define throws just after.
    classInfoOf_.emplace(id, classIndex);
    members(define(NrbfObject::Kind::Class, id, at), classIndex);
  }

  // Adds an object that shares an earlier class entry. If object 5 came with a full member list, a
  // ClassWithId with id 6 and MetadataId 5 gets the same class index. The id must be that of a
  // record that carried the list itself: objects made here are not added to classInfoOf_, so
  // naming 6 in turn would fail.
  void classWithId(std::size_t at) {
    const std::int32_t id = in_.i32("a ClassWithId's ObjectId");
    const std::size_t metadataAt = in_.offset();
    const std::int32_t metadataId = in_.i32("a ClassWithId's MetadataId");
    const auto it = classInfoOf_.find(metadataId);
    if (it == classInfoOf_.end()) {
      in_.fail(fmt::format("ClassWithId takes its members from object {}, which no earlier class record defines",
                           metadataId),
               metadataAt);
    }
    members(define(NrbfObject::Kind::Class, id, at), it->second);
  }

  // Reads one value per member in declared order, so values[i] belongs to members[i] of the class.
  void members(std::size_t object, std::size_t classIndex) {
    graph_.objects[object].classInfo = classIndex;
    // Values never add a class, so the member list stays where it is.
    const NrbfClassInfo& info = graph_.classes[classIndex];
    graph_.objects[object].values.reserve(info.members.size());
    for (const auto& member : info.members) {
      const NrbfValue value = member.type == NrbfBinaryType::Primitive
                                  ? primitive(member)
                                  : reference(holdsStrings(member.type), false, ValueSite{member.name, info.name});
      // The object is looked up again for each value, because an inline string read just before
      // may have moved the objects vector.
      graph_.objects[object].values.push_back(value);
    }
  }

  // Primitives stand in the stream as bare bytes with no record type in front, so the declared
  // member type alone decides how many are read.
  NrbfValue primitive(const NrbfMember& member) {
    NrbfValue value;
    value.kind = NrbfValue::Kind::Primitive;
    value.primitive = member.primitive;
    value.offset = in_.offset();
    if (member.primitive == NrbfPrimitiveType::Boolean) {
      value.bits = in_.u8("a Boolean member");
      if (value.bits > 1) {
        in_.fail(fmt::format("Boolean member '{}' holds {}, not 0 or 1", member.name, value.bits), value.offset);
      }
    } else {
      // Int32 and Single are both kept as raw bits; a Single of 1.0 is stored as 0x3F800000, not
      // as 1.
      value.bits = in_.u32("a 4-byte member");
    }
    return value;
  }

  // A value that names an object: a reference, a null (runs only in arrays), or an inline string.
  NrbfValue reference(bool stringAllowed, bool nullRunAllowed, const ValueSite& where) {
    NrbfValue value;
    value.offset = in_.offset();
    const std::uint8_t type = in_.u8("a value record");
    switch (static_cast<NrbfRecordType>(type)) {
      case NrbfRecordType::MemberReference:
        value.kind = NrbfValue::Kind::Reference;
        value.bits = static_cast<std::uint32_t>(in_.i32("a MemberReference's IdRef"));
        return value;
      // A fresh NrbfValue is already a null with a count of 1, so a single null needs no more
      // work.
      case NrbfRecordType::ObjectNull: return value;
      case NrbfRecordType::ObjectNullMultiple256:
        // Leaving the switch leads to the shared failure at the end, as for any record that does
        // not belong here.
        if (!nullRunAllowed) break;
        value.bits = in_.u8("an ObjectNullMultiple256's NullCount");
        return nullRun(value, where);
      case NrbfRecordType::ObjectNullMultiple:
        if (!nullRunAllowed) break;
        value.bits = in_.u32("an ObjectNullMultiple's NullCount");
        return nullRun(value, where);
      case NrbfRecordType::BinaryObjectString:
        if (!stringAllowed) break;
        value.kind = NrbfValue::Kind::Reference;
        // The string becomes an object in the graph and the value a reference to its id, so
        // readers of the graph see the same form as for a MemberReference, and later records can
        // refer to the same string.
        value.bits = static_cast<std::uint32_t>(graph_.objects[string(value.offset)].id);
        return value;
      default: break;
    }
    in_.fail(fmt::format("{} where {} belongs", describeRecord(type), where.str()), value.offset);
  }

  NrbfValue nullRun(const NrbfValue& value, const ValueSite& where) {
    // The cast makes counts from 2^31 up negative, so they are refused together with 0, which
    // would fill no slot.
    if (static_cast<std::int32_t>(value.bits) < 1) {
      in_.fail(fmt::format("a null run of {} in {}", static_cast<std::int32_t>(value.bits), where.str()), value.offset);
    }
    return value;
  }

  // Serves strings that stand as records of their own and those found inline as values; in both
  // cases the type byte has already been read and at is its offset.
  std::size_t string(std::size_t at) {
    const std::int32_t id = in_.i32("a BinaryObjectString's ObjectId");
    std::string text = in_.string("a BinaryObjectString's Value");
    const std::size_t object = define(NrbfObject::Kind::String, id, at);
    graph_.objects[object].text = std::move(text);
    return object;
  }

  void binaryArray(std::size_t at) {
    const std::int32_t id = in_.i32("a BinaryArray's ObjectId");
    const std::size_t shapeAt = in_.offset();
    const std::uint8_t shape = in_.u8("a BinaryArray's BinaryArrayTypeEnumeration");
    const std::int32_t rank = in_.i32("a BinaryArray's Rank");
    // Only this shape has the single Length that is read next.
    if (shape != 0 || rank != 1) {
      in_.fail(fmt::format("a BinaryArray of shape {} and rank {}; only single-dimensional arrays are supported", shape,
                           rank),
               shapeAt);
    }
    const std::size_t lengthAt = in_.offset();
    // Not read through count, because null runs let an array have more slots than there are bytes
    // left: 1000 nulls fit in a five-byte record.
    const std::int32_t length = in_.i32("a BinaryArray's Length");
    if (length < 0) in_.fail(fmt::format("a BinaryArray's Length is negative ({})", length), lengthAt);
    // Treating the element as a member lets typeInfo consume the extra type data exactly as it
    // does in a class record.
    NrbfMember element{"array element", binaryType("array element"), {}};
    typeInfo(element);
    // elements expects a record type byte before each value, which bare primitives do not have.
    if (element.type == NrbfBinaryType::Primitive) {
      in_.fail("a BinaryArray of primitive elements, which a save stream never holds", at);
    }
    elements(define(NrbfObject::Kind::Array, id, at), length, element.type);
  }

  void arraySingleString(std::size_t at) {
    const std::int32_t id = in_.i32("an ArraySingleString's ObjectId");
    const std::size_t lengthAt = in_.offset();
    const std::int32_t length = in_.i32("an ArraySingleString's Length");
    if (length < 0) in_.fail(fmt::format("an ArraySingleString's Length is negative ({})", length), lengthAt);
    // This record states no element type, so String is supplied here.
    elements(define(NrbfObject::Kind::Array, id, at), length, NrbfBinaryType::String);
  }

  // Element records until Length slots are filled. Each record takes at least one byte and a
  // null run stays one value, so memory follows the bytes read, never the Length.
  void elements(std::size_t array, std::int32_t length, NrbfBinaryType type) {
    graph_.objects[array].length = length;
    graph_.objects[array].elementType = type;
    const std::int32_t id = graph_.objects[array].id;
    const ValueSite where{{}, {}, id};
    std::int64_t filled = 0;
    while (filled < length) {
      const NrbfValue value = reference(holdsStrings(type), true, where);
      // For a null, bits is the run length; for a reference it is an object id and must not be
      // counted as slots.
      const std::int64_t slots = value.kind == NrbfValue::Kind::Null ? value.bits : 1;
      // With length 8, a reference followed by a run of 7 fills the array and leaves two values; a
      // run of 8 would need 9 slots and is refused.
      if (slots > length - filled) {
        in_.fail(fmt::format("a null run of {} overflows array {}, which has {} of its {} slots left", slots, id,
                             length - filled, length),
                 value.offset);
      }
      filled += slots;
      graph_.objects[array].values.push_back(value);
    }
  }

  ByteReader in_;
  NrbfGraph graph_;
  // Ids seen so far, used to refuse duplicates and class records that name an undefined library.
  std::unordered_set<std::int32_t> libraries_;
  // From the id of an object that carried a member list to its index in graph_.classes.
  std::unordered_map<std::int32_t, std::size_t> classInfoOf_;
};

}  // namespace

// A new Parser for each call, so no ids carry over between streams.
NrbfGraph NrbfParser::parse(std::span<const std::uint8_t> bytes) { return Parser(bytes).run(); }
