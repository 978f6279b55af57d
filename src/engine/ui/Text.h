#pragma once
// A text label drawn with the FontLibrary's faces in the object's rectangle.
//
// `text` may carry colour markup (RichText) unless `richText` is off; `fontSize` is in canvas units
// (the em size), `lineSpacing` multiplies the face's line height. With `wrap` lines break at spaces
// to fit the rectangle's width (a word longer than the width breaks between characters), else only
// at "\n". `alignment` places the block of lines in the rectangle; lines are aligned one by one.
//
// Layout (parsing, wrapping, measuring) happens again only when something it depends on changed:
// the text, size, face, wrapping, spacing, markup flag or, with wrapping, the width. Drawing renders
// each same-coloured piece of a line once into a white texture of the TextTextureCache and tints it,
// so an unchanged label costs no allocation per frame. Markup colours replace the label's colour;
// alpha always multiplies by the label's alpha and the canvas groups'.
//
// Text from players must go through RichText::Escape before it is put into `text`.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic, public ILayoutElement {
public:
  static void Describe(TypeBuilder<Text>& t);

  std::string text;
  float fontSize = 36;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1;

  const std::string& GetText() const { return text; }
  // Reuses the string's storage: setting a text of similar length allocates nothing.
  void SetText(std::string_view value) { text.assign(value.data(), value.size()); }

  // Wrapped to the current rectangle width (canvas units); 0 for empty text.
  float PreferredHeight() override;
  // The widest line without wrapping.
  float PreferredWidth() override;

  struct Line {
    size_t begin = 0, end = 0;  // byte range in VisibleText(), trailing spaces excluded
    float width = 0;            // canvas units
  };
  // The laid-out state for the current settings (lays out first when needed).
  const std::vector<Line>& Lines();
  const std::string& VisibleText();
  float LineHeight();
  int Layouts() const { return layouts_; }

  void Draw(UiDrawContext& ctx) override;

private:
  struct Segment {
    size_t begin = 0, end = 0;  // in visible_
    size_t line = 0;
    int color = -1;  // index into runs_, -1: the label's colour
    float x = 0;     // canvas units from the line's left edge
  };
  void EnsureLayout(float width);
  void Layout(float width);
  float Measure(size_t begin, size_t end);
  bool LayoutCurrent(float width) const;

  // Inputs of the last layout.
  std::string laidText_;
  float laidSize_ = -1, laidWidth_ = -1, laidSpacing_ = -1;
  bool laidBold_ = false, laidWrap_ = false, laidRich_ = false;
  bool laidOut_ = false;
  // Results.
  std::vector<RichText::Run> runs_;
  RichText::Scratch parseScratch_;
  std::string visible_;
  std::vector<int> colorOf_;  // run index of each byte of visible_
  std::vector<Line> lines_;
  std::vector<Segment> segments_;
  float lineHeight_ = 0;
  float fontHeight_ = 0;
  float measureScale_ = 1;
  int layoutSize_ = 0;
  int layouts_ = 0;
  std::string scratch_;
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::string_view, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
};

}  // namespace engine
