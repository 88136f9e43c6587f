/*
 * Turns a parsed NRBF object graph into save records and throws at the first thing that does not
 * fit. The entry points move the graph from NrbfParser into a GraphReader, check the root's class,
 * then descend from the player to its planes and codes, down to the string list and its storage
 * array. Members are looked up by name and checked for type before their raw bits are used.
 * Reading the list also fills a CodeListLayout with what the record cannot hold: storage length,
 * version and which entries share a string object. decode returns that layout, while decodeAs
 * drops it.
 */
#include "save/SaveDecoder.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "save/InvalidCastError.h"
#include "save/NrbfParser.h"
#include "save/SaveFormatError.h"
#include "save/SaveSchema.h"

namespace {

// Serves error messages only, so a type outside these three yields "?" and the original failure
// still gets reported.
const char* primitiveName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Single: return "Single";
  }
  return "?";
}

// What a reference was met as ("codes", "planeSaveData[2]"); put into words only on failure.
struct Where {
  // Not explicit, so that a literal such as "codes" can be passed where a Where is expected. The
  // name is only a view and must outlive this object; npos means the reference is not an array
  // element.
  Where(const char* what, std::size_t at = std::string_view::npos) : name(what), index(at) {}
  std::string str() const {
    return index == std::string_view::npos ? std::string(name) : fmt::format("{}[{}]", name, index);
  }

  std::string_view name;
  std::size_t index;
};

// Builds records from the parsed objects, following references from the root down the
// save graph's fixed shape, so depth is bounded by that shape. The objects being built are
// kept on a path, which turns a reference back into one of them into a clear error.
class GraphReader {
 public:
  explicit GraphReader(NrbfGraph graph) : graph_(std::move(graph)) {}

  // The result points into graph_, so it is valid only while the reader lives. A missing root is
  // reported at the header's offset, as there is no object to point at.
  const NrbfObject& root() {
    const NrbfObject* root = graph_.find(graph_.rootId);
    if (root == nullptr) {
      fail(fmt::format("the header names root object {}, which the stream never defines", graph_.rootId),
           graph_.headerOffset);
    }
    return *root;
  }

  // The kind is tested first, so classOf is asked only about class objects; an array or a string
  // simply gives false.
  bool isClass(const NrbfObject& object, std::string_view name) const {
    return object.kind == NrbfObject::Kind::Class && graph_.classOf(object).name == name;
  }

  std::string describe(const NrbfObject& object) const {
    switch (object.kind) {
      case NrbfObject::Kind::Class: return fmt::format("a {}", graph_.classOf(object).name);
      case NrbfObject::Kind::Array: return "an array";
      case NrbfObject::Kind::String: return "a string";
    }
    return {};
  }

  // The object must already be known to be a class, because member() calls classOf without looking
  // at the kind. Its id stays on the path until the record is complete, so anything below that
  // refers back to the player is caught.
  PlayerSaveData player(const NrbfObject& object, CodeListLayout& layout) {
    const Visit visit(*this, object);
    PlayerSaveData record;
    primitives(object, record, SaveSchema::playerFields);
    const NrbfValue& planes = objectMember(object, SaveSchema::planeArrayMember);
    // A null plane array is legal and leaves planeSaveData as constructed, while an array of
    // length 0 gives an empty vector. A null codes member is an error, raised by follow.
    if (planes.kind == NrbfValue::Kind::Reference) {
      record.planeSaveData = planeArray(follow(planes, "planeSaveData"));
    }
    const NrbfObject& codes =
        expectClass(follow(objectMember(object, SaveSchema::codesMember), "codes"), nrbf::kRedeemCodesClass, "codes");
    record.codes = redeemCodes(codes, layout);
    return record;
  }

  RedeemCodes redeemCodes(const NrbfObject& object, CodeListLayout& layout) {
    const Visit visit(*this, object);
    const NrbfObject& list = follow(objectMember(object, SaveSchema::redeemCodeMember), "redeemCode");
    // Only the start of the class name is compared, so lists whose names differ after the prefix
    // are accepted too.
    if (list.kind != NrbfObject::Kind::Class || !graph_.classOf(list).name.starts_with(nrbf::kStringListClassPrefix)) {
      fail(fmt::format("redeemCode refers to object {}, {}, not a list of strings", list.id, describe(list)),
           list.offset);
    }
    return stringList(list, layout);
  }

 private:
  // Keeps an object's id on the path for the length of a scope, also when an exception leaves it.
  // Scopes nest, so pop_back removes the id this Visit pushed; a copy would pop an enclosing
  // object's id as well.
  class Visit {
   public:
    Visit(GraphReader& reader, const NrbfObject& object) : reader_(reader) { reader_.path_.push_back(object.id); }
    ~Visit() { reader_.path_.pop_back(); }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

   private:
    GraphReader& reader_;
  };

  [[noreturn]] static void fail(const std::string& reason, std::size_t offset) {
    throw SaveFormatError(reason, offset);
  }

