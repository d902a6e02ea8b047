/*
 * Loads one scalable FreeType face on first use and takes glyph advances, coverage bitmaps and
 * line layout from it. The public functions share a single Face, which searches for a file once
 * and remembers the outcome until SetFile resets it. Advances are cached per character in ems and
 * multiplied by the requested size; bitmaps are cached per character and pixel size. For layout,
 * Paragraphs decodes the text and attaches advances, Wrap packs the glyphs into lines, and LayOut
 * then works out each line's width without its trailing spaces.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <utf8.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/log.h"

namespace engine::font {
namespace {

// The font packages the build installs, most wanted first.
constexpr const char* kKnownFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
};
constexpr const char* kEnvironment = "GAME_FONT";
// Glyph bitmaps kept at once; past this the cache starts again, so odd sizes cannot pile up.
constexpr std::size_t kMaxBitmaps = 4096;

// Decides both the advance used without a face and where Wrap may break. It is a plain lower
// bound, so U+FFFD, put in for invalid bytes, counts as wide too.
bool Wide(char32_t cp) {
  return cp >= 0x1100;
}

class Face {
 public:
  ~Face() { Close(); }

  // Opens nothing itself: clearing tried_ makes the next call that needs the face search again,
  // after a success as well as after a failure.
  void SetFile(std::filesystem::path file) {
    Close();
    override_ = std::move(file);
    tried_ = false;
  }

  // A failure is remembered like a success, so a missing font is logged once and not for every
  // glyph measured.
  bool Open() {
    if (tried_) return face_ != nullptr;
    tried_ = true;
    std::vector<std::filesystem::path> candidates;
    // An override or the environment variable is the only candidate: if it fails, the known files
    // are not tried. A variable set to nothing counts as unset.
    if (!override_.empty()) {
      candidates.push_back(override_);
    } else if (const char* env = std::getenv(kEnvironment); env && *env) {
      candidates.emplace_back(env);
    } else {
      for (const char* f : kKnownFiles)
        candidates.emplace_back(f);
    }
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      log::Error("font: FreeType cannot start; texts are measured by a fixed rule and not drawn");
      return false;
    }
    std::string tried;
    for (const auto& path : candidates) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) {
        tried += (tried.empty() ? "" : ", ") + path.string();
        continue;
      }
      FT_Face face = nullptr;
      // Index 0 takes the first face of a collection. Metrics are divided by units_per_EM, so a
      // zero is refused here along with bitmap-only fonts.
      if (FT_New_Face(library_, path.c_str(), 0, &face) != 0 || !face ||
          !(face->face_flags & FT_FACE_FLAG_SCALABLE) || face->units_per_EM == 0) {
        if (face) FT_Done_Face(face);
        log::Error("font: \"" + path.string() + "\" is not a readable scalable font");
        tried += (tried.empty() ? "" : ", ") + path.string();
        continue;
      }
      face_ = face;
      file_ = path;
      FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
      // The descender is negative below the baseline, hence the changed sign. With 1000 units per
      // em, ascender 1100 and descender -300, the share is 1.1 / 1.4, about 0.79.
      float em = static_cast<float>(face_->units_per_EM);
      float asc = static_cast<float>(face_->ascender) / em;
      float desc = -static_cast<float>(face_->descender) / em;
      ascentShare_ = asc + desc > 0 ? asc / (asc + desc) : 0.8f;
      return true;
    }
    log::Error("font: no usable font file (tried " + tried +
               "); texts are measured by a fixed rule and not drawn");
    return false;
  }

  const std::filesystem::path& file() const { return file_; }
  float ascentShare() const { return ascentShare_; }

  // Advance in ems.
  float AdvanceEm(char32_t cp) {
    if (!Open()) return Wide(cp) ? 1.0f : 0.5f;
    if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
    // FT_LOAD_NO_SCALE gives the advance in font units: 500 of 1000 is 0.5 em. A failed lookup is
    // cached as 0.
    FT_Fixed units = 0;
    float em = 0;
    if (FT_Get_Advance(face_, FT_Get_Char_Index(face_, cp), FT_LOAD_NO_SCALE, &units) == 0)
      em = static_cast<float>(units) / static_cast<float>(face_->units_per_EM);
    advances_.emplace(cp, em);
    return em;
  }

  const GlyphBitmap* Render(char32_t cp, int px) {
    if (px <= 0 || !Open()) return nullptr;
    // The character fills the upper 32 bits and the size the lower, so different pairs never share
    // a key.
    std::uint64_t key = (static_cast<std::uint64_t>(cp) << 32) | static_cast<std::uint32_t>(px);
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return &it->second;
    // Adding to the map leaves its other elements in place; this clear and the one in Close are
    // what end the life of returned pointers.
    if (bitmaps_.size() >= kMaxBitmaps) bitmaps_.clear();
    GlyphBitmap out;
    // The face keeps its pixel size between calls, so it is set only on a change. A refused size
    // returns null and caches nothing.
    if (px != size_) {
      if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)) != 0) return nullptr;
      size_ = px;
    }
    // A glyph that fails to load or has no gray pixels is cached as an empty bitmap, so it is not
    // loaded again on every call.
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
      const FT_GlyphSlot g = face_->glyph;
      const FT_Bitmap& b = g->bitmap;
      if (b.pixel_mode == FT_PIXEL_MODE_GRAY && b.buffer) {
        out.width = static_cast<int>(b.width);
        out.height = static_cast<int>(b.rows);
        out.left = g->bitmap_left;
        out.top = g->bitmap_top;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int r = 0; r < out.height; ++r) {
          // Source rows lie pitch bytes apart, which can be more than the width; the copy packs
          // them so that row r starts at r * width.
          const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(r) * b.pitch;
          std::copy_n(row, out.width,
                      out.coverage.begin() + static_cast<std::ptrdiff_t>(r) * out.width);
        }
      }
    }
    return &bitmaps_.emplace(key, std::move(out)).first->second;
  }

 private:
  // The face must go first: FT_Done_FreeType destroys the library's remaining faces, so the other
  // order would release it twice.
  void Close() {
    advances_.clear();
    bitmaps_.clear();
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
    face_ = nullptr;
    library_ = nullptr;
    file_.clear();
    size_ = 0;
    ascentShare_ = 0.8f;
  }

  std::filesystem::path override_;
  std::filesystem::path file_;
  bool tried_ = false;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int size_ = 0;
  float ascentShare_ = 0.8f;
  std::unordered_map<char32_t, float> advances_;
  std::unordered_map<std::uint64_t, GlyphBitmap> bitmaps_;
};

Face& TheFace() {
  static Face f;
  return f;
}

struct Glyph {
  char32_t cp;
  float advance;
};

std::vector<std::vector<Glyph>> Paragraphs(std::string_view s, float size) {
  // Starting with one paragraph makes an empty text one empty line, and "a\n" two lines.
  std::vector<std::vector<Glyph>> out(1);
  auto it = s.begin();
  while (it != s.end()) {
    char32_t cp;
    try {
      cp = utf8::next(it, s.end());
    } catch (const utf8::exception&) {
      // utf8::next leaves the iterator in place when it throws; without this step the loop would
      // never end.
      ++it;
      cp = 0xFFFD;
    }
    if (cp == '\n') {
      out.emplace_back();
      continue;
    }
    if (cp == '\r') continue;
    out.back().push_back({cp, Advance(cp, size)});
  }
  return out;
}

// Lines of one paragraph, greedy by words at `width` (no wrapping when not positive).
void Wrap(const std::vector<Glyph>& g, float width, std::vector<TextLine>& lines) {
  // Absorbs rounding in the summed advances, so a text exactly as wide as the line still fits.
  constexpr float kSlack = 1e-4f;
  lines.emplace_back();
  auto put = [&](const Glyph& glyph) {
    TextLine& line = lines.back();
    line.glyphs.push_back({glyph.cp, line.advance, glyph.advance});
    line.advance += glyph.advance;
  };
  auto newLine = [&] { lines.emplace_back(); };
  std::size_t i = 0;
  while (i < g.size()) {
    // The next unit: a run of non-space narrow glyphs, or a single space or wide glyph.
    bool space = g[i].cp == ' ';
    std::size_t j = i + 1;
    if (!space && !Wide(g[i].cp))
      while (j < g.size() && g[j].cp != ' ' && !Wide(g[j].cp))
        ++j;
    float w = 0;
    for (std::size_t k = i; k < j; ++k)
      w += g[k].advance;
    // With width 10 and advances of 1, "aaaa bbbb cc" fills the first line to 10, second space
    // included, and "cc" opens the next.
    float x = lines.back().advance;
    if (width <= 0 || x + w <= width + kSlack) {
      for (std::size_t k = i; k < j; ++k)
        put(g[k]);
    } else if (space) {
      // A space at the end of a line is dropped.
    } else if (w <= width + kSlack) {
      newLine();
      for (std::size_t k = i; k < j; ++k)
        put(g[k]);
    } else {
      // A unit wider than a whole line starts in what is left of the current one. The test for at
      // > 0 gives every line at least one glyph, even one wider than the line.
      for (std::size_t k = i; k < j; ++k) {
        float at = lines.back().advance;
        if (at + g[k].advance > width + kSlack && at > 0) newLine();
        put(g[k]);
      }
    }
    i = j;
  }
}

}  // namespace

void SetFile(std::filesystem::path file) {
  TheFace().SetFile(std::move(file));
}

std::filesystem::path File() {
  // file_ is filled only by a successful Open, so the search has to run before it is read.
  TheFace().Open();
  return TheFace().file();
}

bool Available() {
  return TheFace().Open();
}

float Advance(char32_t cp, float fontSize) {
  return TheFace().AdvanceEm(cp) * fontSize;
}

float AscentShare() {
  TheFace().Open();
  return TheFace().ascentShare();
}

std::vector<TextLine> LayOut(std::string_view text, float fontSize, float wrapWidth) {
  std::vector<TextLine> lines;
  for (const auto& p : Paragraphs(text, fontSize))
    Wrap(p, wrapWidth, lines);
  for (TextLine& line : lines) {
    line.width = line.advance;
    for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend() && it->cp == ' '; ++it)
      line.width -= it->advance;
  }
  return lines;
}

const GlyphBitmap* Render(char32_t cp, int pixelSize) {
  return TheFace().Render(cp, pixelSize);
}

}  // namespace engine::font
