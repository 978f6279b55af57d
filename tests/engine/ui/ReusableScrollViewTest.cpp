#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ReusableScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class Row : public ReusableScrollItem<int> {
public:
  int shown = -1;
  std::vector<int>* setups = nullptr;  // every Setup in call order
  void Setup(const int& v) override {
    shown = v;
    if (setups) setups->push_back(v);
  }
};

struct ScrollViewTest : uitest::UiScene {
  std::vector<int> items;
  std::vector<int> setups;
  GameObject* scrollObject = nullptr;
  GameObject* contentObject = nullptr;
  ReusableScrollView<int>* view = nullptr;
  Row* rowTemplate = nullptr;
  int created = 0;

  void SetUp() override {
    UiScene::SetUp();
    scrollObject = Box("Scroll", {0, 0}, {500, 300});
    contentObject = Rect("Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, scrollObject);
    static_cast<RectTransform&>(contentObject->transform()).SetPivot({0.5f, 1});
    GameObject* t = Rect("RowTemplate", {0.5f, 1}, {0.5f, 1}, {0, 0}, {480, 60});
    rowTemplate = t->AddComponent<Row>();
    t->SetActive(false);
    view = scrollObject->AddComponent<ReusableScrollView<int>>();
    view->scroll = static_cast<RectTransform*>(scrollObject->GetTransform());
    view->content = static_cast<RectTransform*>(contentObject->GetTransform());
    view->offsetY = 4;
    // Copies the template's placement and row component, as Instantiate does.
    view->SetRowFactory([this](ReusableScrollItem<int>& templ, RectTransform& parent) {
      created++;
      auto& tr = static_cast<RectTransform&>(templ.transform());
      GameObject* o = Rect("Row", tr.AnchorMin(), tr.AnchorMax(), tr.AnchoredPosition(), tr.SizeDelta(),
                           &parent.gameObject());
      auto* row = o->AddComponent<Row>();
      row->setups = &setups;
      return row;
    });
  }

  void Fill(int n) {
    items.resize(static_cast<size_t>(n));
    std::iota(items.begin(), items.end(), 0);
  }
  RectTransform& Content() { return static_cast<RectTransform&>(contentObject->transform()); }
  void ScrollTo(float y) {
    Content().SetAnchoredPosition({0, y});
    rt.Step();
  }
  // Shown data per row in display order; -1 for a hidden row.
  std::vector<int> Shown() {
    std::vector<int> out;
    for (const auto& r : view->ActiveItemViews()) {
      auto* row = static_cast<Row*>(r.Get());
      out.push_back(row->gameObject().ActiveSelf() ? row->shown : -1);
    }
    return out;
  }
  // Rows' y positions in display order.
  std::vector<float> Ys() {
    std::vector<float> out;
    for (const auto& r : view->ActiveItemViews()) out.push_back(r->ItemRect()->AnchoredPosition().y);
    return out;
  }
  // Children of the content in sibling order, as row data.
  std::vector<int> SiblingOrder() {
    std::vector<int> out;
    for (const auto& c : contentObject->Children()) out.push_back(c->GetComponent<Row>()->shown);
    return out;
  }
};

}  // namespace

TEST_F(ScrollViewTest, PreparesOnlyTheVisibleRows) {
  Fill(20);
  view->Setup(items, *rowTemplate);
  EXPECT_FLOAT_EQ(view->RequiredItemSpace(), 64);
  EXPECT_EQ(view->VisibleItemsCount(), 5);  // ceil(300 / 64)
  EXPECT_EQ(created, 5);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Ys(), (std::vector<float>{-30, -94, -158, -222, -286}));
  EXPECT_FLOAT_EQ(Content().GetRect().height, 20 * 64);
  EXPECT_FLOAT_EQ(Content().AnchoredPosition().y, 0);

  view->AddItem(20);  // data only
  EXPECT_EQ(items.size(), 21u);
  EXPECT_FLOAT_EQ(Content().GetRect().height, 20 * 64);
}

TEST_F(ScrollViewTest, FewerItemsThanFitMakeOneRowEach) {
  Fill(3);
  view->Setup(items, *rowTemplate);
  EXPECT_EQ(created, 3);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(Content().GetRect().height, 192);  // shorter than the 300 visible
}

