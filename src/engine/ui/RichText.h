#pragma once
// Colour markup of interface text. The only tags are <color=#RRGGBB> / <color=#RRGGBBAA> and
// </color>; they nest, the inner colour winning until its closing tag. Two entities keep literal
// text literal: "&lt;" shows "<" and "&amp;" shows "&".
//
// Unmatched tags are shown literally: a </color> with nothing open, and an opening tag that is never
// closed, appear in the text as typed (so a missing close is visible instead of colouring the rest).
// Malformed tags (<color=red>, a bad hex value, a tag without its ">") are plain text too.
//
// Text from outside (player names) goes through Escape before it is put into markup, so it can
// never open, close or break a tag: Escape("<color=#ff0000>") shows exactly those characters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RichText {
public:
  struct Run {
    std::string text;       // visible characters, entities decoded
    bool hasColor = false;  // false: the label's own colour
    Color color;
    bool operator==(const Run&) const = default;
  };

  // Working storage of Parse, kept by a caller that parses again and again (a label), so parsing
  // allocates nothing once the storage has grown to the label's markup.
  struct Scratch {
    enum class Kind { Literal, Open, Close };
    struct Token {
      Kind kind;
      std::string_view source;  // the characters as typed
      Color color;              // Open only
      bool matched = false;     // Open/Close: part of a pair
    };
    std::vector<Token> tokens;
    std::vector<size_t> open;
    std::vector<Color> colors;
  };

  // Splits markup into runs of one colour each (adjacent runs always differ in colour). `out` is
  // overwritten; its runs' storage is reused.
  static void Parse(std::string_view markup, std::vector<Run>& out, Scratch& scratch);
  static void Parse(std::string_view markup, std::vector<Run>& out);
  static std::vector<Run> Parse(std::string_view markup);
  // The visible characters only.
  static std::string Strip(std::string_view markup);
  // Makes plain text safe to embed in markup.
  static std::string Escape(std::string_view plain);
};

}  // namespace engine
