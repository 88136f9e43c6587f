/*
 * Converts SaveContents to ordered JSON and back, driven by the member tables in SaveSchema, so
 * both directions use the same names. Writing keeps insertion order, so keys come out in table
 * order. Reading wraps each value in a Node that carries its JSON path, makes sure a key is
 * present before fetching it, and throws SaveJsonError at the first fault. A code list travels in
 * two parts, the codes in the record and the capacity, version and aliases in the layout, which
 * are checked against each other once both are filled.
 */
#include "save/SaveJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "save/NrbfFormat.h"
#include "save/SaveJsonError.h"
#include "save/SaveSchema.h"

using Json = nlohmann::ordered_json;

namespace {

// ---- to JSON

Json floatJson(float value) {
  Json number;
  // JSON has no number for NaN or infinity, so these become text; only the bits tell one NaN from
  // another.
  if (std::isnan(value)) {
    number = "NaN";
  } else if (std::isinf(value)) {
    number = value > 0 ? "Infinity" : "-Infinity";
  } else {
    // The shortest text that reads back as this float, kept as that decimal.
    number = std::strtod(fmt::format("{}", value).c_str(), nullptr);
  }
  // For 0.1f this gives the value 0.1 and the bits "0x3DCCCCCD"; the bits carry the exact float,
  // including the sign of a zero.
  return Json{{"value", number}, {"bits", fmt::format("0x{:08X}", std::bit_cast<std::uint32_t>(value))}};
}

// Each table row holds a member pointer of one of three types. The visit picks the matching one: a
// float gets the value and bits form, while integers and booleans are stored as they are.
template <class Record, std::size_t N>
void primitivesToJson(const Record& record, const std::array<PrimitiveField<Record>, N>& fields, Json& out) {
  for (const auto& field : fields) {
    std::visit(
        [&](auto member) {
          const auto& value = record.*member;
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>) {
            out[std::string(field.name)] = floatJson(value);
          } else {
            out[std::string(field.name)] = value;
          }
        },
        field.member);
  }
}

Json listJson(const RedeemCodes& codes, const CodeListLayout& layout) {
  Json items = Json::array();
  // An absent code is written as null rather than skipped, so the list keeps its length and each
  // item its index.
  for (const auto& code : codes.redeemCode) items.push_back(code ? Json(*code) : Json(nullptr));
  Json aliases = Json::array();
  for (const auto& alias : layout.aliases) aliases.push_back(Json::array({alias.first, alias.repeat}));
  return Json{{"capacity", layout.capacity}, {"version", layout.version}, {"items", items}, {"aliases", aliases}};
}

// ---- from JSON

class Node {
 public:
  // The value is held by reference, so the JSON document must outlive each Node made from it; the
  // path is the Node's own.
  Node(const Json& value, std::string path) : value_(value), path_(std::move(path)) {}

  [[noreturn]] void fail(const std::string& message) const { throw SaveJsonError(path_, message); }

  const Json& value() const { return value_; }
  const std::string& path() const { return path_; }
  bool isNull() const { return value_.is_null(); }

