/*
 * Turns the TOML text of a stage into a Stage, or throws a StageError that lists what is wrong
 * with it. parse() scans the raw bytes, lets toml++ build the tables, then has StageReader walk
 * them; the first two steps stop at their first problem, while the walk collects problems in one
 * shared Problems and goes on. Tables are read through Fields objects, which check types, ranges
 * and names and, when they go out of scope, report the keys that were not read. Values filled in
 * for bad input never leave parse(), which refuses the file once a problem is recorded.
 */
#include "content/stage/StageFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "content/sound/SoundLibrary.h"
#include "content/stage/StageError.h"
#include "content/templates/Bestiary.h"
#include "content/templates/Landscape.h"

// The campaign's stage files, turned into strings by the build.
extern const std::vector<std::pair<std::string_view, std::string_view>> kBuiltInStageTexts;

namespace {
// A portrait phone sees this far either side of the flight path at the monsters' level: a
// monster placed further out would fly unseen.
constexpr double kPlayAreaHalfWidth = 4.8;
// The wall wakes what lies about 10 ahead of the plane; nearer than this a monster would already
// be in view when the stage starts.
constexpr double kFirstZ = 20.0;
constexpr double kLongestStage = 100000.0;
constexpr double kFastest = 5000.0;  // speeds and forces per physics step

template <typename Value>
using Names = std::vector<std::pair<std::string, Value>>;

using Direction = MonsterController::MovementDirection;
const Names<Direction> kDirections{{"Straight", Direction::Straight},
                                   {"Back", Direction::Back},
                                   {"Left", Direction::Left},
                                   {"Right", Direction::Right},
                                   {"RotateLeft", Direction::RotateLeft},
                                   {"RotateRight", Direction::RotateRight}};
using Attack = Boss3Controller::AttackPattern;
// The punches are left out: a band that punched would never fire again.
const Names<Attack> kAttacks{{"Missile", Attack::Missile},
                             {"Spray", Attack::Spray},
                             {"Circular", Attack::Circular},
                             {"ShotGun", Attack::ShotGun},
                             {"Spiral", Attack::Spiral}};
// The counts are kept as text because nameIn() turns an integer into its digits before the search,
// so bullets = 3 and bullets = "3" both give Three, and 4 is refused with the list of known
// counts.
const Names<BulletNumber> kBulletCounts{{"1", BulletNumber::One},
                                        {"3", BulletNumber::Three},
                                        {"5", BulletNumber::Five},
                                        {"7", BulletNumber::Seven},
                                        {"9", BulletNumber::Nine}};
const Names<Pattern> kLayouts{{"Forward", Pattern::Forward},
                              {"Spray", Pattern::Spray},
                              {"Spiral", Pattern::Spiral},
                              {"Backward", Pattern::Backward}};
const Names<BulletType> kFlights{{"normal", BulletType::normal},  {"straight", BulletType::straight},
                                 {"left", BulletType::left},      {"right", BulletType::right},
                                 {"sine", BulletType::sine},      {"tracking", BulletType::tracking},
                                 {"missile", BulletType::missile}};
const Names<BulletStyle> kLooks{{"Small", BulletStyle::Small},
                                {"Missile", BulletStyle::Missile},
                                {"Heart", BulletStyle::Heart},
                                {"Nova", BulletStyle::Nova},
                                {"Rocket", BulletStyle::Rocket}};

// Pairs each name with itself, so that vocabularies given as plain strings (monster kinds, ground
// pieces, music) go through the same lookup and the same error message as the enums.
Names<std::string> plainNames(const std::vector<std::string>& names) {
  Names<std::string> named;
  for (const std::string& name : names) named.emplace_back(name, name);
  return named;
}

template <typename Value>
std::string listed(const Names<Value>& names) {
  std::string text;
  for (const auto& [name, value] : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::uint32_t lineOf(const toml::node& node) { return node.source().begin.line; }

// The line of the first character beyond ASCII where TOML allows none: outside strings and
// comments, and in the blank run after a line-ending backslash. toml++ 3.3 asks whether such a
// character is whitespace through a table that reaches __builtin_unreachable for most of them
// (undefined behaviour, where the sanitizer build aborts), so such a file is refused first.
std::optional<std::uint32_t> lineBeyondAscii(std::string_view text) {
  // Basic and Literal are the one-line strings in double and single quotes, the Multi states their
  // triple-quoted forms. Trimming is entered from MultiBasic alone, since literal strings have no
  // escapes.
  enum class In { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral, Trimming };
  In in = In::Plain;
  const auto at = [&](std::size_t i, std::string_view piece) { return text.substr(i, piece.size()) == piece; };
  // Past a closing delimiter and the up to two quotes that may end the string's text.
  const auto close = [&](std::size_t& i, char quote) {
    // Called with i on the first closing quote, it leaves i on the last one taken, and the loop's
    // ++i goes on from there. In """a"""" the fourth closing quote still belongs to the string;
    // left alone it would seem to open a new one and hide what follows from the scan.
    i += 2;
    for (int extra = 0; extra < 2 && i + 1 < text.size() && text[i + 1] == quote; ++extra) ++i;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // char may be signed, which would make bytes from 0x80 up negative, so the byte is compared as
    // unsigned. In UTF-8 each byte of a character beyond ASCII is 0x80 or more, so its first byte
    // is the one found.
    const bool beyond = static_cast<unsigned char>(c) >= 0x80;
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    switch (in) {
      case In::Plain:
        if (beyond) return static_cast<std::uint32_t>(1 + std::count(text.begin(), text.begin() + i, '\n'));
        // Triple quotes are tested before single ones, or """ would be taken for an empty string
        // followed by the start of another.
        if (c == '#') {
          in = In::Comment;
        } else if (at(i, "\"\"\"")) {
          in = In::MultiBasic;
          i += 2;
        } else if (at(i, "'''")) {
          in = In::MultiLiteral;
          i += 2;
        } else if (c == '"') {
          in = In::Basic;
        } else if (c == '\'') {
          in = In::Literal;
        }
        break;
      case In::Comment: in = c == '\n' ? In::Plain : in; break;
      case In::Basic:
        // The character after a backslash is skipped unread, so \" does not close the string. A
        // newline does end it: TOML allows none here, and the scan carries on in Plain while
        // toml++ is left to report the broken string.
        if (c == '\\') {
          ++i;
        } else if (c == '"' || c == '\n') {
          in = In::Plain;
        }
        break;
      case In::Literal: in = c == '\'' || c == '\n' ? In::Plain : in; break;
      case In::MultiBasic:
        if (c == '\\') {
          if (i + 1 < text.size() &&
              (text[i + 1] == ' ' || text[i + 1] == '\t' || text[i + 1] == '\r' || text[i + 1] == '\n')) {
            in = In::Trimming;
          } else {
            ++i;
          }
        } else if (at(i, "\"\"\"")) {
          close(i, '"');
          in = In::Plain;
        }
        break;
      case In::Trimming:
        if (beyond) return static_cast<std::uint32_t>(1 + std::count(text.begin(), text.begin() + i, '\n'));
        if (!blank) {
          in = In::MultiBasic;
          // Steps back so that the loop reads this character again as string text: it may be a
          // backslash or the first quote of the closing delimiter.
          --i;
        }
        break;
      case In::MultiLiteral:
        if (at(i, "'''")) {
          close(i, '\'');
          in = In::Plain;
        }
        break;
    }
  }
  return std::nullopt;
}

// Every problem with its line, reported in line order.
class Problems {
 public:
  explicit Problems(std::string file) : file_(std::move(file)) {}
  void add(std::uint32_t line, std::string what) { found_.emplace_back(line, std::move(what)); }
  bool any() const { return !found_.empty(); }
  // Throws in every case, with an empty list too, so callers test any() first or have just added a
  // problem. The sort is stable: problems on one line keep the order in which they were found,
  // while those found out of file order, such as the boss's before the loners', fall into place.
  [[noreturn]] void refuse() {
    std::stable_sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> lines;
    for (const auto& [line, what] : found_) lines.push_back(fmt::format("{}:{}: {}", file_, line, what));
    throw StageError(std::move(lines));
  }

 private:
  std::string file_;
  std::vector<std::pair<std::uint32_t, std::string>> found_;
};

// One table of the file: typed reads of its keys, each problem named by its key's line, and at
// the end every key that no read asked for, as a problem of its own (a typo reads as one).
class Fields {
 public:
  Fields(Problems& problems, const toml::table& table, std::string where)
      : problems_(problems), table_(table), where_(std::move(where)) {}
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;
  // The check has to wait for the end of the reads, so a Fields must be gone before
  // Problems::any() is asked; in StageReader each one is a local of the method or callback that
  // reads its table.
  ~Fields() {
    for (auto&& [key, node] : table_) {
      if (std::find(asked_.begin(), asked_.end(), key.str()) == asked_.end()) {
        problems_.add(lineOf(node), fmt::format("unknown key \"{}\" in {}", key.str(), where_));
      }
    }
  }

  std::uint32_t line() const { return lineOf(table_); }
  const std::string& where() const { return where_; }

  // The one place where a key is marked as known, whether or not it is there and whatever its
  // type, so a key of the wrong type is not also called unknown. Asking twice does no harm. A
  // missing key has no line of its own, so the table's is reported.
  const toml::node* find(std::string_view key, bool required) {
    asked_.emplace_back(key);
    const toml::node* node = table_.get(key);
    if (!node && required) problems_.add(line(), fmt::format("{} has no {}", where_, key));
    return node;
  }

  // Empty both for a key left out and for a bad value; in the second case, or when the key is
  // required, the problem is already recorded and the caller need not add one.
  std::optional<double> number(std::string_view key, double least, double most, bool required = true) {
    const toml::node* node = find(key, required);
    return node ? numberIn(*node, key, least, most) : std::nullopt;
  }

  std::optional<std::int64_t> whole(std::string_view key, std::int64_t least, std::int64_t most) {
    const toml::node* node = find(key, true);
    if (!node) return std::nullopt;
    // value<std::int64_t>() alone would also convert a float such as 3.0, so the type is checked
    // first.
    const std::optional<std::int64_t> value = node->is_integer() ? node->value<std::int64_t>() : std::nullopt;
    if (!value) {
      problems_.add(lineOf(*node), fmt::format("{} must be a whole number", key));
    } else if (*value < least || *value > most) {
      problems_.add(lineOf(*node), fmt::format("{} = {} is out of range ({} to {})", key, *value, least, most));
      return std::nullopt;
    }
    return value;
  }

  std::optional<std::string> text(std::string_view key) {
    const toml::node* node = find(key, true);
    if (!node) return std::nullopt;
    const std::optional<std::string> value = node->value<std::string>();
    if (!value) problems_.add(lineOf(*node), fmt::format("{} must be a string", key));
    return value;
  }

  bool flag(std::string_view key, bool otherwise) {
    const toml::node* node = find(key, false);
    if (!node) return otherwise;
    const std::optional<bool> value = node->is_boolean() ? node->value<bool>() : std::nullopt;
    if (!value) problems_.add(lineOf(*node), fmt::format("{} must be true or false", key));
    return value.value_or(otherwise);
  }

  template <typename Value>
  std::optional<Value> oneOf(std::string_view key, const Names<Value>& names, std::string_view what) {
    const toml::node* node = find(key, true);
    return node ? nameIn(*node, names, what) : std::nullopt;
  }

  template <typename Value>
  std::optional<Value> nameIn(const toml::node& node, const Names<Value>& names, std::string_view what) {
    std::optional<std::string> name = node.value<std::string>();
    // An integer is looked up by its digits; a float, a boolean or a table leaves the name empty
    // and is reported as an unknown value.
    if (node.is_integer()) name = std::to_string(*node.value<std::int64_t>());  // bullet counts
    if (name) {
      for (const auto& [known, value] : names) {
        if (known == *name) return value;
      }
    }
    problems_.add(lineOf(node), fmt::format("unknown {} {} (known: {})", what,
                                            name ? fmt::format("\"{}\"", *name) : std::string("value"), listed(names)));
    return std::nullopt;
  }

  // Null for a table left out and for a key of another type; where that is a problem it has been
  // reported by then, so callers just skip the part.
  const toml::table* table(std::string_view key, bool required = true) {
    const toml::node* node = find(key, required);
    if (node && !node->is_table()) {
      problems_.add(lineOf(*node), fmt::format("{} must be a table", key));
      return nullptr;
    }
    return node ? node->as_table() : nullptr;
  }

  const toml::array* array(std::string_view key, bool required = true) {
    const toml::node* node = find(key, required);
    if (node && !node->is_array()) {
      problems_.add(lineOf(*node), fmt::format("{} must be a list", key));
      return nullptr;
    }
    return node ? node->as_array() : nullptr;
  }

  // A list of `count` numbers, each within its own bounds.
  std::optional<std::vector<double>> numbers(std::string_view key, const std::vector<std::pair<double, double>>& bounds,
                                             bool required = true) {
    const toml::array* list = array(key, required);
    if (!list) return std::nullopt;
    if (list->size() != bounds.size()) {
      problems_.add(lineOf(*list), fmt::format("{} must list {} numbers", key, bounds.size()));
      return std::nullopt;
    }
    std::vector<double> values;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
      const std::optional<double> value = numberIn((*list)[i], key, bounds[i].first, bounds[i].second);
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  }

  // Names from `names`; at least one unless `mayBeEmpty`.
  std::vector<std::string> names(std::string_view key, const std::vector<std::string>& known, std::string_view what,
                                 bool mayBeEmpty) {
    std::vector<std::string> chosen;
    const toml::array* list = array(key);
    if (!list) return chosen;
    if (list->empty() && !mayBeEmpty) problems_.add(lineOf(*list), fmt::format("{} lists no {}", key, what));
    const Names<std::string> vocabulary = plainNames(known);
    for (const toml::node& item : *list) {
      if (std::optional<std::string> name = nameIn(item, vocabulary, what)) chosen.push_back(*name);
    }
    return chosen;
  }

  std::optional<double> numberIn(const toml::node& node, std::string_view key, double least, double most) {
    const std::optional<double> value = node.is_number() ? node.value<double>() : std::nullopt;
    if (!value) {
      problems_.add(lineOf(node), fmt::format("{} must be a number", key));
      return std::nullopt;
    }
    // Written as a negated test because TOML allows nan: each comparison with it is false, so this
    // form refuses it, where *value < least || *value > most would let it through.
    if (!(*value >= least && *value <= most)) {
      problems_.add(lineOf(node), fmt::format("{} = {:g} is out of range ({:g} to {:g})", key, *value, least, most));
      return std::nullopt;
    }
    return value;
  }

 private:
  Problems& problems_;
  const toml::table& table_;
  std::string where_;
  std::vector<std::string> asked_;
};

// Turns a missing number into 0. That suits reads whose problem is already recorded; for an
// optional key the callers put in their own default first.
float single(const std::optional<double>& value) { return static_cast<float>(value.value_or(0.0)); }
std::int32_t whole32(const std::optional<std::int64_t>& value) { return static_cast<std::int32_t>(value.value_or(0)); }

// The tables of a list, each read by `read`; a list item that is not a table is a problem.
template <typename Read>
void eachTable(Problems& problems, const toml::array& list, std::string_view key, Read read) {
  // Counts from 1, and items that are not tables count too, so "loner 3" in a message is the third
  // in the file even if the second was refused.
  std::size_t index = 0;
  for (const toml::node& item : list) {
    ++index;
    if (const toml::table* table = item.as_table()) {
      read(*table, index);
    } else {
      problems.add(lineOf(item), fmt::format("each of {} must be a table", key));
    }
  }
}

// Fills a Stage from the parsed tables, mostly with one method for each kind of table. After a
// problem the methods fill in something harmless and go on, leaving the verdict to parse(), so
// that one run reports as much as it can.
class StageReader {
 public:
  explicit StageReader(Problems& problems) : problems_(problems) {}

  Stage read(const toml::table& root) {
    Stage stage;
    Fields fields(problems_, root, "the stage");
    // A format above kFormat but within 1000 gets the message about a newer format; 0 or 1001 is
    // simply out of range. The reading goes on either way, so keys this reader does not know are
    // reported as well.
    if (const std::optional<std::int64_t> format = fields.whole("format", 1, 1000)) {
      if (*format > Stage::kFormat) {
        problems_.add(lineOf(*root.get("format")),
                      fmt::format("format {} is newer than this game reads ({})", *format, Stage::kFormat));
      }
    }
    stage.name = fields.text("name").value_or("");
    // Asks for the key itself, as a missing name has been reported by text() already. An empty
    // objective, unlike an empty name, is accepted.
    if (stage.name.empty() && root.get("name")) problems_.add(lineOf(*root.get("name")), "name is empty");
    stage.objective = fields.text("objective").value_or("");
    if (const toml::table* music = fields.table("music")) {
      Fields theme(problems_, *music, "[music]");
      stage.theme = theme.oneOf("theme", plainNames(SoundLibrary::stageThemes()), "music").value_or("");
    }
    if (const toml::table* landscape = fields.table("landscape")) stage.landscape = readLandscape(*landscape);
    if (const toml::table* drops = fields.table("drops")) stage.drops = readDrops(*drops);
    // The boss first: where its encounter lies bounds where everything before it may wait.
    if (const toml::table* boss = fields.table("boss")) stage.boss = readBoss(*boss);
    if (const toml::array* loners = fields.array("loner", false)) {
      eachTable(problems_, *loners, "loner", [&](const toml::table& table, std::size_t index) {
        Fields loner(problems_, table, fmt::format("loner {}", index));
        stage.loners.push_back(readMonster(loner, kFirstZ, encounterAt_));
      });
    }
    if (const toml::array* squads = fields.array("squad", false)) {
      eachTable(problems_, *squads, "squad",
                [&](const toml::table& table, std::size_t index) { stage.squads.push_back(readSquad(table, index)); });
    }
    return stage;
  }

 private:
  StageLandscape readLandscape(const toml::table& table) {
    StageLandscape landscape;
    Fields fields(problems_, table, "[landscape]");
    landscape.scrollSpeed = single(fields.number("scroll_speed", 0.1, 30.0));
    landscape.groundDrift = single(fields.number("ground_drift", 0.0, 30.0));
    landscape.road = fields.names("road", Landscape::roadKinds(), "road piece", true);
    landscape.near = fields.names("near", Landscape::nearKinds(), "ground piece", false);
    landscape.far = fields.names("far", Landscape::farKinds(), "far ground piece", false);
    if (const toml::table* palette = fields.table("palette")) landscape.palette = readPalette(*palette);
    if (const toml::table* clouds = fields.table("clouds")) landscape.clouds = readClouds(*clouds);
    return landscape;
  }

  StagePalette readPalette(const toml::table& table) {
    StagePalette p;
    Fields fields(problems_, table, "[landscape.palette]");
    // A colour added to StagePalette needs its pair here: without one its key in the file would be
    // reported as unknown and the member would stay unset.
    const std::vector<std::pair<const char*, glm::vec4*>> colours{
        {"grass", &p.grass},       {"meadow", &p.meadow}, {"pasture", &p.pasture},        {"wheat", &p.wheat},
        {"ploughed", &p.ploughed}, {"water", &p.water},   {"asphalt", &p.asphalt},        {"verge", &p.verge},
        {"paint", &p.paint},       {"fleece", &p.fleece}, {"dark_leaves", &p.darkLeaves}, {"cloud", &p.cloud}};
    for (const auto& [key, colour] : colours) *colour = readColour(fields, key);
    return p;
  }

  // Red, green and blue from 0 to 1; opaque.
  static glm::vec4 readColour(Fields& fields, const char* key) {
    const std::optional<std::vector<double>> rgb = fields.numbers(key, {{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}});
    if (!rgb) return glm::vec4(1.0f);
    return {static_cast<float>((*rgb)[0]), static_cast<float>((*rgb)[1]), static_cast<float>((*rgb)[2]), 1.0f};
  }

  StageClouds readClouds(const toml::table& table) {
    StageClouds clouds;
    Fields fields(problems_, table, "[landscape.clouds]");
    clouds.kinds = fields.names("kinds", Landscape::cloudKinds(), "cloud", false);
    // Between the ground, 35 below the play area, and the play area itself.
    clouds.height = single(fields.number("height", 1.0, 34.0));
    clouds.step = single(fields.number("step", 1.0, 70.0));
    clouds.perTile = whole32(fields.whole("per_tile", 0, 20));
    if (const auto scatter = fields.numbers("scatter", {{0.0, 50.0}, {0.0, 10.0}})) {
      clouds.scatter = {static_cast<float>((*scatter)[0]), static_cast<float>((*scatter)[1])};
    }
    clouds.drift = single(fields.number("drift", 0.0, 200.0));
    clouds.speed = single(fields.number("speed", -1.0, 1.0));
    return clouds;
  }

  StageDrops readDrops(const toml::table& table) {
    StageDrops drops;
    Fields fields(problems_, table, "[drops]");
    drops.outOf = whole32(fields.whole("out_of", 1, 1000000));
    std::vector<std::pair<const char*, DropManager::Draws>> read;
    for (const auto& [key, draws] :
         {std::pair{"snack", &drops.snack}, std::pair{"bullet", &drops.bullet}, std::pair{"money", &drops.money}}) {
      const std::optional<DropManager::Draws> range = readDraws(fields, key, drops.outOf);
      if (!range) continue;
      *draws = *range;
      for (const auto& [earlier, other] : read) {
        // Both ends belong to a range, hence <=. With 0 to 4 read earlier, 4 to 9 is refused,
        // since 4 <= 4 and 0 <= 9 (they share draw 4), while 5 to 9 passes, since 5 <= 4 fails.
        // The problem goes to the later key in the order snack, bullet, money, wherever it stands
        // in the file.
        if (range->first <= other.last && other.first <= range->last) {
          problems_.add(lineOf(*table.get(key)), fmt::format("{} draws overlap the {} draws", key, earlier));
        }
      }
      read.emplace_back(key, *range);
    }
    return drops;
  }

  // The first and last draw of a pickup, both from 0 up to the size of the draw (excluded).
  std::optional<DropManager::Draws> readDraws(Fields& fields, const char* key, std::int32_t outOf) {
    const toml::array* list = fields.array(key);
    if (!list) return std::nullopt;
    // The size is tested first, as the two lookups after it need both elements; past this test,
    // value() below cannot be empty and is dereferenced directly.
    if (list->size() != 2 || !(*list)[0].is_integer() || !(*list)[1].is_integer()) {
      problems_.add(lineOf(*list), fmt::format("{} must be its first and last draw, two whole numbers", key));
      return std::nullopt;
    }
    const DropManager::Draws draws{static_cast<std::int32_t>(*(*list)[0].value<std::int64_t>()),
                                   static_cast<std::int32_t>(*(*list)[1].value<std::int64_t>())};
    // With out_of = 100 the draws run from 0 to 99, so a range ending at 100 is refused: its last
    // draw could not come up.
    if (draws.first < 0 || draws.last >= outOf) {
      problems_.add(lineOf(*list), fmt::format("{} draws {} to {} are not all drawn (from 0 to {})", key, draws.first,
                                               draws.last, outOf - 1));
      return std::nullopt;
    }
    if (draws.first > draws.last) {
      problems_.add(lineOf(*list),
                    fmt::format("{} starts at draw {}, after its last, {}", key, draws.first, draws.last));
      return std::nullopt;
    }
    return draws;
  }

  // `key` names the list in messages: the punch passes its key, a monster its own description,
  // which gives "command 2 of loner 3". An empty list is refused rather than taken as no commands;
  // to keep its kind's flight plan, a monster leaves the key out.
  std::optional<std::vector<MonsterAICommand>> readCommands(const toml::array& list, std::string_view key) {
    if (list.empty()) {
      problems_.add(lineOf(list), fmt::format("{} lists no command", key));
      return std::nullopt;
    }
    std::vector<MonsterAICommand> commands;
    eachTable(problems_, list, key, [&](const toml::table& table, std::size_t index) {
      Fields fields(problems_, table, fmt::format("command {} of {}", index, key));
      MonsterAICommand command;
      command.direction = fields.oneOf("direction", kDirections, "direction").value_or(Direction::Straight);
      command.movementSpeed = single(fields.number("movement_speed", -kFastest, kFastest, false).value_or(600.0));
      command.horizontalSpeed = single(fields.number("horizontal_speed", -kFastest, kFastest, false).value_or(100.0));
      command.duration = single(fields.number("duration", 0.0, 600.0, false).value_or(1.0));
      command.rotationSpeed = single(fields.number("rotation_speed", 0.0, 1.0, false).value_or(0.08));
      commands.push_back(command);
    });
    return commands;
  }

  // A monster of a kind at X, Z, Z from `firstZ` up to (not including) `beforeZ`.
  StageMonster readMonster(Fields& fields, double firstZ, double beforeZ) {
    StageMonster monster;
    monster.kind = fields.oneOf("kind", plainNames(Bestiary::kindNames()), "monster kind").value_or("");
    // array() is asked first, so that a missing or mistyped `at` is reported once and numbers() is
    // not reached; it also gives the line for the position checks. The limits passed to numbers()
    // are wide because the checks below give messages that name the monster.
    if (const toml::array* at = fields.array("at")) {
      if (const auto xz = fields.numbers("at", {{-kLongestStage, kLongestStage}, {-kLongestStage, kLongestStage}})) {
        monster.at = {static_cast<float>((*xz)[0]), static_cast<float>((*xz)[1])};
        // Compared as the doubles read from the file and not as the floats just stored: 4.8 as a
        // float is slightly above 4.8 as a double, so a monster right on the edge would be
        // refused.
        if (std::abs((*xz)[0]) > kPlayAreaHalfWidth) {
          problems_.add(lineOf(*at), fmt::format("{} at X {:g} is outside the play area (X from {:g} to {:g})",
                                                 fields.where(), (*xz)[0], -kPlayAreaHalfWidth, kPlayAreaHalfWidth));
        }
        if ((*xz)[1] < firstZ) {
          problems_.add(lineOf(*at), fmt::format("{} at Z {:g} is before Z {:g}: it would show before it wakes",
                                                 fields.where(), (*xz)[1], firstZ));
        } else if ((*xz)[1] >= beforeZ) {
          problems_.add(lineOf(*at),
                        fmt::format("{} at Z {:g} is not before the boss encounter at Z {:g}: the scrolling stops "
                                    "before the wall reaches it",
                                    fields.where(), (*xz)[1], beforeZ));
        }
      }
    }
    if (const toml::array* commands = fields.array("commands", false)) {
      monster.commands = readCommands(*commands, fields.where());
    }
    // Looks for the key before reading it, since flag() cannot tell a key left out from one that
    // says true, and loop must stay unset in the first case.
    if (fields.find("loop", false)) monster.loop = fields.flag("loop", true);
    return monster;
  }

  StageSquad readSquad(const toml::table& table, std::size_t index) {
    StageSquad squad;
    Fields fields(problems_, table, fmt::format("squad {}", index));
    squad.wakeAt = single(fields.number("wake_at", kFirstZ, kLongestStage));
    if (const toml::node* wakeAt = table.get("wake_at"); wakeAt && squad.wakeAt >= encounterAt_) {
      problems_.add(lineOf(*wakeAt), fmt::format("squad {}'s zone at Z {:g} is not before the boss encounter at Z {:g}",
                                                 index, squad.wakeAt, encounterAt_));
    }
    squad.briefFire = fields.flag("brief_fire", false);
    if (const toml::array* members = fields.array("members")) {
      if (members->empty()) problems_.add(lineOf(*members), fmt::format("squad {} has no members", index));
      eachTable(problems_, *members, "members", [&](const toml::table& member, std::size_t n) {
        Fields memberFields(problems_, member, fmt::format("member {} of squad {}", n, index));
        // Behind its zone a member would show, standing still, before the wall wakes it.
        squad.members.push_back(readMonster(memberFields, squad.wakeAt, encounterAt_));
      });
    }
    return squad;
  }

  StageBoss readBoss(const toml::table& table) {
    StageBoss boss;
    Fields fields(problems_, table, "[boss]");
    boss.encounterAt = single(fields.number("encounter_at", kFirstZ, kLongestStage));
    // Kept in the reader for the loners and squads read after the boss, which are held to Z values
    // below it.
    encounterAt_ = boss.encounterAt;
    boss.warningAt = single(fields.number("warning_at", kFirstZ, kLongestStage));
    if (const toml::node* warning = table.get("warning_at"); warning && boss.warningAt >= boss.encounterAt) {
      problems_.add(lineOf(*warning), fmt::format("the warning at Z {:g} is not before the encounter at Z {:g}",
                                                  boss.warningAt, boss.encounterAt));
    }
    // On the screen once the scrolling stops.
    if (const auto xz =
            fields.numbers("at", {{-kPlayAreaHalfWidth, kPlayAreaHalfWidth}, {boss.warningAt, boss.encounterAt}})) {
      boss.at = {static_cast<float>((*xz)[0]), static_cast<float>((*xz)[1])};
    }
    boss.health = whole32(fields.whole("health", 1, 1000000));
    boss.ramming = whole32(fields.whole("ramming", 0, 1000));
    boss.rowSpacing = single(fields.number("row_spacing", 0.0, 10.0));
    boss.fanSpacing = single(fields.number("fan_spacing", 0.0, 180.0));
    // Guards wake with the boss and not by the wall's advance, so they are limited by the longest
    // stage and may stand beyond the encounter, where a loner would be refused.
    if (const toml::array* guards = fields.array("guards", false)) {
      eachTable(problems_, *guards, "guards", [&](const toml::table& guard, std::size_t index) {
        Fields guardFields(problems_, guard, fmt::format("guard {}", index));
        boss.guards.push_back(readMonster(guardFields, kFirstZ, kLongestStage));
      });
    }
    if (const toml::table* hands = fields.table("hands")) boss.hands = readHands(*hands);
    boss.bands = readBands(fields);
    if (const toml::table* volleys = fields.table("volley", false)) readVolleys(*volleys, boss.volleys);
    return boss;
  }

  StageHands readHands(const toml::table& table) {
    StageHands hands;
    Fields fields(problems_, table, "[boss.hands]");
    hands.health = whole32(fields.whole("health", 1, 1000000));
    hands.size = single(fields.number("size", 0.2, 5.0));
    if (const auto anchor = fields.numbers("anchor", {{-10.0, 10.0}, {-10.0, 10.0}, {-10.0, 10.0}})) {
      hands.anchor = {static_cast<float>((*anchor)[0]), static_cast<float>((*anchor)[1]),
                      static_cast<float>((*anchor)[2])};
    }
    hands.blastSize = single(fields.number("blast_size", 0.0, 10.0));
    hands.fireSize = single(fields.number("fire_size", 0.0, 10.0));
    if (const toml::array* punch = fields.array("punch")) {
      hands.punch = readCommands(*punch, "punch").value_or(std::vector<MonsterAICommand>{});
    }
    return hands;
  }

  std::vector<Boss3Controller::HealthBand> readBands(Fields& boss) {
    std::vector<Boss3Controller::HealthBand> bands;
    const toml::array* list = boss.array("band", false);
    if (!list || list->empty()) {
      problems_.add(list ? lineOf(*list) : boss.line(),
                    "the boss has no band: give it [[boss.band]] tables from full health down to 0");
      return bands;
    }
    std::uint32_t lastLine = 0;
    eachTable(problems_, *list, "band", [&](const toml::table& table, std::size_t index) {
      Fields fields(problems_, table, fmt::format("band {}", index));
      const std::optional<double> downTo = fields.number("down_to", 0.0, 0.999);
      lastLine = table.get("down_to") ? lineOf(*table.get("down_to")) : fields.line();
      const std::optional<Attack> attack = fields.oneOf("attack", kAttacks, "attack");
      // A band with a bad value is left out, which also makes `bands` shorter than the list and so
      // silences the check of the last band.
      if (!downTo || !attack) return;
      // Bands run from full health down: 0.6, 0.3, 0 is in order, while 0.3 followed by 0.6 is
      // reported at the second. The band is added all the same, and the next one is compared with
      // it.
      if (!bands.empty() && *downTo >= bands.back().downTo) {
        problems_.add(lastLine, fmt::format("band {} goes down to {:g}, not below the band before it ({:g})", index,
                                            *downTo, bands.back().downTo));
      }
      bands.push_back({static_cast<float>(*downTo), *attack});
    });
    // Checked just when each band was read, as a refused last band would make the one before it
    // look like the end. The exact comparison works because a 0 in the file converts to float
    // without rounding.
    if (!bands.empty() && bands.size() == list->size() && bands.back().downTo != 0.0f) {
      problems_.add(lastLine, fmt::format("the last band stops at {:g}: the boss has no band below it (end with a "
                                          "band down to 0)",
                                          bands.back().downTo));
    }
    return bands;
  }

  void readVolleys(const toml::table& table, WeaponController::Volleys& volleys) {
    Fields fields(problems_, table, "[boss.volley]");
    const std::vector<std::pair<const char*, BossVolley*>> patterns{{"FollowPlayer", &volleys.followPlayer},
                                                                    {"ShotGun", &volleys.shotGun},
                                                                    {"Sniper", &volleys.sniper},
                                                                    {"RotateSpiral", &volleys.rotateSpiral},
                                                                    {"Missile", &volleys.missile}};
    for (const auto& [name, volley] : patterns) {
      if (const toml::table* pattern = fields.table(name, false)) *volley = readVolley(*pattern, name);
    }
  }

  // Each of the eight keys is required: a pattern's table replaces the whole volley, and one value
  // cannot be changed alone. A lookup that fails is reported and filled in with the value_or()
  // given, so that the remaining keys are still checked.
  BossVolley readVolley(const toml::table& table, std::string_view name) {
    BossVolley volley;
    Fields fields(problems_, table, fmt::format("[boss.volley.{}]", name));
    volley.bulletNumber = fields.oneOf("bullets", kBulletCounts, "bullet count").value_or(BulletNumber::One);
    volley.pattern = fields.oneOf("layout", kLayouts, "layout").value_or(Pattern::Forward);
    volley.bulletType = fields.oneOf("flight", kFlights, "flight").value_or(BulletType::normal);
    volley.bulletStyle = fields.oneOf("look", kLooks, "look").value_or(BulletStyle::Small);
    volley.damage = whole32(fields.whole("damage", 0, 1000));
    volley.bulletLifeTime = single(fields.number("lifetime", 0.1, 60.0));
    volley.bulletForce = single(fields.number("force", -kFastest, kFastest));
    // Shorter and a volley would go out at every frame.
    volley._fireInterval = single(fields.number("interval", 0.05, 30.0));
    return volley;
  }

  Problems& problems_;
  // Until a boss is read the limit is the longest stage, so a file without [boss] does not get a
  // problem for each of its monsters too.
  double encounterAt_ = kLongestStage;
};

}  // namespace

// Throws StageError with the problems sorted by line, or returns a stage that passed the checks.
// The byte scan must come before toml::parse(), which such bytes can abort, and the walk over the
// tables needs a text that parsed.
Stage StageFile::parse(std::string_view text, const std::string& fileName) {
  Problems problems(fileName);
  if (const std::optional<std::uint32_t> line = lineBeyondAscii(text)) {
    problems.add(*line, "a character beyond ASCII where TOML allows none (only strings and comments may hold one)");
    problems.refuse();
  }
  toml::table root;
  try {
    root = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    problems.add(e.source().begin.line, std::string(e.description()));
    problems.refuse();
  }
  // By the time read() returns, the Fields in it are destroyed and have reported unknown keys, so
  // any() sees those problems too.
  Stage stage = StageReader(problems).read(root);
  if (problems.any()) problems.refuse();
  return stage;
}

Stage StageFile::read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw StageError({fmt::format("{}: cannot be read ({})", path, std::strerror(errno))});
  std::ostringstream text;
  // Copying an empty file sets the fail state of `text`, which is not looked at: parse() then gets
  // an empty string and refuses it for its missing keys.
  text << file.rdbuf();
  return parse(text.str(), path);
}

const std::vector<Stage>& StageFile::campaign() {
  // Parsed on the first call, under the guard C++ gives a static local, and kept until the program
  // ends, so references to the stages stay valid. If a built-in text is refused, the StageError
  // goes to the caller, nothing is stored, and the next call tries again.
  static const std::vector<Stage> stages = [] {
    std::vector<Stage> parsed;
    for (const auto& [file, text] : kBuiltInStageTexts) parsed.push_back(parse(text, std::string(file)));
    return parsed;
  }();
  return stages;
}

// Gives the names in the same order as campaign(), so an index means the same stage in both; no
// text is parsed for this.
std::vector<std::string> StageFile::campaignFiles() {
  std::vector<std::string> files;
  for (const auto& built : kBuiltInStageTexts) files.emplace_back(built.first);
  return files;
}

// Parses the whole campaign on first use though it returns just the first stage. There must be at
// least one built-in text, as front() of an empty vector is undefined.
const Stage& StageFile::builtIn() { return campaign().front(); }

std::string_view StageFile::builtInText() { return kBuiltInStageTexts.front().second; }
