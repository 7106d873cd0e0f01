/*
 * Turns the level table into scene files. Load must succeed first: it parses the template and the
 * table and reads the layout rules. Write then takes the rows in order: RowValues merges a row
 * with the defaults and adds the derived values, Cards expands the card template once per card,
 * and the scene template is expanded with the result and saved. The first failure stops the run
 * with its reason in error_, and scenes written before it stay on disk. JSON values of a wrong
 * type can also throw, which the caller has to catch.
 */
#include "LevelGenerator.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "TemplateExpander.h"

namespace levelgen {

namespace {
using nlohmann::json;

constexpr int kSilhouettes = 12;  // faces 13-24 repeat 01-12 in another look
constexpr int kFaces = 24;
// Each level starts its faces further along, so consecutive levels look different.
constexpr int kFaceStride = 5;

// The comma in the returns sets the message and yields false in one statement. With exceptions
// off, a parse error shows up as a discarded value, so that has to be tested before use.
bool ReadJson(const std::filesystem::path& file, json& out, std::string& error) {
  std::ifstream in(file);
  if (!in) return error = file.string() + ": cannot be read", false;
  std::stringstream text;
  text << in.rdbuf();
  out = json::parse(text.str(), nullptr, false, true);  // comments allowed, no exceptions
  if (out.is_discarded()) return error = file.string() + ": not valid JSON", false;
  return true;
}

// Pads to two digits at least: 7 becomes "07", while 100 stays "100".
std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// A fixed deal, so the written order never lies pair by pair even where nothing shuffles.
template <typename T>
void Deal(std::vector<T>& items, unsigned seed) {
  // A shuffle from the last item down, each swapped with one at or before it. The seed alone
  // decides the order, so building a level again gives the same deal. The shift skips the lowest
  // bits, which repeat after a short cycle in this kind of generator.
  unsigned state = seed * 2654435761u + 12345u;
  for (std::size_t i = items.size(); i > 1; --i) {
    state = state * 1103515245u + 12345u;
    std::swap(items[i - 1], items[(state >> 8) % i]);
  }
}

// Writes beside the target and renames at the end, so a failed write leaves the earlier file in
// place of half a scene.
bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, as some systems refuse to rename an
    // open file. Binary mode keeps line ends the same on every platform.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return error = temp.string() + ": cannot be written", false;
    out << text;
    if (!out.flush()) return error = temp.string() + ": cannot be written", false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) return error = file.string() + ": " + ec.message(), false;
  return true;
}
}  // namespace

// Returns false so that a caller can record the reason and leave in one statement.
bool LevelGenerator::Fail(const std::string& why) {
  error_ = why;
  return false;
}

bool LevelGenerator::Load(const std::filesystem::path& templateFile, const std::filesystem::path& tableFile) {
  if (!ReadJson(templateFile, template_, error_) || !ReadJson(tableFile, table_, error_)) return false;
  // Write indexes both templates without asking again, so their presence is settled here.
  if (!template_.contains("scene") || !template_["scene"].is_object() || !template_.contains("card") ||
      !template_["card"].is_object())
    return Fail(templateFile.string() + ": expected {\"card\": {...}, \"scene\": {...}}");
  if (!table_.contains("levels") || !table_["levels"].is_array() || table_["levels"].empty())
    return Fail(tableFile.string() + ": expected \"levels\": [...]");
  return ReadLayout();
}

// Each missing key falls back to the default already in layout_, so a table may give only what
// differs. An empty screen list passes here and is refused by GridFit::Compute for the first row.
bool LevelGenerator::ReadLayout() {
  const json& l = table_.value("layout", json::object());
  const json res = l.value("referenceResolution", json::array({1920, 1080}));
  if (!res.is_array() || res.size() != 2) return Fail("layout/referenceResolution: expected [width, height]");
  layout_.referenceWidth = res[0].get<float>();
  layout_.referenceHeight = res[1].get<float>();
  layout_.match = l.value("match", layout_.match);
  layout_.hudHeight = l.value("hudHeight", layout_.hudHeight);
  layout_.margin = l.value("margin", layout_.margin);
  layout_.spacing = l.value("spacing", layout_.spacing);
  layout_.maxCell = l.value("maxCell", layout_.maxCell);
  layout_.minCardPixels = l.value("minCardPixels", layout_.minCardPixels);
  for (const json& s : l.value("screens", json::array())) {
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer())
      return Fail("layout/screens: expected [[width, height], ...]");
    layout_.screens.push_back({s[0].get<int>(), s[1].get<int>()});
  }
  return true;
}

