/*
 * Checks how colour markup becomes runs of text with an optional colour, and how arbitrary text is
 * kept from being read as markup. A table of markup strings and expected runs goes through Parse,
 * covering nesting, merging and malformed tags that stay visible as text. The second test joins
 * Escape, Parse and Strip: a name full of tags is escaped, placed inside a coloured label and must
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// Hex 80 is 128 of 255, about 0.50196. A plain 0.5 would be off by 0.00196, far more than the 1e-6
// tolerance used below.
constexpr Color kHalfGreen{0, 1, 0, 128 / 255.0f};

RichText::Run Plain(std::string t) { return {std::move(t), false, {}}; }
RichText::Run Coloured(std::string t, Color c) { return {std::move(t), true, c}; }

// One row of the table. The name labels failures through SCOPED_TRACE and takes no part in the
// comparison.
struct MarkupCase {
  const char* name;
  const char* markup;
  std::vector<RichText::Run> runs;
};

}  // namespace

TEST(RichTextTest, ParsesColourMarkupIntoRuns) {
  const MarkupCase cases[] = {
      {"plain", "Hello", {Plain("Hello")}},
      {"empty", "", {}},
      {"one tag", "a<color=#FF0000>b</color>c", {Plain("a"), Coloured("b", kRed), Plain("c")}},
      {"lower-case hex", "<color=#ff0000>x</color>", {Coloured("x", kRed)}},
      {"with alpha", "<color=#00FF0080>g</color>", {Coloured("g", kHalfGreen)}},
      {"nested", "<color=#FF0000>r<color=#0000FF>b</color>r</color>",
       {Coloured("r", kRed), Coloured("b", kBlue), Coloured("r", kRed)}},
      {"same colour merges", "<color=#FF0000>a</color><color=#ff0000>b</color>", {Coloured("ab", kRed)}},
      {"speaker prefix", "<color=#391BAB>[STEWARD]:</color> Welcome",
       {Coloured("[STEWARD]:", Color{0x39 / 255.0f, 0x1B / 255.0f, 0xAB / 255.0f, 1}), Plain(" Welcome")}},
      {"unmatched close shown", "a</color>b", {Plain("a</color>b")}},
      {"unclosed open shown", "<color=#FF0000>a", {Plain("<color=#FF0000>a")}},
      {"unclosed outer, closed inner",
       "<color=#FF0000>a<color=#0000FF>b</color>", {Plain("<color=#FF0000>a"), Coloured("b", kBlue)}},
      {"named colour is text", "<color=red>a</color>", {Plain("<color=red>a</color>")}},
      {"short hex is text", "<color=#F00>a</color>", {Plain("<color=#F00>a</color>")}},
      {"seven digits is text", "<color=#FF00000>a</color>", {Plain("<color=#FF00000>a</color>")}},
      {"bad digit is text", "<color=#GG0000>a</color>", {Plain("<color=#GG0000>a</color>")}},
      {"no closing bracket", "<color=#FF0000 a", {Plain("<color=#FF0000 a")}},
      {"other tags are text", "<b>bold</b>", {Plain("<b>bold</b>")}},
      {"entities", "1 &lt; 2 &amp;&amp; &gt;", {Plain("1 < 2 && &gt;")}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RichText::Run> runs = RichText::Parse(c.markup);
    // The loop indexes both vectors with the same i, so the sizes must agree first; ASSERT ends
    // the test here instead of letting it read past the shorter one.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
      EXPECT_EQ(runs[i].hasColor, c.runs[i].hasColor) << "run " << i;
      // An uncoloured run's colour carries no meaning and is not compared, which is why Plain can
      // leave it at its default.
      if (c.runs[i].hasColor) {
        EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6f);
        EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6f);
        EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6f);
        EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6f);
      }
    }
  }
}

TEST(RichTextTest, EscapedNamesShowLiterallyInsideMarkup) {
  // The name holds a ready-made entity as well as tags. If its ampersands were not escaped too,
  // Parse would turn that entity into a less-than sign and the name would change.
  const std::string name = "<color=#ff0000>Evil</color> & co &lt;";
  const std::string label = "<color=#0000FF>" + RichText::Escape(name) + "</color> wins";
  std::vector<RichText::Run> runs = RichText::Parse(label);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, name);  // every character of the name, in the label's blue
  EXPECT_TRUE(runs[0].hasColor);
  EXPECT_EQ(runs[0].color, kBlue);
  EXPECT_EQ(runs[1].text, " wins");
  EXPECT_EQ(RichText::Strip(RichText::Escape(name)), name);
  EXPECT_EQ(RichText::Escape("Plain Name"), "Plain Name");
}
