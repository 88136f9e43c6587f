/*
 * Writes a save as an NRBF stream in one forward pass. The encode overloads for a bare record add
 * a default layout and call the one taking SaveContents, which checks the layout and then drives a
 * StreamWriter: its constructor writes the header and library, player or codesRoot the object
 * graph, and finish the end marker. Ids are settled before the records that mention them, so a
 * reference can point to an object written later. Field names and types come from the SaveSchema
 * tables that the decoder also uses, so a change there affects both directions.
 */
#include "save/SaveEncoder.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>

#include "save/ByteWriter.h"
#include "save/NrbfFormat.h"
#include "save/SaveSchema.h"

namespace {

constexpr std::int32_t kRootId = 1;
// Libraries and objects share one range of ids, so the objects after the root are numbered from 3.
constexpr std::int32_t kLibraryId = 2;

class StreamWriter {
 public:
  // The library record has to come before any class record that names kLibraryId, so it is written
  // here, straight after the header.
  explicit StreamWriter(std::size_t sizeHint) {
    out_.reserve(sizeHint);
    out_.u8(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
    out_.i32(kRootId);
    out_.i32(-1);  // header id
    out_.i32(nrbf::kMajorVersion);
    out_.i32(nrbf::kMinorVersion);
    record(NrbfRecordType::BinaryLibrary);
    out_.i32(kLibraryId);
    out_.string(nrbf::kLibraryName);
  }

  void player(const PlayerSaveData& save, const CodeListLayout& layout) {
    const auto& planes = save.planeSaveData;
    const std::size_t planeCount = planes ? planes->size() : 0;
    // Ids are handed out in the order the records are written below. With two planes the array is
    // 3, the codes 4, the planes 5 and 6, the list 7, its storage 8 and the strings start at 9.
    // With a null plane array the codes are 3 and the list 4.
    std::int32_t next = kLibraryId + 1;
    const std::int32_t arrayId = planes ? next++ : 0;
    const std::int32_t codesId = next++;
    const std::int32_t firstPlaneId = next;
    next += static_cast<std::int32_t>(planeCount);

    record(NrbfRecordType::ClassWithMembersAndTypes);
    out_.i32(kRootId);
    out_.string(nrbf::kPlayerSaveDataClass);
    // The two extra members are the plane array, before the primitives, and the codes, after them.
    // Names, type bytes, type details and values must all keep that same order, since the format
    // matches them by position.
    out_.i32(static_cast<std::int32_t>(SaveSchema::playerFields.size() + 2));
    out_.string(SaveSchema::planeArrayMember);
    for (const auto& field : SaveSchema::playerFields) out_.string(field.name);
    out_.string(SaveSchema::codesMember);
    binaryType(NrbfBinaryType::Class);
    for (std::size_t i = 0; i < SaveSchema::playerFields.size(); ++i) binaryType(NrbfBinaryType::Primitive);
    binaryType(NrbfBinaryType::Class);
    classTypeInfo(nrbf::kPlaneArrayClass);
    for (const auto& field : SaveSchema::playerFields) primitiveType(field.type());
    classTypeInfo(nrbf::kRedeemCodesClass);
    out_.i32(kLibraryId);
    // Null and empty stay distinct: null writes ObjectNull and no array record, while an empty
    // vector writes a reference to an array of length 0.
    if (planes) {
      reference(arrayId);
    } else {
      record(NrbfRecordType::ObjectNull);
    }
    primitives(save, SaveSchema::playerFields);
    reference(codesId);

    if (planes) {
      record(NrbfRecordType::BinaryArray);
      out_.i32(arrayId);
      out_.u8(0);   // single-dimensional
      out_.i32(1);  // rank
      out_.i32(static_cast<std::int32_t>(planeCount));
      binaryType(NrbfBinaryType::Class);
      classTypeInfo(nrbf::kPlaneSaveDataClass);
      for (std::size_t i = 0; i < planeCount; ++i) reference(firstPlaneId + static_cast<std::int32_t>(i));
    }
    const std::int32_t listId = next;
    redeemCodes(codesId, listId);
    // The first plane must be written first, because the later ones take their member list from
    // its id.
    for (std::size_t i = 0; i < planeCount; ++i)
      plane((*planes)[i], firstPlaneId + static_cast<std::int32_t>(i), firstPlaneId);
    list(listId, save.codes, layout);
  }

  void codesRoot(const RedeemCodes& codes, const CodeListLayout& layout) {
    const std::int32_t listId = kLibraryId + 1;
    redeemCodes(kRootId, listId);
    list(listId, codes, layout);
  }

  // MessageEnd closes the stream, so nothing may be written after this call.
  std::vector<std::uint8_t> finish() {
    record(NrbfRecordType::MessageEnd);
    return out_.take();
  }

 private:
  void record(NrbfRecordType type) { out_.u8(static_cast<std::uint8_t>(type)); }

  void reference(std::int32_t id) {
    record(NrbfRecordType::MemberReference);
    out_.i32(id);
  }

  void binaryType(NrbfBinaryType type) { out_.u8(static_cast<std::uint8_t>(type)); }
  void primitiveType(NrbfPrimitiveType type) { out_.u8(static_cast<std::uint8_t>(type)); }

  // Writes values only, with no names or types, so the table order must be the one already
  // declared for the class. A bool takes one byte; a float goes out as its bit pattern, so 1.0 is
  // written as 0x3F800000.
  template <class Record, std::size_t N>
  void primitives(const Record& value, const std::array<PrimitiveField<Record>, N>& fields) {
    for (const auto& field : fields) {
      std::visit(
          [&](auto member) {
            const auto& v = value.*member;
            using T = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
              out_.u8(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, float>) {
              out_.u32(std::bit_cast<std::uint32_t>(v));
            } else {
              out_.i32(v);
            }
          },
          field.member);
    }
  }

  // The detail that follows a Class type byte is a name and a library id. A SystemClass type byte
  // is followed by a name alone.
  void classTypeInfo(std::string_view className) {
    out_.string(className);
    out_.i32(kLibraryId);
  }

  void redeemCodes(std::int32_t id, std::int32_t listId) {
    record(NrbfRecordType::ClassWithMembersAndTypes);
    out_.i32(id);
    out_.string(nrbf::kRedeemCodesClass);
    out_.i32(1);
    out_.string(SaveSchema::redeemCodeMember);
    binaryType(NrbfBinaryType::SystemClass);
    out_.string(nrbf::kStringListClass);
    // This is the library of the RedeemCodes class itself and closes its class record; it does not
    // belong to the list type named just before.
    out_.i32(kLibraryId);
    reference(listId);
  }

  // The first plane carries the member list; the others point back at it.
  void plane(const PlayerSaveData::PlaneSaveData& plane, std::int32_t id, std::int32_t metadataId) {
    if (id == metadataId) {
      record(NrbfRecordType::ClassWithMembersAndTypes);
      out_.i32(id);
      out_.string(nrbf::kPlaneSaveDataClass);
      out_.i32(static_cast<std::int32_t>(SaveSchema::planeFields.size()));
      for (const auto& field : SaveSchema::planeFields) out_.string(field.name);
      for (std::size_t i = 0; i < SaveSchema::planeFields.size(); ++i) binaryType(NrbfBinaryType::Primitive);
      for (const auto& field : SaveSchema::planeFields) primitiveType(field.type());
      out_.i32(kLibraryId);
    } else {
      record(NrbfRecordType::ClassWithId);
      out_.i32(id);
      out_.i32(metadataId);
    }
    primitives(plane, SaveSchema::planeFields);
  }

  // The list object, then its storage array with the strings inline and nulls run together.
  void list(std::int32_t id, const RedeemCodes& codes, const CodeListLayout& layout) {
    const auto& items = codes.redeemCode;
    const std::int32_t storageId = id + 1;
    // A system class record carries no library id, so the member values follow directly after the
    // type details.
    record(NrbfRecordType::SystemClassWithMembersAndTypes);
    out_.i32(id);
    out_.string(nrbf::kStringListClass);
    out_.i32(3);
    out_.string(SaveSchema::listItemsMember);
    out_.string(SaveSchema::listSizeMember);
    out_.string(SaveSchema::listVersionMember);
    binaryType(NrbfBinaryType::StringArray);
    binaryType(NrbfBinaryType::Primitive);
    binaryType(NrbfBinaryType::Primitive);
    // Only two details for three members: StringArray needs none, so these belong to _size and
    // _version.
    primitiveType(NrbfPrimitiveType::Int32);
    primitiveType(NrbfPrimitiveType::Int32);
    reference(storageId);
    out_.i32(static_cast<std::int32_t>(items.size()));
    out_.i32(layout.version);

    record(NrbfRecordType::ArraySingleString);
    out_.i32(storageId);
    out_.i32(layout.capacity);
    // For a repeated entry this holds the index of the entry whose string it shares; items.size()
    // means no repeat. An alias must point to an earlier, non-null entry that is not itself a
    // repeat, as only such an entry has an id in stringIds when it is needed.
    std::vector<std::size_t> repeatOf(items.size(), items.size());
    for (const auto& alias : layout.aliases) repeatOf[alias.repeat] = alias.first;
    std::vector<std::int32_t> stringIds(items.size(), 0);
    std::int32_t next = storageId + 1;
    std::int64_t nulls = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) {
        ++nulls;
        continue;
      }
      // Pending nulls must go out before the string to keep the slots in order. A count of zero
      // writes nothing, so no test is needed here.
      nullRun(nulls);
      nulls = 0;
      if (repeatOf[i] < items.size()) {
        reference(stringIds[repeatOf[i]]);
      } else {
        stringIds[i] = next++;
        record(NrbfRecordType::BinaryObjectString);
        out_.i32(stringIds[i]);
        out_.string(*items[i]);
      }
    }
    // Trailing nulls and unused capacity are merged into one run. For one string and one null with
    // capacity 4, that is 1 + 4 - 2 = 3 nulls, which fills the array exactly.
    nullRun(nulls + layout.capacity - static_cast<std::int64_t>(items.size()));
  }

