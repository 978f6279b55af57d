/*
 * Answers whether a named wave of the loaded level has started. Query derives this from two
 * sources: the name lists stored on the timeline, and the entries of the WaveEnabler on the same
 * object. No started flag is kept.
 */
#include "game/levels/LevelTimeline.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneObjectUtils.h"
#include "game/enemies/WaveEnabler.h"

namespace game {

void LevelTimeline::Describe(engine::TypeBuilder<LevelTimeline>& t) {
  t.Field("level", &LevelTimeline::level)
      .Field("waves", &LevelTimeline::waves)
      .Field("skippedWaves", &LevelTimeline::skippedWaves)
      .Field("cutSeconds", &LevelTimeline::cutSeconds);
}

LevelTimeline::WaveState LevelTimeline::Query(engine::SceneManager& scenes, std::string_view wave,
                                              std::string* waveNames) {
  const std::vector<LevelTimeline*> all =
      engine::SceneObjectUtils::FindObjectsOfTypeAll<LevelTimeline>(scenes);
  if (all.empty()) return WaveState::NoLevel;
  // With several timelines loaded, the last in the list answers.
  const LevelTimeline& timeline = *all.back();
  if (waveNames) {
    // Cleared only once a timeline exists, so on NoLevel the caller's string keeps its old
    // content.
    waveNames->clear();
    for (const auto* list : {&timeline.skippedWaves, &timeline.waves})
      for (const std::string& w : *list) *waveNames += (waveNames->empty() ? "\"" : ", \"") + w + "\"";
  }
  auto has = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), wave) != list.end();
  };
  // Tested first, so a name in both lists counts as Skipped.
  if (has(timeline.skippedWaves)) return WaveState::Skipped;
  if (!has(timeline.waves)) return WaveState::Unknown;
  const auto* enabler = timeline.GetGameObject()->GetComponent<WaveEnabler>();
  // A known wave is Pending while an entry still refers to an object of that name; without such an
  // entry, or without an enabler, it counts as Started.
  if (enabler)
    for (const WaveEnable& entry : enabler->wavesToEnable)
      if (const engine::GameObject* o = entry.waveObject.Get(); o && o->Name() == wave)
        return WaveState::Pending;
  return WaveState::Started;
}

}  // namespace game
