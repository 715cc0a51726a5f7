#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Every event worth a line in the headless transcript (scene loads, log lines, settings writes,
// time-scale changes, device calls) is written here; the front end decides where lines go and
// prefixes them with the clocks. With no sink attached, lines are dropped. Lines may come from
// the ads SDK's thread as well as the main thread, so writes are serialised.
class Transcript {
 public:
  using Sink = std::function<void(std::string_view kind, std::string_view text)>;

  void SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
  }
  // The sink gets the text Escaped().
  void Write(std::string_view kind, std::string_view text) const {
    std::lock_guard lock(mutex_);
    if (sink_) sink_(kind, Escaped(text));
  }

  // One event a line, and safe to print on a terminal: names, keys and log texts come from data,
  // so every control character is written escaped (\n, \r, \t, else \xHH; the C1 controls of
  // UTF-8 as \u00HH, the bidi controls that reorder what follows as \u202E and the like), and so is
  // each byte that is not part of well-formed UTF-8.
  static std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
      const auto byte = static_cast<unsigned char>(text[i]);
      const size_t character = byte < 0x80 ? 0 : Utf8Length(text.substr(i));
      if (byte >= 0x20 && byte < 0x7F) {
        out += text[i++];
      } else if (const unsigned bidi = BidiControl(text.substr(i)); bidi != 0) {
        CodePoint(out, bidi);
        i += 3;
      } else if (character > 0) {
        out.append(text.substr(i, character));
        i += character;
      } else if (byte == 0xC2 && i + 1 < text.size() && IsContinuation(text[i + 1])) {
        CodePoint(out, static_cast<unsigned char>(text[i + 1]));
        i += 2;
      } else {
        if (byte == '\n') {
          out += "\\n";
        } else if (byte == '\r') {
          out += "\\r";
        } else if (byte == '\t') {
          out += "\\t";
        } else {
          Hex(out, byte);
        }
        ++i;
      }
    }
    return out;
  }

 private:
  static bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

  // The length of the well-formed UTF-8 character `text` starts with, unless it is a C1 control;
  // else 0.
  static size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead >= 0xF5   ? 0
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC2 ? 2
                                         : 0;
    if (length == 0 || text.size() < length) return 0;
    for (size_t k = 1; k < length; ++k) {
      if (!IsContinuation(text[k])) return 0;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    const bool c1 = lead == 0xC2 && second < 0xA0;
    const bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    const bool surrogate = lead == 0xED && second >= 0xA0;
    const bool beyondUnicode = lead == 0xF4 && second >= 0x90;
    return c1 || overlong || surrogate || beyondUnicode ? 0 : length;
  }

  // U+202A-U+202E and U+2066-U+2069, which reorder the text after them on a terminal; 0 for any
  // other character.
  static unsigned BidiControl(std::string_view text) {
    if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xE2) return 0;
    if (!IsContinuation(text[1]) || !IsContinuation(text[2])) return 0;
    const unsigned code = 0x2000u | ((static_cast<unsigned char>(text[1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[2]) & 0x3Fu);
    const bool embedding = code >= 0x202A && code <= 0x202E;
    const bool isolate = code >= 0x2066 && code <= 0x2069;
    return embedding || isolate ? code : 0;
  }

  static void Hex(std::string& out, unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    out += text;
  }

  static void CodePoint(std::string& out, unsigned code) {
    char text[12];
    std::snprintf(text, sizeof text, "\\u%04X", code);
    out += text;
  }

  mutable std::mutex mutex_;
  Sink sink_;
};

}  // namespace engine