  // Picks the shortest record for the run: one byte for a single null, two for 2 to 255, whose
  // count fits a byte, and five from 256 up.
  void nullRun(std::int64_t count) {
    if (count == 1) {
      record(NrbfRecordType::ObjectNull);
    } else if (count >= 2 && count <= 255) {
      record(NrbfRecordType::ObjectNullMultiple256);
      out_.u8(static_cast<std::uint8_t>(count));
    } else if (count >= 256) {
      record(NrbfRecordType::ObjectNullMultiple);
      out_.i32(static_cast<std::int32_t>(count));
    }
  }

  ByteWriter out_;
};

// An estimate used only to reserve the buffer. Two planes and one code of 8 characters give 1024 +
// 128 + 18 = 1170.
std::size_t sizeHint(const RedeemCodes& codes, std::size_t planeCount) {
  std::size_t size = 1024 + planeCount * 64;
  for (const auto& code : codes.redeemCode) size += 10 + (code ? code->size() : 0);
  return size;
}

}  // namespace

std::vector<std::uint8_t> SaveEncoder::encode(const PlayerSaveData& record) {
  return encode(SaveContents{record, CodeListLayout::defaultFor(record.codes)});
}

std::vector<std::uint8_t> SaveEncoder::encode(const RedeemCodes& record) {
  return encode(SaveContents{record, CodeListLayout::defaultFor(record)});
}

std::vector<std::uint8_t> SaveEncoder::encode(const SaveContents& contents) {
  // Checked before anything is written, because list() uses the alias positions as indexes without
  // testing them itself.
  if (const auto problem = contents.layout.problemWith(contents.codes())) {
    throw std::invalid_argument(fmt::format("code list {}: {}", problem->field, problem->message));
  }
  if (const auto* record = std::get_if<PlayerSaveData>(&contents.root)) {
    const std::size_t planeCount = record->planeSaveData ? record->planeSaveData->size() : 0;
    StreamWriter writer(sizeHint(record->codes, planeCount));
    writer.player(*record, contents.layout);
    return writer.finish();
  }
  // Anything but a player must be a RedeemCodes here; std::get throws if the variant holds
  // something else.
  const auto& codes = std::get<RedeemCodes>(contents.root);
  StreamWriter writer(sizeHint(codes, 0));
  writer.codesRoot(codes, contents.layout);
  return writer.finish();
}
