/*
 * Builds a content directory from two job lists that the constructor fills and nothing changes
 * afterwards. Rendering, the clean-up of old files and the index all walk these same lists and
 * derive file names from the job ids through the same helpers, so a new asset needs just one new
 * entry. A run goes through strictly ordered stages and stops at the first one that fails. Only
 * the rendering stage uses several threads.
 */
#include "ContentGenerator.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "AssetIndex.h"
#include "BackgroundPainter.h"
#include "CardPainter.h"
#include "GalleryPainter.h"
#include "Messages.h"
#include "MusicComposer.h"
#include "SoundDesigner.h"
#include "UiPainter.h"
#include "WavFile.h"

namespace fs = std::filesystem;

namespace pfgen {
namespace {

constexpr const char* kTextureDir = "textures";
constexpr const char* kAudioDir = "audio";
constexpr const char* kFontDir = "fonts";
constexpr const char* kIndexFile = "assets.json";
// The role is the key in the index; the file name serves both for the source in fontDir and for
// the copy.
struct FontFile {
  const char* role;
  const char* file;
};
constexpr FontFile kFonts[] = {{"regular", "DejaVuSans.ttf"}, {"bold", "DejaVuSans-Bold.ttf"}};

// Pads to at least two digits: 7 gives "07", 12 gives "12", and 100 would still come out whole as
// "100".
std::string twoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}
// Relative to the output directory and always with a forward slash, since the same string goes
// into the index.
std::string texturePath(const std::string& id) { return std::string(kTextureDir) + "/" + id + ".png"; }
std::string clipPath(const std::string& id) { return std::string(kAudioDir) + "/" + id + ".wav"; }

}  // namespace

ContentGenerator::ContentGenerator(GeneratorOptions options) : options_(std::move(options)) {
  planTextures();
  planClips();
}

void ContentGenerator::planTextures() {
  const int card = CardPainter::kSize;
  textures_.push_back({"card_back", card, card, [](Surface& s) { CardPainter::paintBack(s); }});
  const auto& faces = CardPainter::faces();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // The job keeps its own copy, because it is painted later, on whichever thread claims it. The
    // number in the id is the index plus one, which writeContactSheet relies on.
    const CardFace face = faces[i];
    textures_.push_back({"card_face_" + twoDigits(static_cast<int>(i) + 1), card, card,
                         [face](Surface& s) { CardPainter::paintFace(s, face); }});
  }
  const int bw = BackgroundPainter::kWidth, bh = BackgroundPainter::kHeight;
  textures_.push_back({"background_main", bw, bh, [](Surface& s) { BackgroundPainter::paint(s, MenuFigure::None); }});
  textures_.push_back({"background_male", bw, bh, [](Surface& s) { BackgroundPainter::paint(s, MenuFigure::Male); }});
  textures_.push_back({"background_female", bw, bh, [](Surface& s) { BackgroundPainter::paint(s, MenuFigure::Female); }});
  for (int level = 1; level <= GalleryPainter::kLevels; ++level) {
    for (const bool female : {false, true}) {
      // Level and sex are captured by value: the loop variables are long gone when the job runs.
      textures_.push_back({"gallery_" + twoDigits(level) + (female ? "_female" : "_male"), GalleryPainter::kWidth,
                           GalleryPainter::kHeight, [level, female](Surface& s) { GalleryPainter::paint(s, level, female); }});
    }
  }
  textures_.push_back({"ui_lock", 128, 128, UiPainter::lock});
  textures_.push_back({"ui_button", 256, 96, UiPainter::button});
  textures_.push_back({"ui_panel", 512, 512, UiPainter::panel});
  textures_.push_back({"ui_slider_track", 256, 32, UiPainter::sliderTrack});
  textures_.push_back({"ui_slider_fill", 256, 32, UiPainter::sliderFill});
  textures_.push_back({"ui_slider_handle", 64, 64, UiPainter::sliderHandle});
  textures_.push_back({"ui_white", 4, 4, UiPainter::white});
  textures_.push_back({"ui_star", 128, 128, UiPainter::star});
  textures_.push_back({"ui_arrow_left", 128, 128, [](Surface& s) { UiPainter::arrow(s, -1); }});
  textures_.push_back({"ui_arrow_right", 128, 128, [](Surface& s) { UiPainter::arrow(s, 1); }});
}

