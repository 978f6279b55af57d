#pragma once
// A vertical list that shows many data items with only as many row objects as fit into the visible
// area (`scroll`): when `content` has been scrolled by whole rows, the rows that left the view move
// to the other end and show the items now due.
//
// Setup(items, rowTemplate) keeps a pointer to the caller's list (not a copy; AddItem appends to it
// without touching rows or content size), reads the row height from the template, creates
// min(items, VisibleItemsCount) rows under `content` and sizes it to RequiredItemSpace × items,
// scrolled to the top. Row i sits at anchored position (0, −(itemHeight / 2 + RequiredItemSpace × i)).
//
// Each LateUpdate (after the scroll area moved the content) the first index is
// floor(trunc(content y) / RequiredItemSpace); a change by d rows recycles d rows in order, so the
// rows always hold a contiguous block of indices starting at FirstVisibleIndex (a jump of more
// rows than exist sets each row once). A row whose index lies outside the list (the content pulled
// past either end) is hidden and not set up; it shows again, set up, when its index is valid.
// Scrolling creates and destroys nothing.
//
// Rows are made by CreateRow: the row factory when one is set (SetRowFactory), else Instantiate of
// the template (its row type must be registered in the default component registry).
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReusableScrollItem.h"

namespace engine {

template <class T>
class ReusableScrollView : public Component {
public:
  using Item = ReusableScrollItem<T>;
  using RowFactory = std::function<Item*(Item& rowTemplate, RectTransform& content)>;

  static void Describe(TypeBuilder<ReusableScrollView<T>>& t) {
    t.Field("scroll", &ReusableScrollView::scroll)
        .Field("content", &ReusableScrollView::content)
        .Field("offsetY", &ReusableScrollView::offsetY);
  }

  Ref<RectTransform> scroll;
  Ref<RectTransform> content;
  int offsetY = 0;  // canvas units between rows

  void SetRowFactory(RowFactory factory) { factory_ = std::move(factory); }

  void Setup(std::vector<T>& items, Item& rowTemplate) {
    items_ = &items;
    template_ = &rowTemplate;
    PrepareScrollView();
  }
  void AddItem(T item) {
    if (items_) items_->push_back(std::move(item));
  }

  float ItemHeight() const { return itemHeight_; }
  float RequiredItemSpace() const { return itemHeight_ + static_cast<float>(offsetY); }
  int VisibleItemsCount() const {
    RectTransform* s = scroll.Get();
    float space = RequiredItemSpace();
    if (!s || !(space > 0)) return 0;
    return static_cast<int>(std::ceil(s->GetRect().height / space));
  }
  int FirstVisibleIndex() const { return firstVisibleIndex_; }
  // Rows in display order, top first.
  const std::vector<Ref<Item>>& ActiveItemViews() const { return views_; }

  // Applies the content's current scroll position (LateUpdate calls it).
  void Recycle() {
    RectTransform* c = content.Get();
    float space = RequiredItemSpace();
    if (!c || !items_ || views_.empty() || !(space > 0)) return;
    float y = c->AnchoredPosition().y;
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    if (!(std::fabs(y) < kLimit)) return;
    int first = static_cast<int>(std::floor(static_cast<float>(static_cast<int>(y)) / space));
    if (first == firstVisibleIndex_) return;
    const int rows = static_cast<int>(views_.size());
    const int d = first - firstVisibleIndex_;
    if (d > 0) {
      // Only the last `rows` moves of a long jump leave a trace: skip the rest.
      for (int k = d > rows ? d - rows : 0; k < d; ++k) {
        Ref<Item> row = views_.front();
        views_.erase(views_.begin());
        views_.push_back(row);
        Show(row.Get(), firstVisibleIndex_ + k + rows, true);
      }
    } else {
      int n = -d;
      int index = first + (n < rows ? n : rows) - 1;
      for (int k = 0; k < n && k < rows; ++k, --index) {
        Ref<Item> row = views_.back();
        views_.pop_back();
        views_.insert(views_.begin(), row);
        Show(row.Get(), index, false);
      }
    }
    firstVisibleIndex_ = first;
  }

  void LateUpdate() override { Recycle(); }

protected:
  virtual Item* CreateRow(Item& rowTemplate, RectTransform& parent) {
    if (factory_) return factory_(rowTemplate, parent);
    return Instantiate(rowTemplate, &parent);
  }

private:
  void PrepareScrollView() {
    for (Ref<Item>& r : views_)
      if (Item* row = r.Get()) Destroy(&row->gameObject());
    views_.clear();
    firstVisibleIndex_ = 0;
    RectTransform* c = content.Get();
    Transform* tt = template_->gameObject().GetTransform();
    if (!c || !tt->IsRect()) {
      Log::Error("ReusableScrollView on {} needs its content and a row template with a RectTransform",
                 gameObject().Path());
      return;
    }
    itemHeight_ = static_cast<RectTransform*>(tt)->GetRect().height;
    const int count = static_cast<int>(items_->size());
    const int visible = VisibleItemsCount();
    for (int i = 0; i < count && i < visible; ++i) {
      Item* row = CreateRow(*template_, *c);
      if (!row) break;
      if (row->gameObject().Parent() != &c->gameObject()) row->gameObject().SetParent(&c->gameObject(), false);
      row->gameObject().SetActive(true);
      row->Init();
      row->Setup((*items_)[static_cast<size_t>(i)]);
      Place(*row, i);
      views_.emplace_back(row);
    }
    c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, RequiredItemSpace() * static_cast<float>(count));
    c->SetAnchoredPosition({c->AnchoredPosition().x, 0});
  }

  void Place(Item& row, int index) {
    if (RectTransform* rt = row.ItemRect())
      rt->SetAnchoredPosition({0, -(itemHeight_ * 0.5f + RequiredItemSpace() * static_cast<float>(index))});
  }

  // Gives `row` the item at `index`: placed, moved to the end (or the start) of content's children,
  // set up and shown, or hidden when the index is outside the list.
  void Show(Item* row, int index, bool toEnd) {
    if (!row) return;
    Place(*row, index);
    if (toEnd) row->transform().SetAsLastSibling();
    else row->transform().SetAsFirstSibling();
    const bool valid = index >= 0 && index < static_cast<int>(items_->size());
    if (!valid) {
      row->gameObject().SetActive(false);
      return;
    }
    row->gameObject().SetActive(true);
    row->Setup((*items_)[static_cast<size_t>(index)]);
  }

  std::vector<T>* items_ = nullptr;
  Item* template_ = nullptr;  // the caller's template object; used only inside Setup
  RowFactory factory_;
  std::vector<Ref<Item>> views_;
  float itemHeight_ = 0;
  int firstVisibleIndex_ = 0;
};

}  // namespace engine
