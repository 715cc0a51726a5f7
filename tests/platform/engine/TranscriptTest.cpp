/*
 * Checks that transcript text is made printable: control characters, bidi controls and bytes that
 * are not well-formed UTF-8 become visible escapes, and other text passes through unchanged. A
 * table of inputs and expected results drives one parameterised test of the escaping itself. A
 * separate test checks that text given to Write has been escaped by the time the sink gets it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Transcript.h"

namespace engine {
namespace {

struct Escape {
  std::string text;
  std::string printed;
};

// GoogleTest finds this by its name and argument type and uses it to show a case. It prints the
// escaped form, so raw control bytes do not reach the terminal.
void PrintTo(const Escape& c, std::ostream* os) {
  *os << c.printed;
}

class TranscriptEscapes : public ::testing::TestWithParam<Escape> {};

TEST_P(TranscriptEscapes, EveryControlCharacterAndNothingElse) {
  EXPECT_EQ(Transcript::Escaped(GetParam().text), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranscriptEscapes,
    ::testing::Values(Escape{"plain text, 42 = ok", "plain text, 42 = ok"},
                      Escape{"two\nlines\r\tend", "two\\nlines\\r\\tend"},
                      Escape{"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
                      Escape{std::string("nul\0byte", 8), "nul\\x00byte"},
                      Escape{"del\x7f", "del\\x7F"},
                      Escape{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82",
                             "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"},
                      Escape{"csi \xc2\x9b"
                             "2J",
                             "csi \\u009B2J"},  // C1 control in UTF-8
                      Escape{"raw \x9b"
                             "2J",
                             "raw \\x9B2J"},                     // a lone 8-bit control
                      Escape{"cut \xe2\x82", "cut \\xE2\\x82"},  // a character cut short
                      Escape{"overlong \xc0\x9b", "overlong \\xC0\\x9B"},
                      Escape{"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
                      // The bidi controls, which would show what follows them reordered.
                      Escape{"\xe2\x80\xaa"
                             "ab\xe2\x80\xae"
                             "cd",
                             "\\u202Aab\\u202Ecd"},
                      Escape{"\xe2\x81\xa6"
                             "ab\xe2\x81\xa9",
                             "\\u2066ab\\u2069"},
                      // Their neighbours are printable.
                      Escape{"\xe2\x80\xa7 \xe2\x80\xaf \xe2\x81\xa5 \xe2\x81\xaa",
                             "\xe2\x80\xa7 \xe2\x80\xaf \xe2\x81\xa5 \xe2\x81\xaa"},
                      Escape{"cut bidi \xe2\x80", "cut bidi \\xE2\\x80"},
                      // The edges of well-formed UTF-8.
                      Escape{"end \xc2\x9b", "end \\u009B"},
                      Escape{"nbsp \xc2\xa0 \xe0\xa4\x85 \xf4\x8f\xbf\xbf",
                             "nbsp \xc2\xa0 \xe0\xa4\x85 \xf4\x8f\xbf\xbf"},
                      Escape{"bad \xc3(", "bad \\xC3("},
                      Escape{"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                      Escape{"\xf5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"}));

TEST(Transcript, TheSinkGetsEscapedText) {
  Transcript transcript;
  std::string seen;
  transcript.SetSink([&](std::string_view kind, std::string_view text) {
    seen = std::string(kind) + " " + std::string(text);
  });
  // The escape character is replaced, while the rest of the sequence stays as plain text.
  transcript.Write("setting", "key\x1b[2J = 1");
  EXPECT_EQ(seen, "setting key\\x1B[2J = 1");
}

}  // namespace
}  // namespace engine
