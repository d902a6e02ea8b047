/*
 * Compresses pixels to an in-memory JPEG with libjpeg at quality 95, feeding it one row at a time.
 * The calls follow libjpeg's order: destination and picture description, defaults, quality, start,
 * rows, finish.
 */
#include "support/jpeg_writer.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace testing_support {

std::vector<std::uint8_t> EncodeJpeg(int width, int height, std::span<const engine::Color32> pixels,
                                     bool grey) {
  // libjpeg's default error handler ends the process, which suits a helper fed only good input.
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // With a null buffer libjpeg allocates its own and may replace it as the stream grows, so `out`
  // and `size` are final only after jpeg_finish_compress, and the caller frees it.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Sized for three channels; a grey picture fills only the first `width` bytes.
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline. For a height of 4, scanline 0 reads pixel row 3.
  while (info.next_scanline < info.image_height) {
    // JPEG rows run top to bottom.
    std::size_t y = info.image_height - 1 - info.next_scanline;
    for (int x = 0; x < width; ++x) {
      const engine::Color32& p = pixels[y * width + x];
      if (grey) {
        row[x] = p.r;
      } else {
        row[3 * x] = p.r;
        row[3 * x + 1] = p.g;
        row[3 * x + 2] = p.b;
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

}  // namespace testing_support
