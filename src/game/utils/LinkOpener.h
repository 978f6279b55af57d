#pragma once
// Opens `url` (UrlOpener::Open) each time the Button on its own object is clicked. It subscribes
// when it starts and holds the subscription for its own life, so a button that is hidden and
// shown again keeps its link. An object without a Button is a set-up fault, logged as an error
// naming the object; the link then never opens.
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class LinkOpener : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LinkOpener>& t) { t.Field("url", &LinkOpener::url); }

  std::string url;

  void Start() override;

private:
  engine::Subscription click_;
};

}  // namespace game