// Builds the values that both templates see. Later writes win: defaults first, then the row, then
// the derived values, so a row can't override its scene name or cell size. Of the values set
// below, only galleryImage takes the row's own number.
bool LevelGenerator::RowValues(const json& row, std::size_t index, json& values) {
  const std::string where = "levels/" + std::to_string(index);
  if (!row.is_object()) return Fail(where + ": expected an object");
  if (!row.contains("comment") || !row["comment"].is_string() || row["comment"].get<std::string>().empty())
    return Fail(where + ": every level says in \"comment\" why its numbers are what they are");
  values = table_.value("defaults", json::object());
  // Comments explain the table to people and stay out of the template values.
  values.erase("comment");
  for (const auto& [key, value] : row.items())
    if (key != "comment") values[key] = value;
  for (const char* key : {"levelId", "cols", "rows"})
    if (!values.contains(key) || !values[key].is_number_integer()) return Fail(where + ": needs an integer " + key);

  const int id = values["levelId"].get<int>();
  const int cols = values["cols"].get<int>();
  const int rows = values["rows"].get<int>();
  const int count = static_cast<int>(table_["levels"].size());
  // The file name and the link to the next level both come from the id, so a gap or a repeat would
  // break the chain or overwrite a scene.
  if (id != static_cast<int>(index) + 1) return Fail(where + ": levels are numbered 1, 2, ... in order");

  GridFit fit;
  std::string why;
  if (!fit.Compute(layout_, cols, rows, why)) return Fail(where + ": " + why);
  const int pairs = cols * rows / 2;
  // Each pair needs its own face: 48 cards make 24 pairs and pass, 50 make 25 and fail.
  if (pairs > kFaces) return Fail(where + ": more pairs than card faces");

  // Without a picture of its own, a level uses the one with its own number.
  const int picture = values.value("galleryImage", id);
  values["galleryImage"] = picture;
  values["galleryFemale"] = "gallery_" + TwoDigits(picture) + "_female";
  values["galleryMale"] = "gallery_" + TwoDigits(picture) + "_male";
  values["sceneName"] = "Level" + std::to_string(id);
  values["hasNext"] = id < count;
  values["nextScene"] = id < count ? "Level" + std::to_string(id + 1) : "";
  // The last level has no next level to open.
  values["levelToUnlock"] = id < count ? id + 1 : 0;
  values["pairs"] = pairs;
  values["cellSize"] = json::array({fit.Cell(), fit.Cell()});
  values["spacing"] = json::array({layout_.spacing, layout_.spacing});
  values["boardSize"] = json::array({fit.BoardWidth(), fit.BoardHeight()});
  values["hudHeight"] = layout_.hudHeight;
  // Centred in the space below the bar, on landscape and portrait screens alike.
  values["boardCentre"] = json::array({0, -layout_.hudHeight / 2});
  values["referenceResolution"] = json::array({layout_.referenceWidth, layout_.referenceHeight});
  values["match"] = layout_.match;

  json cards;
  json refs;
  // The card lists are not in values yet, so the card template can use the row's values but not
  // those lists.
  if (!Cards(values, pairs, cards, refs)) return false;
  values["cards"] = std::move(cards);
  // The first use copies the references and the second moves them, so this order matters.
  values["cardRefs"] = refs;
  values["allCards"] = std::move(refs);

  std::cout << values["sceneName"].get<std::string>() << ": " << cols << "x" << rows << ", " << pairs
            << " pairs, cards " << fit.Cell() << " units, narrowest " << static_cast<int>(fit.SmallestCardPixels())
            << " px\n";
  return true;
}

// Makes one node per card and, in the same order, one "@cardNN" reference to it. Needs pairs
// within kFaces, which RowValues has checked.
bool LevelGenerator::Cards(const json& values, int pairs, json& cards, json& refs) {
  const int id = values["levelId"].get<int>();
  const int offset = (id - 1) * kFaceStride;
  std::vector<int> faces;
  for (int k = 0; k < pairs; ++k) {
    // Level 2 has offset 5: k = 0 gives face 6, k = 7 wraps round to face 1, and k = 12 gives 18,
    // the second look of face 6. The first 12 pairs therefore all have different silhouettes.
    const int face = (offset + k % kSilhouettes) % kSilhouettes + 1 + kSilhouettes * (k / kSilhouettes);
    faces.push_back(face);
    faces.push_back(face);
  }
  Deal(faces, static_cast<unsigned>(id));
  cards = json::array();
  refs = json::array();
  // Numbers follow the dealt position, so a card's name says nothing about its face.
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // A fresh copy for each card keeps cardName, cardID and the like out of the scene's values.
    json card = values;
    const std::string number = TwoDigits(static_cast<int>(i) + 1);
    card["cardName"] = "Card" + number;
    card["cardNodeId"] = "card" + number;
    card["cardID"] = faces[i];
    card["cardFace"] = "card_face_" + TwoDigits(faces[i]);
    json node;
    std::string why;
    if (!TemplateExpander(card).Expand(template_["card"], node, why)) return Fail("card: " + why);
    cards.push_back(std::move(node));
    refs.push_back("@card" + number);
  }
  return true;
}

// An existing folder is no error, and scenes of the same name are replaced.
bool LevelGenerator::Write(const std::filesystem::path& outDir) {
  const std::filesystem::path scenes = outDir / "scenes";
  std::error_code ec;
  std::filesystem::create_directories(scenes, ec);
  if (ec) return Fail(scenes.string() + ": " + ec.message());
  const json& rows = table_["levels"];
  for (std::size_t i = 0; i < rows.size(); ++i) {
    json values;
    if (!RowValues(rows[i], i, values)) return false;
    json scene;
    std::string why;
    if (!TemplateExpander(values).Expand(template_["scene"], scene, why))
      return Fail(values["sceneName"].get<std::string>() + ": " + why);
    // WriteFile puts its reason straight into error_, so Fail isn't needed here.
    if (!WriteFile(scenes / (values["sceneName"].get<std::string>() + ".json"), scene.dump(1) + "\n", error_))
      return false;
  }
  return true;
}

}  // namespace levelgen
