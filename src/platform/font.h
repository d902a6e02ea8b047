// The one font of the UI: texts are measured, laid out and drawn with it, so that what layout
// and hit testing see is what the compositor draws. It is a TrueType or OpenType file read with
// FreeType; it must cover Chinese as well as Latin.
//
// The file: the one set with SetFile, else the one the environment variable GAME_FONT names,
// else the first that exists of a fixed list of Debian font packages' files (WenQuanYi Micro
// Hei, then Noto Sans CJK). Without a usable file texts are measured by a fixed rule (a
// character below U+1100 advances half the font size, any other the full size) and not drawn,
// with one error line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine::font {

// Uses `file` from now on; an empty path goes back to the search. Forgets every cached glyph.
void SetFile(std::filesystem::path file);
// The file in use; empty when none could be opened.
std::filesystem::path File();
bool Available();

// How far a character moves the pen at a font size (in the text's own units). Advances scale
// linearly with the size (the font's design units, no hinting), so a text measured at one size
// and drawn under a canvas scale lands where it was measured.
float Advance(char32_t cp, float fontSize);
// Height above and depth below the baseline of the font's em, as shares of the font size
// (ascent + descent = 1).
float AscentShare();

// A text broken into lines. Paragraphs end at "\n" ("\r" is ignored); with a positive wrap width
// lines wrap greedily at spaces, a word longer than the line breaks between letters, and wide
// characters (U+1100 and above, as CJK) break anywhere. A space that does not fit at the end of a
// line is dropped. Invalid UTF-8 reads as U+FFFD.
struct PlacedGlyph {
  char32_t cp;
  float x;  // pen position from the line's start
  float advance;
};
struct TextLine {
  std::vector<PlacedGlyph> glyphs;
  float advance = 0;  // every glyph on the line, spaces included
  float width = 0;    // without the spaces at its end: what alignment uses
};
std::vector<TextLine> LayOut(std::string_view text, float fontSize, float wrapWidth);

// A glyph rendered at a pixel size: coverage bytes, top row first; `left` and `top` place its
// top-left corner relative to the pen on the baseline (x right, y up).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<std::uint8_t> coverage;
};
// Null when no font is available or the size is not positive; a space gives an empty bitmap.
// The pointer stays valid until the next call to Render or SetFile.
const GlyphBitmap* Render(char32_t cp, int pixelSize);

}  // namespace engine::font