  // The graph is complete by now, so a reference may point to an object defined later in the
  // stream. Only ids on the current path make a cycle: two array elements may refer to the same
  // plane, which gives two equal copies.
  const NrbfObject& follow(const NrbfValue& value, const Where& where) {
    if (value.kind != NrbfValue::Kind::Reference) fail(fmt::format("{} is null", where.str()), value.offset);
    // For a Reference the bits are an object id, but for a Null they are a run length, so the kind
    // has to be checked before this.
    const auto id = static_cast<std::int32_t>(value.bits);
    const NrbfObject* object = graph_.find(id);
    if (object == nullptr) {
      fail(fmt::format("{} refers to object {}, which the stream never defines", where.str(), id), value.offset);
    }
    if (std::find(path_.begin(), path_.end(), id) != path_.end()) {
      fail(fmt::format("reference cycle: {} refers back to object {}, which contains it", where.str(), id),
           value.offset);
    }
    return *object;
  }

  const NrbfObject& expectClass(const NrbfObject& object, std::string_view name, const Where& where) {
    if (!isClass(object, name)) {
      fail(fmt::format("{} refers to object {}, {}, not a {}", where.str(), object.id, describe(object), name),
           object.offset);
    }
    return object;
  }

  // values[i] belongs to members[i], so the position of the name picks the value and the order of
  // members in the stream does not matter. If a name occurs twice, the first one wins. Both halves
  // of the pair refer into graph_.
  std::pair<const NrbfMember&, const NrbfValue&> member(const NrbfObject& object, std::string_view name) {
    const auto& members = graph_.classOf(object).members;
    const auto it = std::find_if(members.begin(), members.end(), [&](const NrbfMember& m) { return m.name == name; });
    if (it == members.end()) {
      fail(fmt::format("object {} ({}) has no member '{}'", object.id, graph_.classOf(object).name, name),
           object.offset);
    }
    return {*it, object.values[static_cast<std::size_t>(it - members.begin())]};
  }

  // A primitive's bits are data, not an id, so such a member is refused here. The value may still
  // be null; whether that is allowed is up to the caller.
  const NrbfValue& objectMember(const NrbfObject& object, std::string_view name) {
    const auto [info, value] = member(object, name);
    if (info.type == NrbfBinaryType::Primitive) {
      fail(fmt::format("member '{}' of {} is a primitive {}, not an object", name, graph_.classOf(object).name,
                       primitiveName(info.primitive)),
           value.offset);
    }
    return value;
  }

  // The declared type must match exactly, with no conversion between types, because the caller
  // reinterprets the returned bits according to it.
  std::uint32_t primitiveMember(const NrbfObject& object, std::string_view name, NrbfPrimitiveType type) {
    const auto [info, value] = member(object, name);
    if (info.type != NrbfBinaryType::Primitive || info.primitive != type) {
      fail(fmt::format("member '{}' of {} is {}, expected {}", name, graph_.classOf(object).name,
                       info.type == NrbfBinaryType::Primitive ? primitiveName(info.primitive) : "an object",
                       primitiveName(type)),
           value.offset);
    }
    return value.bits;
  }