void ContentGenerator::planClips() {
  using audio::SoundDesigner;
  clips_ = {
      {"sfx_match", SoundDesigner::match},
      {"sfx_mismatch", SoundDesigner::mismatch},
      {"sfx_win", SoundDesigner::win},
      {"sfx_lose", SoundDesigner::lose},
      {"sfx_timer_warning", SoundDesigner::timerWarning},
      {"sfx_hover", SoundDesigner::hover},
      {"sfx_swoosh", SoundDesigner::swoosh},
      {"sfx_flip", SoundDesigner::flip},
      {"music_main", audio::MusicComposer::mainLoop},
  };
}

bool ContentGenerator::run() {
  const fs::path out(options_.outDir);
  for (const char* sub : {kTextureDir, kAudioDir, kFontDir}) {
    std::error_code ec;
    fs::create_directories(out / sub, ec);
    if (ec) {
      std::cerr << messages::kCannotCreate << (out / sub).string() << ": " << ec.message() << "\n";
      return false;
    }
  }
  // A stale index must not outlive a failed run.
  std::error_code ignored;
  // A missing index, as on a first run, is no error here.
  fs::remove(out / kIndexFile, ignored);
  // Fonts are copied only after every render succeeded, and old files are deleted only after both,
  // so a failed run does not clear out earlier assets.
  if (!renderAll() || !copyFonts()) return false;
  removeStale();
  if (!writeIndex()) return false;
  // The sheet reads the card pictures back from disk, so it has to come after renderAll; an empty
  // path means no sheet is wanted.
  if (!options_.contactSheet.empty() && !writeContactSheet()) return false;
  // The format in kSummary must match these arguments in order: three ints, a double in units of
  // 1048576 bytes, and a C string.
  std::fprintf(stdout, messages::kSummary, static_cast<int>(textures_.size()), static_cast<int>(clips_.size()),
               static_cast<int>(std::size(kFonts)), static_cast<double>(bytesWritten_) / (1024.0 * 1024.0),
               options_.outDir.c_str());
  return true;
}

// Workers claim jobs from one shared counter that runs over the textures first and then the clips:
// with 50 textures, index 53 would be clips_[3]. The lists are only read meanwhile, but paint and
// render functions run at the same time as one another, so they must not change shared state.
bool ContentGenerator::renderAll() {
  const fs::path out(options_.outDir);
  const std::size_t total = textures_.size() + clips_.size();
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  std::mutex errorLock;
  const auto worker = [&]() {
    // The atomic increment hands each index to exactly one thread. Every thread stops on its first
    // index past the end, so with four jobs the counter finishes at total + 4.
    for (std::size_t i = next++; i < total; i = next++) {
      std::string path;
      bool written;
      if (i < textures_.size()) {
        const TextureJob& job = textures_[i];
        Surface s(job.width, job.height);
        job.paint(s);
        path = (out / texturePath(job.id)).string();
        written = s.writePng(path);
      } else {
        const ClipJob& job = clips_[i - textures_.size()];
        path = (out / clipPath(job.id)).string();
        written = audio::writeWav(path, job.render());
      }
      if (!written) {
        // A failure does not stop the other jobs, so one run reports each file that could not be
        // written; the lock keeps the messages from mixing.
        ok = false;
        const std::lock_guard<std::mutex> guard(errorLock);
        std::cerr << messages::kCannotWrite << path << "\n";
      }
    }
  };
  // Zero or a negative count still means one job. The calling thread works too, so four jobs start
  // three extra threads and one job starts none.
  const int jobs = std::max(1, options_.jobs);
  std::vector<std::thread> pool;
  for (int j = 1; j < jobs; ++j) pool.emplace_back(worker);
  worker();
  // The workers use this function's locals by reference, so they must all finish before it reads
  // the result or returns.
  for (std::thread& t : pool) t.join();
  if (!ok) return false;
  // Sizes are added up here on a single thread, which is why bytesWritten_ needs no lock.
  for (const TextureJob& job : textures_) bytesWritten_ += fs::file_size(out / texturePath(job.id));
  for (const ClipJob& job : clips_) bytesWritten_ += fs::file_size(out / clipPath(job.id));
  return true;
}

