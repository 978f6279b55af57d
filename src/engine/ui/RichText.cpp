/*
 * Turns colour markup into runs in three passes: Tokenize cuts the string into literals and
 * well-formed tags, a stack pairs closing tags with opening ones, and a last pass emits the text
 * while a second stack tracks the current colour. Pairing has to finish before anything is
 * emitted, because an opening tag is shown as typed or hidden depending on whether its close turns
 * up later. Tokens are views into the markup, so those left in a Scratch mean something only while
 * that markup exists.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

using TokenKind = RichText::Scratch::Kind;
using Token = RichText::Scratch::Token;

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of `s`; returns its length or 0.
size_t MatchOpen(std::string_view s, Color& out) {
  constexpr std::string_view kPrefix = "<color=#";
  if (s.substr(0, kPrefix.size()) != kPrefix) return 0;
  size_t i = kPrefix.size();
  size_t digits = 0;
  while (i + digits < s.size() && HexDigit(s[i + digits]) >= 0) digits++;
  // The scan above took every hex digit, so seven or nine digits fail here instead of matching a
  // shorter prefix. The length test comes before the last index because the text may end without a
  // ">".
  if ((digits != 6 && digits != 8) || i + digits >= s.size() || s[i + digits] != '>') return 0;
  auto byte = [&](size_t k) {
    // Two digits become 0..1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    return static_cast<float>(HexDigit(s[i + 2 * k]) * 16 + HexDigit(s[i + 2 * k + 1])) / 255.0f;
  };
  out = Color{byte(0), byte(1), byte(2), digits == 8 ? byte(3) : 1.0f};
  return i + digits + 1;
}

void Tokenize(std::string_view s, std::vector<Token>& tokens) {
  constexpr std::string_view kClose = "</color>";
  size_t literalStart = 0;
  size_t i = 0;
  auto flush = [&](size_t end) {
    if (end > literalStart)
      tokens.push_back({TokenKind::Literal, s.substr(literalStart, end - literalStart), {}});
  };
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    Color c;
    if (size_t n = MatchOpen(s.substr(i), c)) {
      flush(i);
      tokens.push_back({TokenKind::Open, s.substr(i, n), c});
      i += n;
      literalStart = i;
    } else if (s.substr(i, kClose.size()) == kClose) {
      flush(i);
      tokens.push_back({TokenKind::Close, s.substr(i, kClose.size()), {}});
      i += kClose.size();
      literalStart = i;
    } else {
      // A "<" that starts no valid tag stays in the pending literal, since literalStart does not
      // move.
      ++i;
    }
  }
  flush(s.size());
}

// Appends literal text with the two entities decoded.
void AppendDecoded(std::string& out, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // Decoded output is not scanned again, so "&amp;lt;" yields "&lt;" and not "<". Any other "&"
    // is copied unchanged.
    if (text[i] == '&') {
      if (text.substr(i, 4) == "&lt;") {
        out.push_back('<');
        i += 4;
        continue;
      }
      if (text.substr(i, 5) == "&amp;") {
        out.push_back('&');
        i += 5;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
}

}  // namespace

void RichText::Parse(std::string_view markup, std::vector<Run>& out) {
  Scratch scratch;
  Parse(markup, out, scratch);
}

void RichText::Parse(std::string_view markup, std::vector<Run>& out, Scratch& scratch) {
  size_t runCount = 0;  // runs in use; `out` entries beyond it are recycled
  auto startRun = [&](bool has, Color c) {
    if (runCount == out.size()) out.emplace_back();
    Run& run = out[runCount++];
    // Clearing instead of replacing the run lets its string storage be reused.
    run.text.clear();
    run.hasColor = has;
    run.color = has ? c : Color{};
  };
  if (markup.find_first_of("<&") == std::string_view::npos) {
    // No tag and no entity (a count, most labels): one run.
    if (!markup.empty()) {
      startRun(false, {});
      out[0].text.assign(markup.data(), markup.size());
    }
    out.resize(runCount);
    return;
  }
  std::vector<Token>& tokens = scratch.tokens;
  tokens.clear();
  Tokenize(markup, tokens);

  std::vector<size_t>& open = scratch.open;
  open.clear();
  // A close pairs with the nearest open tag still waiting. With two opens and one close, the inner
  // open is matched and the outer one stays unmatched, so it is shown as text.
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
      tokens[open.back()].matched = true;
      tokens[i].matched = true;
      open.pop_back();
    }
  }

  std::vector<Color>& colors = scratch.colors;
  colors.clear();
  auto current = [&](bool& has) {
    has = !colors.empty();
    return has ? colors.back() : Color{};
  };
  auto append = [&](std::string_view text, bool decode) {
    if (text.empty()) return;
    bool has;
    Color c = current(has);
    // Text joins the previous run unless the colour state changes, so an unmatched tag and the
    // plain text around it form one run.
    if (runCount == 0 || out[runCount - 1].hasColor != has || (has && !(out[runCount - 1].color == c)))
      startRun(has, c);
    if (decode)
      AppendDecoded(out[runCount - 1].text, text);
    else
      out[runCount - 1].text.append(text);
  };
  // The colour stack is never popped while empty: a matched close always comes after its own
  // matched open.
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Literal)
      append(t.source, true);
    else if (!t.matched)
      append(t.source, false);
    else if (t.kind == TokenKind::Open)
      colors.push_back(t.color);
    else
      colors.pop_back();
  }
  out.resize(runCount);
  std::erase_if(out, [](const Run& r) { return r.text.empty(); });
}

std::vector<RichText::Run> RichText::Parse(std::string_view markup) {
  std::vector<Run> runs;
  Parse(markup, runs);
  return runs;
}

std::string RichText::Strip(std::string_view markup) {
  std::string s;
  for (const Run& r : Parse(markup)) s += r.text;
  return s;
}

// Escaping "&" as well makes a typed "&lt;" become "&amp;lt;", which Parse shows as typed. A ">"
// can stay, because no tag starts without "<".
std::string RichText::Escape(std::string_view plain) {
  std::string s;
  s.reserve(plain.size());
  for (char c : plain) {
    if (c == '<')
      s += "&lt;";
    else if (c == '&')
      s += "&amp;";
    else
      s.push_back(c);
  }
  return s;
}

}  // namespace engine