TEST_F(ScrollViewTest, ContentHeightOfTenRows) {
  Fill(10);
  view->Setup(items, *rowTemplate);
  EXPECT_FLOAT_EQ(Content().GetRect().height, 640);
}

TEST_F(ScrollViewTest, ScrollingRecyclesRowsInOrder) {
  Fill(20);
  view->Setup(items, *rowTemplate);
  setups.clear();

  ScrollTo(63.9f);  // not yet a whole row
  EXPECT_EQ(view->FirstVisibleIndex(), 0);
  ScrollTo(64);  // exactly one row: the top row goes to the bottom with item 0 + 5
  EXPECT_EQ(view->FirstVisibleIndex(), 1);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(view->ActiveItemViews().back()->ItemRect()->AnchoredPosition().y, -(30 + 64 * 5));
  EXPECT_EQ(SiblingOrder().back(), 5);
  EXPECT_EQ(setups, (std::vector<int>{5}));

  ScrollTo(64 * 3 + 10);
  EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5, 6, 7}));
  setups.clear();
  ScrollTo(64 + 5);  // back up two rows in one frame: the nearer item first, placed lowest
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(setups, (std::vector<int>{2, 1}));
  EXPECT_EQ(SiblingOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Ys(), (std::vector<float>{-94, -158, -222, -286, -350}));

  ScrollTo(64 * 12);  // a jump longer than the rows: each row is set once
  setups.clear();
  ScrollTo(64 * 2);
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(setups.size(), 5u);
  EXPECT_EQ(created, 5);  // scrolling never creates rows
}

TEST_F(ScrollViewTest, RowsPastEitherEndAreHiddenAndNeverSetUp) {
  Fill(20);
  view->Setup(items, *rowTemplate);
  setups.clear();

  ScrollTo(-70);  // pulled down past the top: first index -2
  EXPECT_EQ(view->FirstVisibleIndex(), -2);
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 0, 1, 2}));
  EXPECT_TRUE(setups.empty());
  ScrollTo(0);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(setups, (std::vector<int>{3, 4}));

  ScrollTo(64 * 15);
  EXPECT_EQ(Shown(), (std::vector<int>{15, 16, 17, 18, 19}));
  setups.clear();
  ScrollTo(64 * 17 + 1);  // pulled up past the end: indices 20 and 21 do not exist
  EXPECT_EQ(Shown(), (std::vector<int>{17, 18, 19, -1, -1}));
  EXPECT_TRUE(setups.empty());
  ScrollTo(64 * 15);
  EXPECT_EQ(Shown(), (std::vector<int>{15, 16, 17, 18, 19}));
  for (int v : setups) EXPECT_TRUE(v >= 0 && v < 20) << v;

  // With fewer items than fit, any overshoot only hides rows.
  Fill(3);
  view->Setup(items, *rowTemplate);
  ScrollTo(64 * 2);
  EXPECT_EQ(Shown(), (std::vector<int>{2, -1, -1}));
  ScrollTo(0);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollViewTest, ElasticDragPastTheTopHidesRowsUntilItSpringsBack) {
  EventSystem es(rt, input);
  scrollObject->AddComponent<Image>();  // the viewport catches the drag
  auto* scroll = scrollObject->AddComponent<ScrollRect>();
  scroll->content = &Content();
  Fill(20);
  view->Setup(items, *rowTemplate);

  input.PointerDown(0, ScreenOf({0, 0}));
  rt.Step();
  input.PointerMove(0, ScreenOf({0, -200}));  // finger down: the list is pulled past its top
  rt.Step();
  EXPECT_TRUE(scroll->Dragging());
  float y = Content().AnchoredPosition().y;
  EXPECT_LT(y, -64);
  EXPECT_GT(y, -200);  // the elastic band resists
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 0, 1, 2}));

  input.PointerUp(0, ScreenOf({0, -200}));
  rt.StepFrames(90);
  EXPECT_FALSE(scroll->Dragging());
  EXPECT_NEAR(Content().AnchoredPosition().y, 0, 0.5f);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
}