  // The schema table drives the loop: an entry gives the member's name, its expected type and the
  // record field to fill. A name the object lacks is an error; members that the table does not
  // list are ignored.
  template <class Record, std::size_t N>
  void primitives(const NrbfObject& object, Record& record, const std::array<PrimitiveField<Record>, N>& fields) {
    for (const auto& field : fields) {
      const std::uint32_t bits = primitiveMember(object, field.name, field.type());
      // The type of the record field picks the conversion at compile time. The bits 0x3F800000
      // would become 1.0 in a float, 1065353216 in an int32 and true in a bool.
      std::visit(
          [&](auto member) {
            auto& target = record.*member;
            using T = std::remove_cvref_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>) {
              target = bits != 0;
            } else if constexpr (std::is_same_v<T, float>) {
              target = std::bit_cast<float>(bits);
            } else {
              target = static_cast<std::int32_t>(bits);
            }
          },
          field.member);
    }
  }

  // A null element is an error rather than a skipped plane, so planes.size() is the index of the
  // element being read. Planes need no Visit of their own, as no reference is followed out of
  // them.
  std::vector<PlayerSaveData::PlaneSaveData> planeArray(const NrbfObject& array) {
    if (array.kind != NrbfObject::Kind::Array) {
      fail(fmt::format("planeSaveData refers to object {}, {}, not an array", array.id, describe(array)), array.offset);
    }
    const Visit visit(*this, array);
    std::vector<PlayerSaveData::PlaneSaveData> planes;
    planes.reserve(array.values.size());
    for (const auto& element : array.values) {
      const Where where("planeSaveData", planes.size());
      const NrbfObject& plane = expectClass(follow(element, where), nrbf::kPlaneSaveDataClass, where);
      primitives(plane, planes.emplace_back(), SaveSchema::planeFields);
    }
    return planes;
  }

  // The storage array may be longer than the list: with _size 2 and four slots, only the first two
  // are entries. Aliases are appended to the layout, so it must come in without any.
  RedeemCodes stringList(const NrbfObject& list, CodeListLayout& layout) {
    const Visit visit(*this, list);
    const NrbfObject& items = follow(objectMember(list, SaveSchema::listItemsMember), "the list's _items");
    if (items.kind != NrbfObject::Kind::Array || items.elementType != NrbfBinaryType::String) {
      fail(fmt::format("the list's _items refers to object {}, {}, not a string array", items.id, describe(items)),
           items.offset);
    }
    const auto size =
        static_cast<std::int32_t>(primitiveMember(list, SaveSchema::listSizeMember, NrbfPrimitiveType::Int32));
    // Ruling out negative sizes here also keeps the casts to std::size_t below from turning one
    // into a huge count.
    if (size < 0 || size > items.length) {
      fail(fmt::format("the list's _size {} is outside 0 to its storage Length {}", size, items.length), list.offset);
    }
    // A null run makes many entries out of few bytes; no list may outgrow its stream.
    if (static_cast<std::size_t>(size) > graph_.streamSize) {
      fail(fmt::format("the list's _size {} is more entries than a {}-byte stream can hold", size, graph_.streamSize),
           list.offset);
    }
    layout.capacity = items.length;
    layout.version =
        static_cast<std::int32_t>(primitiveMember(list, SaveSchema::listVersionMember, NrbfPrimitiveType::Int32));

    const Visit visitItems(*this, items);
    RedeemCodes codes;
    // Drops whatever a newly constructed RedeemCodes may hold, so that the entries come from the
    // stream alone.
    codes.redeemCode.clear();
    codes.redeemCode.reserve(static_cast<std::size_t>(size));
    // Maps a string object's id to the index of the entry that first used it.
    std::unordered_map<std::int32_t, std::size_t> firstIndexOf;
    const auto wanted = static_cast<std::size_t>(size);
    for (const auto& element : items.values) {
      auto& entries = codes.redeemCode;
      if (entries.size() == wanted) break;
      // One null value stands for a run of empty entries, and the run may reach into the spare
      // slots. With _size 3, one string read and a run of 7, only min(7, 2) = 2 entries are added.
      if (element.kind == NrbfValue::Kind::Null) {
        entries.resize(entries.size() + std::min<std::size_t>(element.bits, wanted - entries.size()));
        continue;
      }
      const Where where("redeemCode", entries.size());
      const NrbfObject& text = follow(element, where);
      if (text.kind != NrbfObject::Kind::String) {
        fail(fmt::format("{} refers to object {}, {}, not a string", where.str(), text.id, describe(text)),
             element.offset);
      }
      // Sharing is judged by object id, not by text. If entries 0 and 2 refer to one string
      // object, the alias {0, 2} is recorded; two objects with equal text give none.
      const auto [first, fresh] = firstIndexOf.try_emplace(text.id, entries.size());
      if (!fresh) layout.aliases.push_back({first->second, entries.size()});
      entries.emplace_back(text.text);
    }
    return codes;
  }

  NrbfGraph graph_;
  // Ids of the objects being built, outermost first. It holds at most four (player, codes, list,
  // storage array), so a linear search is enough.
  std::vector<std::int32_t> path_;
};

[[noreturn]] void wrongRoot(const GraphReader& reader, const NrbfObject& root, std::string_view expected) {
  throw InvalidCastError(fmt::format("the root object {} is {}, not a {}", root.id, reader.describe(root), expected),
                         root.offset);
}

}  // namespace

SaveContents SaveDecoder::decode(std::span<const std::uint8_t> bytes) {
  // The reader owns the graph and root points into it, so the reader has to stay in scope until
  // the record is built.
  GraphReader reader(NrbfParser::parse(bytes));
  const NrbfObject& root = reader.root();
  SaveContents contents;
  if (reader.isClass(root, nrbf::kPlayerSaveDataClass)) {
    contents.root = reader.player(root, contents.layout);
  } else if (reader.isClass(root, nrbf::kRedeemCodesClass)) {
    contents.root = reader.redeemCodes(root, contents.layout);
  } else {
    wrongRoot(reader, root, "PlayerSaveData or RedeemCodes");
  }
  return contents;
}

template <>
PlayerSaveData SaveDecoder::decodeAs<PlayerSaveData>(std::span<const std::uint8_t> bytes) {
  GraphReader reader(NrbfParser::parse(bytes));
  const NrbfObject& root = reader.root();
  if (!reader.isClass(root, nrbf::kPlayerSaveDataClass)) wrongRoot(reader, root, nrbf::kPlayerSaveDataClass);
  // Filled as usual, then dropped: spare capacity, version and shared strings do not survive in
  // the returned record.
  CodeListLayout layout;
  return reader.player(root, layout);
}

template <>
RedeemCodes SaveDecoder::decodeAs<RedeemCodes>(std::span<const std::uint8_t> bytes) {
  GraphReader reader(NrbfParser::parse(bytes));
  const NrbfObject& root = reader.root();
  if (!reader.isClass(root, nrbf::kRedeemCodesClass)) wrongRoot(reader, root, nrbf::kRedeemCodesClass);
  CodeListLayout layout;
  return reader.redeemCodes(root, layout);
}
