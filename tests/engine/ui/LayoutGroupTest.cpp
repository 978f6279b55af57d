// The two layout groups: a centred row and a top-down stack of a rect's active children, laid out
// again in the frame a child is added or switched off, and nowhere else.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

struct LayoutGroupTest : uitest::UiScene {
  RectTransform* RectOf(GameObject* o) { return static_cast<RectTransform*>(o->GetTransform()); }
  // Anchored positions in the order of the given list, including children that are switched off,
  // so callers index single children when one is inactive.
  std::vector<float> Xs(const std::vector<GameObject*>& children) {
    std::vector<float> xs;
    for (GameObject* c : children) xs.push_back(RectOf(c)->AnchoredPosition().x);
    return xs;
  }
  std::vector<float> Ys(const std::vector<GameObject*>& children) {
    std::vector<float> ys;
    for (GameObject* c : children) ys.push_back(RectOf(c)->AnchoredPosition().y);
    return ys;
  }
};

TEST_F(LayoutGroupTest, ARowIsCentredAndFollowsItsActiveChildren) {
  GameObject* row = Box("Points", {0, 0}, {600, 60});
  std::vector<GameObject*> points;
  // The y of 7 is there to show that the row moves its children sideways only.
  for (int i = 0; i < 3; ++i) points.push_back(Box("Point", {0, 7}, {40, 40}, row));
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->Layout();  // a field set after the component became active takes effect on the next layout
  rt.Step();
  // Three widths of 40 and two gaps of 10 make 140, so the row starts at -70 and the centres fall
  // on -50, 0 and 50.
  EXPECT_EQ(Xs(points), (std::vector<float>{-50, 0, 50}));
  EXPECT_FLOAT_EQ(RectOf(points[0])->AnchoredPosition().y, 7) << "the row keeps each child's height offset";

  // A hidden child gives up both its width and one gap: 90 in total, with centres at -25 and 25.
  points[1]->SetActive(false);
  rt.Step();
  EXPECT_FLOAT_EQ(RectOf(points[0])->AnchoredPosition().x, -25);
  EXPECT_FLOAT_EQ(RectOf(points[2])->AnchoredPosition().x, 25);

  points.push_back(Box("Point", {0, 0}, {40, 40}, row));
  rt.Step();
  EXPECT_FLOAT_EQ(RectOf(points[0])->AnchoredPosition().x, -50);
  EXPECT_FLOAT_EQ(RectOf(points[3])->AnchoredPosition().x, 50);
}

TEST_F(LayoutGroupTest, AStackRunsDownFromTheTopAndSizesItsRect) {
  // The height starts at 0 and is left to the stack to fill in.
  GameObject* rows = Rect("Rows", {0.5f, 1}, {0.5f, 1}, {0, 0}, {900, 0});
  std::vector<GameObject*> children = {Box("A", {0, 0}, {900, 64}, rows), Box("B", {0, 0}, {900, 30}, rows)};
  auto* stack = rows->AddComponent<VerticalLayoutGroup>();
  stack->spacing = 8;
  stack->paddingTop = 4;
  stack->Layout();
  rt.Step();
  // Each value is the child's top edge below the rect's top: 4 for the padding, then 4 + 64 + 8 =
  // 76.
  EXPECT_EQ(Ys(children), (std::vector<float>{-4, -76}));
  EXPECT_FLOAT_EQ(RectOf(rows)->SizeDelta().y, 4 + 64 + 8 + 30);

  children.push_back(Box("C", {0, 0}, {900, 64}, rows));
  rt.Step();
  EXPECT_FLOAT_EQ(RectOf(children[2])->AnchoredPosition().y, -114);
  // The gap is counted between children only, with none after the last one.
  EXPECT_FLOAT_EQ(RectOf(rows)->SizeDelta().y, 4 + 64 + 8 + 30 + 8 + 64);
}

}  // namespace