  // An object holding these keys, and no others but the optional ones.
  void expectObject(const std::vector<std::string_view>& required,
                    const std::vector<std::string_view>& optional = {}) const {
    if (!value_.is_object()) fail(fmt::format("expected an object, got {}", value_.type_name()));
    const auto listed = [](const std::vector<std::string_view>& keys, std::string_view key) {
      return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // Unknown keys are looked for before missing ones, so a misspelt key is reported under its own
    // path, not as a missing field.
    for (const auto& [key, value] : value_.items()) {
      if (!listed(required, key) && !listed(optional, key)) Node(value, path_ + "." + key).fail("unknown field");
    }
    for (const auto key : required) {
      if (!value_.contains(key)) fail(fmt::format("missing field \"{}\"", key));
    }
  }

  // A missing key makes at() throw the library's own exception, which names no path, so check the
  // key with expectObject or contains first.
  Node field(std::string_view key) const { return Node(value_.at(key), fmt::format("{}.{}", path_, key)); }
  std::optional<Node> optionalField(std::string_view key) const {
    if (!value_.contains(key)) return std::nullopt;
    return field(key);
  }

  std::vector<Node> elements() const {
    if (!value_.is_array()) fail(fmt::format("expected an array, got {}", value_.type_name()));
    std::vector<Node> nodes;
    nodes.reserve(value_.size());
    for (std::size_t i = 0; i < value_.size(); ++i) nodes.emplace_back(value_[i], fmt::format("{}[{}]", path_, i));
    return nodes;
  }

  std::int64_t integer(std::int64_t min, std::int64_t max) const {
    if (!value_.is_number_integer()) fail(fmt::format("expected an integer, got {}", value_.type_name()));
    // A value stored as unsigned is compared as unsigned: 18446744073709551615 read as int64 would
    // be -1 and pass as an int32. That branch tests only the upper limit, which is enough while
    // min is not above 0, as with both callers.
    if (value_.is_number_unsigned() ? value_.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                                    : value_.get<std::int64_t>() < min || value_.get<std::int64_t>() > max) {
      fail(fmt::format("{} is outside {} to {}", value_.dump(), min, max));
    }
    return value_.get<std::int64_t>();
  }

  std::int32_t int32() const {
    return static_cast<std::int32_t>(
        integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  }

  bool boolean() const {
    if (!value_.is_boolean()) fail(fmt::format("expected true or false, got {}", value_.type_name()));
    return value_.get<bool>();
  }

  std::string string() const {
    if (!value_.is_string()) fail(fmt::format("expected a string, got {}", value_.type_name()));
    return value_.get<std::string>();
  }

  float single() const {
    if (value_.is_number()) {
      // Beyond this a number does not round to a finite float.
      constexpr double kFloatLimit = 0x1.ffffffp127;
      const double number = value_.get<double>();
      // The limit is the midpoint between the largest float and 2^128. A tie there rounds to
      // infinity, so the limit itself is refused too.
      if (std::fabs(number) >= kFloatLimit) fail(fmt::format("{} is outside the float range", value_.dump()));
      return static_cast<float>(number);
    }
    if (!value_.is_object()) fail("expected a float: {\"value\": V, \"bits\": \"0xXXXXXXXX\"}");
    // The value may be left out and is not read, so editing it without the bits has no effect.
    expectObject({"bits"}, {"value"});
    const Node bits = field("bits");
    const std::string text = bits.string();
    std::uint32_t pattern = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so it must have reached the
    // end: "0x3F8000G0" stops at the G and is refused, while "0x3F800000" gives 1.0f.
    if (text.size() != 10 || !text.starts_with("0x") || std::from_chars(text.data() + 2, end, pattern, 16).ptr != end) {
      bits.fail("expected \"0x\" followed by 8 hex digits");
    }
    return std::bit_cast<float>(pattern);
  }

 private:
  const Json& value_;
  std::string path_;
};

// The caller must first check node against the keys of the same table, since the fields are
// fetched here without a test. The C++ type of the member selects the Node reader, and so which
// JSON types are accepted.
template <class Record, std::size_t N>
void primitivesFromJson(const Node& node, const std::array<PrimitiveField<Record>, N>& fields, Record& record) {
  for (const auto& field : fields) {
    const Node value = node.field(field.name);
    std::visit(
        [&](auto member) {
          auto& target = record.*member;
          using T = std::remove_cvref_t<decltype(target)>;
          if constexpr (std::is_same_v<T, bool>) {
            target = value.boolean();
          } else if constexpr (std::is_same_v<T, float>) {
            target = value.single();
          } else {
            target = value.int32();
          }
        },
        field.member);
  }
}

template <class Record, std::size_t N>
std::vector<std::string_view> keysOf(const std::array<PrimitiveField<Record>, N>& fields) {
  std::vector<std::string_view> keys;
  for (const auto& field : fields) keys.push_back(field.name);
  return keys;
}

RedeemCodes listFromJson(const Node& node, CodeListLayout& layout) {
  node.expectObject({"items"}, {"capacity", "version", "aliases"});
  RedeemCodes codes;
  codes.redeemCode.clear();
  for (const Node& item : node.field("items").elements()) {
    codes.redeemCode.push_back(item.isNull() ? RedeemCodes::Code() : RedeemCodes::Code(item.string()));
  }
  // The default layout is computed from the codes, so this must come after the items are read; the
  // optional fields then override it one by one.
  layout = CodeListLayout::defaultFor(codes);
  if (const auto capacity = node.optionalField("capacity")) layout.capacity = capacity->int32();
  if (const auto version = node.optionalField("version")) layout.version = version->int32();
  if (const auto aliases = node.optionalField("aliases")) {
    // A given list replaces the default aliases entirely, so an empty array means no aliases.
    layout.aliases.clear();
    for (const Node& pair : aliases->elements()) {
      const auto ends = pair.elements();
      if (ends.size() != 2) pair.fail("expected a pair [first, repeat]");
      const auto index = [](const Node& n) {
        return static_cast<std::size_t>(n.integer(0, std::numeric_limits<std::int32_t>::max()));
      };
      layout.aliases.push_back({index(ends[0]), index(ends[1])});
    }
  }
  // The layout is checked against the codes only now, when the overrides are in place. The error
  // path is the list's path plus the name of the field at fault.
  if (const auto problem = layout.problemWith(codes)) {
    throw SaveJsonError(fmt::format("{}.{}", node.path(), problem->field), problem->message);
  }
  return codes;
}

PlayerSaveData playerFromJson(const Node& node, CodeListLayout& layout) {
  std::vector<std::string_view> keys{"root", SaveSchema::planeArrayMember};
  for (const auto key : keysOf(SaveSchema::playerFields)) keys.push_back(key);
  keys.push_back(SaveSchema::codesMember);
  node.expectObject(keys);

  PlayerSaveData record;
  const Node planes = node.field(SaveSchema::planeArrayMember);
  // A null leaves planeSaveData as the record was constructed, while an empty array makes it an
  // empty list; toJson likewise writes null for no list and [] for an empty one.
  if (!planes.isNull()) {
    const auto planeKeys = keysOf(SaveSchema::planeFields);
    auto& list = record.planeSaveData.emplace();
    for (const Node& plane : planes.elements()) {
      plane.expectObject(planeKeys);
      primitivesFromJson(plane, SaveSchema::planeFields, list.emplace_back());
    }
  }
  primitivesFromJson(node, SaveSchema::playerFields, record);
  const Node codes = node.field(SaveSchema::codesMember);
  codes.expectObject({SaveSchema::redeemCodeMember});
  record.codes = listFromJson(codes.field(SaveSchema::redeemCodeMember), layout);
  return record;
}

}  // namespace

Json SaveJson::toJson(const SaveContents& contents) {
  Json out;
  if (const auto* record = std::get_if<PlayerSaveData>(&contents.root)) {
    out["root"] = nrbf::kPlayerSaveDataClass;
    // Creating the key now fixes its place right after root, and it stays null when there is no
    // plane list. The reference must not be used once another key is added to out, which can move
    // the stored values.
    Json& planes = out[std::string(SaveSchema::planeArrayMember)];
    if (record->planeSaveData) {
      planes = Json::array();
      for (const auto& plane : *record->planeSaveData) {
        Json planeJson = Json::object();
        primitivesToJson(plane, SaveSchema::planeFields, planeJson);
        planes.push_back(std::move(planeJson));
      }
    }
    primitivesToJson(*record, SaveSchema::playerFields, out);
    out[std::string(SaveSchema::codesMember)] =
        Json{{SaveSchema::redeemCodeMember, listJson(record->codes, contents.layout)}};
  } else {
    out["root"] = nrbf::kRedeemCodesClass;
    out[std::string(SaveSchema::redeemCodeMember)] = listJson(std::get<RedeemCodes>(contents.root), contents.layout);
  }
  return out;
}

SaveContents SaveJson::fromJson(const Json& json) {
  const Node node(json, "$");
  // Only root is checked here, because the set of keys allowed beside it depends on its value.
  if (!json.is_object()) node.fail(fmt::format("expected an object, got {}", json.type_name()));
  if (!json.contains("root")) node.fail("missing field \"root\"");
  const Node root = node.field("root");
  const std::string name = root.string();
  SaveContents contents;
  if (name == nrbf::kPlayerSaveDataClass) {
    contents.root = playerFromJson(node, contents.layout);
  } else if (name == nrbf::kRedeemCodesClass) {
    node.expectObject({"root", SaveSchema::redeemCodeMember});
    contents.root = listFromJson(node.field(SaveSchema::redeemCodeMember), contents.layout);
  } else {
    root.fail(fmt::format("expected \"PlayerSaveData\" or \"RedeemCodes\", got \"{}\"", name));
  }
  return contents;
}

SaveContents SaveJson::fromJsonText(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& error) {
    // A syntax error, or a number too large for any type (out_of_range). Drop the library's
    // "[json.exception.parse_error.N] " tag; keep the position or the number it names.
    std::string message = error.what();
    if (const auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    throw SaveJsonError("$", message);
  }
  return fromJson(json);
}
