#include "engine/assets/JsonFile.h"

#include <algorithm>

#include "engine/assets/AssetFile.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Second pass over text that failed to parse: builds nothing, only hears where and why it failed.
class ErrorFinder : public nlohmann::json_sax<json> {
public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    offset = position;
    message = ex.what();
    return false;
  }
  std::size_t offset = 0;
  std::string message;
};

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// keep what follows.
std::string CleanMessage(std::string m) {
  if (m.size() > 1 && m[0] == '[') {
    size_t close = m.find("] ");
    if (close != std::string::npos) m = m.substr(close + 2);
  }
  if (m.rfind("parse error", 0) == 0) {
    size_t colon = m.find(": ");
    if (colon != std::string::npos) m = m.substr(colon + 2);
  }
  return m;
}

}  // namespace

bool JsonFile::Parse(std::string_view text, json& out, std::string& error) {
  json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (!parsed.is_discarded()) {
    out = std::move(parsed);
    return true;
  }
  ErrorFinder finder;
  json::sax_parse(text.begin(), text.end(), &finder, nlohmann::detail::input_format_t::json, /*strict=*/true,
                  /*ignore_comments=*/true);
  // The offset counts the characters read, the offending one (or the end of the text) included.
  const size_t offset = finder.offset;
  const size_t end = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      line++;
      lineStart = i + 1;
    }
  }
  const size_t column = std::max<size_t>(offset > lineStart ? offset - lineStart : 1, 1);
  error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
          (finder.message.empty() ? std::string("not valid JSON") : CleanMessage(finder.message));
  return false;
}

bool JsonFile::Read(const std::filesystem::path& file, json& out, std::string& error) {
  std::string text;
  if (!AssetFile::Read(file, text, error)) return false;
  return Parse(text, out, error);
}

}  // namespace engine
