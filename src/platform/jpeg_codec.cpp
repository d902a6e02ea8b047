#include "platform/jpeg_codec.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/log.h"

namespace engine::jpeg {
namespace {
static_assert(sizeof(Color32) == 4, "rows are decoded straight into packed RGBA pixels");

struct ErrorManager {
  jpeg_error_mgr base;  // first, so that libjpeg's pointer to it is a pointer to this
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool dataMissing;
};

// libjpeg's fatal errors must not return: jump back into DecodeRaw's frame, which holds only
// trivially destructible locals, so that no C++ destructor is skipped.
[[noreturn]] void OnFatal(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings are not printed. A stream that ends early is still "decoded" by libjpeg, with grey
// rows in place of the missing data: that counts as a failure here.
void OnMessage(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
    err->dataMissing = true;
}

enum class Outcome { Ok, Failed, TooLarge, Truncated };

// Routes libjpeg's errors and warnings to `err`; the caller sets its own jump point after this.
void ArmErrors(jpeg_decompress_struct* info, ErrorManager* err) {
  info->err = jpeg_std_error(&err->base);
  err->base.error_exit = OnFatal;
  err->base.emit_message = OnMessage;
  err->message[0] = '\0';
  err->dataMissing = false;
}

// The header's size only. Holds only trivially destructible locals, as DecodeRaw does.
bool ReadSizeRaw(const std::uint8_t* data, std::size_t size, png::Dimensions* out,
                 ErrorManager* err) {
  jpeg_decompress_struct info;
  ArmErrors(&info, err);
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  out->width = info.image_width;
  out->height = info.image_height;
  jpeg_destroy_decompress(&info);
  // libjpeg pads a short stream with an end marker: a size read from the padding is no size.
  if (err->dataMissing) {
    std::snprintf(err->message, sizeof err->message, "the data ends inside the header");
    return false;
  }
  return true;
}

Outcome DecodeRaw(const std::uint8_t* data, std::size_t size, Image* out, ErrorManager* err) {
  jpeg_decompress_struct info;
  ArmErrors(&info, err);
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&info);
    return Outcome::Failed;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide ||
      info.image_height > kMaxSide) {
    out->width = static_cast<int>(info.image_width);
    out->height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return Outcome::TooLarge;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
  while (info.output_scanline < info.output_height) {
    // libjpeg gives the top row first; textures keep the bottom row first.
    std::size_t row = info.output_height - 1 - info.output_scanline;
    JSAMPROW target = reinterpret_cast<JSAMPROW>(&out->pixels[row * out->width]);
    jpeg_read_scanlines(&info, &target, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return err->dataMissing ? Outcome::Truncated : Outcome::Ok;
}
}  // namespace

std::optional<png::Dimensions> ReadSize(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    log::Error("jpeg: cannot read the size: no data");
    return std::nullopt;
  }
  png::Dimensions out;
  ErrorManager err;
  if (!ReadSizeRaw(bytes.data(), bytes.size(), &out, &err)) {
    log::Error(std::string("jpeg: cannot read the size: ") + err.message);
    return std::nullopt;
  }
  return out;
}

std::optional<Image> Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    log::Error("jpeg: cannot decode: no data");
    return std::nullopt;
  }
  Image out;
  ErrorManager err;
  switch (DecodeRaw(bytes.data(), bytes.size(), &out, &err)) {
    case Outcome::Ok:
      return out;
    case Outcome::Failed:
      log::Error(std::string("jpeg: cannot decode: ") + err.message);
      break;
    case Outcome::TooLarge:
      log::Error("jpeg: cannot decode: picture of " + std::to_string(out.width) + " x " +
                 std::to_string(out.height) + " is empty or larger than " +
                 std::to_string(kMaxSide) + " per side");
      break;
    case Outcome::Truncated:
      log::Error("jpeg: cannot decode: the data ends before the picture does");
      break;
  }
  return std::nullopt;
}

}  // namespace engine::jpeg
