/*
 * Breaks a label's text into lines and same-coloured segments, then draws them as tinted white
 * textures. Layout works in canvas units and is cached against a copy of its inputs, which the
 * getters and Draw compare before using the results. Draw takes the pixel size from the current
 * transform, so a change of scale needs other textures but no new layout. Segments refer to lines
 * and runs by index, so these vectors must be rebuilt together.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {
constexpr float kNoWidth = std::numeric_limits<float>::infinity();

// Steps over one UTF-8 character by skipping continuation bytes (10xxxxxx), so a cut never splits
// a character: from a two-byte character at 4 it returns 6.
size_t NextCodePoint(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}
}  // namespace

bool Text::LayoutCurrent(float width) const {
  // The text is compared last, after the cheap fields. Width counts only with wrapping, so
  // resizing an unwrapped label keeps its layout.
  return laidOut_ && laidSize_ == fontSize && laidBold_ == bold && laidWrap_ == wrap &&
         laidRich_ == richText && laidSpacing_ == lineSpacing && (!wrap || laidWidth_ == width) &&
         laidText_ == text;
}

void Text::EnsureLayout(float width) {
  if (!LayoutCurrent(width)) Layout(width);
}

float Text::Measure(size_t begin, size_t end) {
  if (end <= begin) return 0;
  TTF_Font* font = FontLibrary::Shared().Get(bold, layoutSize_);
  if (!font) return 0;
  // SDL_ttf needs a terminated string, so the range is copied into a buffer whose storage is
  // reused between calls.
  scratch_.assign(visible_, begin, end - begin);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w) * measureScale_;
}

void Text::Layout(float width) {
  layouts_++;
  // The inputs are recorded before the early return below, so a missing font or empty text also
  // counts as laid out and is not tried again until an input changes.
  laidOut_ = true;
  laidText_.assign(text);
  laidSize_ = fontSize;
  laidBold_ = bold;
  laidWrap_ = wrap;
  laidRich_ = richText;
  laidSpacing_ = lineSpacing;
  laidWidth_ = width;

  if (richText) {
    RichText::Parse(text, runs_, parseScratch_);
  } else {
    runs_.clear();
    if (!text.empty()) runs_.push_back({text, false, {}});
  }
  visible_.clear();
  colorOf_.clear();
  for (size_t r = 0; r < runs_.size(); ++r) {
    visible_ += runs_[r].text;
    // One entry per byte lets the segment loop compare colours by position. Runs without a colour
    // share -1, so neighbouring ones merge into one segment.
    colorOf_.insert(colorOf_.end(), runs_[r].text.size(), runs_[r].hasColor ? static_cast<int>(r) : -1);
  }
  lines_.clear();
  segments_.clear();
  lineHeight_ = fontHeight_ = 0;

  layoutSize_ = std::max(1, static_cast<int>(std::lround(fontSize)));
  // Fonts are opened at whole sizes: a fontSize of 20.4 is measured at 20 and the results are
  // scaled by 1.02.
  measureScale_ = fontSize > 0 ? fontSize / static_cast<float>(layoutSize_) : 0;
  TTF_Font* font = fontSize > 0 ? FontLibrary::Shared().Get(bold, layoutSize_) : nullptr;
  if (!font || visible_.empty()) return;
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(font)) * measureScale_ * lineSpacing;
  fontHeight_ = static_cast<float>(TTF_FontHeight(font)) * measureScale_;

  const float maxWidth = wrap ? width : kNoWidth;
  size_t p0 = 0;
  // Each outer pass takes one stretch between newlines, each inner pass one line of it.
  while (true) {
    size_t p1 = visible_.find('\n', p0);
    if (p1 == std::string::npos) p1 = visible_.size();
    size_t lineStart = p0;
    while (true) {
      // fitEnd is where the line stops and nextStart where the following one begins; the spaces
      // between them are dropped. Starting nextStart at p1 lets an empty stretch still yield one
      // empty line.
      size_t pos = lineStart, fitEnd = lineStart, nextStart = p1;
      bool any = false;
      while (pos < p1) {
        size_t wordEnd = pos;
        while (wordEnd < p1 && visible_[wordEnd] != ' ') ++wordEnd;
        size_t spaceEnd = wordEnd;
        while (spaceEnd < p1 && visible_[spaceEnd] == ' ') ++spaceEnd;
        // The line is measured from its start each time, so spaces and kerning count; 0.01 absorbs
        // rounding. If "aa bb" fits and "aa bb cc" does not, the line is bytes 0 to 5 and the next
        // begins at 6.
        if (maxWidth == kNoWidth || Measure(lineStart, wordEnd) <= maxWidth + 0.01f) {
          fitEnd = wordEnd;
          nextStart = spaceEnd;
          pos = spaceEnd;
          any = true;
          continue;
        }
        if (!any) {
          // A word wider than the line: as many characters as fit, at least one.
          size_t cut = NextCodePoint(visible_, lineStart);
          // The first character was taken unmeasured, so lineStart moves on and the loop ends even
          // at zero width.
          while (cut < wordEnd) {
            size_t next = NextCodePoint(visible_, cut);
            if (Measure(lineStart, next) > maxWidth + 0.01f) break;
            cut = next;
          }
          fitEnd = nextStart = cut;
        } else {
          nextStart = pos;
        }
        break;
      }
      lines_.push_back({lineStart, fitEnd, Measure(lineStart, fitEnd)});
      if (nextStart >= p1) break;
      lineStart = nextStart;
    }
    if (p1 >= visible_.size()) break;
    p0 = p1 + 1;
    if (p0 == visible_.size()) {  // a closing "\n" starts one more, empty line
      lines_.push_back({p0, p0, 0});
      break;
    }
  }

  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    size_t b = line.begin;
    while (b < line.end) {
      size_t e = b;
      while (e < line.end && colorOf_[e] == colorOf_[b]) ++e;
      // The offset is the measured width of everything before the segment on its line. An empty
      // line gets no segment but still counts towards the block's height.
      segments_.push_back({b, e, l, colorOf_[b], Measure(line.begin, b)});
      b = e;
    }
  }
}

const std::vector<Text::Line>& Text::Lines() {
  RectTransform* rt = GetRectTransform();
  EnsureLayout(rt ? rt->GetRect().width : kNoWidth);
  return lines_;
}

const std::string& Text::VisibleText() {
  Lines();
  return visible_;
}

float Text::LineHeight() {
  Lines();
  return lineHeight_;
}

float Text::PreferredHeight() {
  const auto& lines = Lines();
  return visible_.empty() ? 0.0f : static_cast<float>(lines.size()) * lineHeight_;
}

float Text::PreferredWidth() {
  bool wasWrap = wrap;
  // Lays out with wrapping off for a moment. This replaces the cached wrapped layout, so the next
  // use with wrapping on lays out again.
  wrap = false;
  EnsureLayout(kNoWidth);
  float w = 0;
  for (const Line& l : lines_) w = std::fmax(w, l.width);
  wrap = wasWrap;
  return w;
}

void Text::Draw(UiDrawContext& ctx) {
  RectTransform* rt = GetRectTransform();
  if (!rt || !ctx.text) return;
  Color base = DrawColor();
  if (!(ctx.groupAlpha > 0)) return;
  engine::Rect r = rt->GetRect();
  EnsureLayout(r.width);
  if (segments_.empty()) return;

  Affine2 m = ctx.worldToPixels * rt->WorldMatrix();
  // The lengths of the mapped unit vectors are pixels per canvas unit on each axis. They divide
  // below, so a collapsed scale ends here.
  float pxX = m.ApplyVector({1, 0}).Magnitude(), pxY = m.ApplyVector({0, 1}).Magnitude();
  if (!(pxX > 1e-6f) || !(pxY > 1e-6f)) return;
  // A fontSize of 36 at 1.5 pixels per unit renders at 54.
  int pixelSize = static_cast<int>(std::lround(fontSize * pxY));
  if (pixelSize < 1) return;
  if (pixelSize > FontLibrary::kMaxPixelSize) pixelSize = FontLibrary::kMaxPixelSize;

  float blockHeight = static_cast<float>(lines_.size()) * lineHeight_;
  // Relies on TextAnchor listing its values row by row: MiddleRight is 5, giving column 2 and row
  // 1.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = row == 0 ? r.yMax() : (row == 1 ? r.Center().y + blockHeight * 0.5f : r.yMin() + blockHeight);

  std::vector<SDL_Vertex>& out = *ctx.vertices;
  const bool axisAligned = IsAxisAligned(m);
  // One white texture over the canvas rectangle from (x0, top y1) with its pixel size.
  auto drawTexture = [&](TextureId id, int width, int height, float x0, float y1, SDL_Color col) {
    // Dividing by the scale that the matrix applies again keeps one texture pixel to one target
    // pixel.
    const float x1 = x0 + static_cast<float>(width) / pxX, y0 = y1 - static_cast<float>(height) / pxY;
    if (axisAligned) {
      const ScreenRect sr = ToScreenRect(m, {x0, y0, x1 - x0, y1 - y0});
      ctx.backend.DrawRect(id, sr.rect, {col.r, col.g, col.b, col.a}, sr.flipX, sr.flipY);
      return;
    }
    Vec2 tl = m.Apply({x0, y1}), tr = m.Apply({x1, y1}), bl = m.Apply({x0, y0}), br = m.Apply({x1, y0});
    out.clear();
    out.push_back({{tl.x, tl.y}, col, {0, 0}});
    out.push_back({{tr.x, tr.y}, col, {1, 0}});
    out.push_back({{br.x, br.y}, col, {1, 1}});
    out.push_back({{tl.x, tl.y}, col, {0, 0}});
    out.push_back({{br.x, br.y}, col, {1, 1}});
    out.push_back({{bl.x, bl.y}, col, {0, 1}});
    ctx.backend.DrawGeometry(id, out.data(), static_cast<int>(out.size()), nullptr, 0, BlendMode::Normal);
  };
  std::string_view visible(visible_);
  for (const Segment& s : segments_) {
    const Line& line = lines_[s.line];
    float left =
        column == 0 ? r.x : (column == 1 ? r.x + (r.width - line.width) * 0.5f : r.xMax() - line.width);
    Color c = base;
    if (s.color >= 0) {
      const Color& mc = runs_[static_cast<size_t>(s.color)].color;
      // Markup colours are multiplied by the tint too, so a control's pressed or disabled colour
      // reaches them.
      c = {mc.r * tint.r, mc.g * tint.g, mc.b * tint.b, mc.a * base.a};
    }
    if (!(c.a > 0)) continue;
    const SDL_Color col = ToSdlColor(c, ctx.groupAlpha);
    const uint8_t modulation = ModulationOf({col.r, col.g, col.b, col.a}, BlendMode::Normal);
    const std::string_view piece = visible.substr(s.begin, s.end - s.begin);
    float x0 = left + s.x;
    const float y1 = top - static_cast<float>(s.line) * lineHeight_;
    if (TextTextureCache::DrawnByGlyphs(piece)) {
      for (char ch : piece) {
        const TextTextureCache::Glyph g = ctx.text->GetGlyph(ch, pixelSize, bold, modulation);
        if (g.id) drawTexture(g.id, g.width, g.height, x0, y1, col);
        // Advances are in pixels, so they are converted to canvas units. A space has no texture
        // but still moves the position.
        x0 += static_cast<float>(g.advance) / pxX;
      }
      continue;
    }
    TextTextureCache::Entry tex = ctx.text->Get(piece, pixelSize, bold, modulation);
    if (tex.id) drawTexture(tex.id, tex.width, tex.height, x0, y1, col);
  }
}

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize, 1.0f, 512.0f)
      .Field("bold", &Text::bold)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("richText", &Text::richText)
      .Field("lineSpacing", &Text::lineSpacing, 0.1f, 10.0f);
}

}  // namespace engine
