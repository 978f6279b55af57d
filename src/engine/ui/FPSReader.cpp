/*
 * Copies the counter's rate into the label, doing nothing while either reference is empty.
 */
#include "engine/ui/FPSReader.h"

#include <fmt/format.h>

#include <string_view>

namespace engine {

void FPSReader::Update() {
  Text* label = fpsText.Get();
  FPSCounter* counter = fpsCounter.Get();
  if (!label || !counter) return;
  char buffer[32];
  auto r = fmt::format_to_n(buffer, sizeof buffer, "{:02.0f}", counter->CurrentFps());
  // format_to_n reports the full untruncated length, so it is capped at the buffer size; no
  // terminator is written.
  std::string_view shown(buffer, r.size < sizeof buffer ? r.size : sizeof buffer);
  if (label->GetText() != shown) label->SetText(shown);
}

}  // namespace engine
