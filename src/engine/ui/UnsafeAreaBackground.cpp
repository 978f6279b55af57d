/*
 * Moves the rect's lower anchors to the safe area's top on enable: a top of 0.9 leaves it the
 * upper tenth.
 */
#include "engine/ui/UnsafeAreaBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SafeAreaUtils.h"

namespace engine {

void UnsafeAreaBackground::OnEnable() {
  if (!rectTransform.Get() && gameObject().GetTransform()->IsRect())
    rectTransform = static_cast<RectTransform*>(gameObject().GetTransform());
  if (RectTransform* rt = rectTransform.Get()) rt->SetAnchors({0, SafeAreaUtils::GetAnchorMax().y}, {1, 1});
}

}  // namespace engine