bool ContentGenerator::copyFonts() {
  const fs::path out(options_.outDir);
  for (const FontFile& f : kFonts) {
    std::error_code ec;
    const fs::path dst = out / kFontDir / f.file;
    // Without overwrite_existing a second run into the same directory would fail on the fonts
    // already there.
    fs::copy_file(fs::path(options_.fontDir) / f.file, dst, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::cerr << messages::kCannotCopyFont << (fs::path(options_.fontDir) / f.file).string() << ": " << ec.message()
                << "\n";
      return false;
    }
    bytesWritten_ += fs::file_size(dst);
  }
  return true;
}

// Compares paths as written, not the files they name. Both sides start from the same out, so "gen"
// gives gen/textures/ui_lock.png in the set and from the iterator alike; making just one side
// absolute would delete everything. Subdirectories and files directly in the output directory are
// left alone.
void ContentGenerator::removeStale() const {
  const fs::path out(options_.outDir);
  std::set<fs::path> keep;
  for (const TextureJob& job : textures_) keep.insert(out / texturePath(job.id));
  for (const ClipJob& job : clips_) keep.insert(out / clipPath(job.id));
  for (const FontFile& f : kFonts) keep.insert(out / kFontDir / f.file);
  for (const char* sub : {kTextureDir, kAudioDir, kFontDir}) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(out / sub, ec)) {
      if (e.is_regular_file() && keep.count(e.path()) == 0) {
        std::cerr << messages::kRemovedStale << e.path().string() << "\n";
        fs::remove(e.path(), ec);
      }
    }
  }
}

bool ContentGenerator::writeIndex() const {
  AssetIndex index;
  for (const TextureJob& job : textures_) {
    index.addTexture(job.id, texturePath(job.id));
    // Each texture also gets a sprite under the same id.
    index.addSprite(job.id, job.id);
  }
  for (const ClipJob& job : clips_) index.addClip(job.id, clipPath(job.id));
  for (const FontFile& f : kFonts) index.addFont(f.role, std::string(kFontDir) + "/" + f.file);
  const std::string problem = index.validate();
  if (!problem.empty()) {
    std::cerr << messages::kBadIndex << problem << "\n";
    return false;
  }
  const fs::path final = fs::path(options_.outDir) / kIndexFile;
  // The temporary file sits beside its target, so the rename stays within one directory and a
  // half-written index never appears under the real name.
  const fs::path temp = fs::path(options_.outDir) / (std::string(kIndexFile) + ".tmp");
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << index.toJson();
    if (!f) {
      std::cerr << messages::kCannotWrite << temp.string() << "\n";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, final, ec);
  if (ec) {
    std::cerr << messages::kCannotWrite << final.string() << ": " << ec.message() << "\n";
    return false;
  }
  return true;
}

bool ContentGenerator::writeContactSheet() const {
  // The back, then every face, five to a row, read back from the files just written.
  const int cell = CardPainter::kSize + 16, cols = 5;
  const int count = 1 + static_cast<int>(CardPainter::faces().size());
  // Rounds up: one back and 24 faces make 25 cards, and (25 + 4) / 5 gives 5 rows.
  const int rows = (count + cols - 1) / cols;
  Surface sheet(cols * cell + 16, rows * cell + 16);
  cairo_set_source_rgb(sheet.cr(), 0.11, 0.08, 0.28);
  cairo_paint(sheet.cr());
  for (int i = 0; i < count; ++i) {
    const std::string id = i == 0 ? "card_back" : "card_face_" + twoDigits(i);
    const std::string path = (fs::path(options_.outDir) / texturePath(id)).string();
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    // Cells are 272 apart after a margin of 16: card 7 is in column 2 of row 1, at x = 560 and y =
    // 288.
    cairo_set_source_surface(sheet.cr(), img, 16 + (i % cols) * cell, 16 + (i / cols) * cell);
    cairo_paint(sheet.cr());
    cairo_surface_destroy(img);
  }
  if (!sheet.writePng(options_.contactSheet)) {
    std::cerr << messages::kCannotWrite << options_.contactSheet << "\n";
    return false;
  }
  return true;
}

}  // namespace pfgen
