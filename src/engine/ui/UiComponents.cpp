/*
 * Ties component classes to the names by which scene and prefab files refer to them.
 * RegisterUiComponents makes one pass over the registry it is given and keeps no state of its own,
 * so it has to run before a file that uses these names is loaded. A new interface component needs
 * its header included above and a line in the function.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/AnimationEndedNotifier.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FPSCounter.h"
#include "engine/ui/FPSReader.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PreferredHeightFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeCanvasArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollbarFixedSize.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TargetFrameRateSwitcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPositioner.h"
#include "engine/ui/UnsafeAreaBackground.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& r) {
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<RectMask2D>("RectMask2D");
  // Image and Text are registered together with Graphic, the type UiRenderer::DrawTree casts
  // components to when it looks for something to draw.
  r.Register<Image, Graphic>("Image");
  r.Register<Text, Graphic>("Text");
  // Button, Slider and InputField likewise name Selectable as a second type, so the three are tied
  // to one shared type as well as to their own.
  r.Register<Button, Selectable>("Button");
  r.Register<Slider, Selectable>("Slider");
  r.Register<InputField, Selectable>("InputField");
  r.Register<LayoutElement>("LayoutElement");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<Scrollbar>("Scrollbar");
  r.Register<ScrollbarFixedSize>("ScrollbarFixedSize");
  r.Register<SafeCanvasArea>("SafeCanvasArea");
  r.Register<UnsafeAreaBackground>("UnsafeAreaBackground");
  r.Register<PreferredHeightFitter>("PreferredHeightFitter");
  r.Register<FPSCounter>("FPSCounter");
  r.Register<FPSReader>("FPSReader");
  r.Register<TargetFrameRateSwitcher>("TargetFrameRateSwitcher");
  r.Register<AnimationEndedNotifier>("AnimationEndedNotifier");
  r.Register<UIPositioner>("UIPositioner");
}

}  // namespace engine
