// The management screens' lists: vertical, their rows placed downward from the top, so they
// scroll down to the rows below the view. The list hears a touch before its screen (which
// claims every touch) and passes it on, so the rows' buttons still take their taps.
#pragma once

#include "Classes/widgets/MyScrollView.h"

inline MyScrollView* makeRowList(const engine::Size& view, float rowHeight, int touchPriority, const char* name) {
    MyScrollView* list = MyScrollView::create(view, nullptr);
    list->setName(name);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->itemExtent = rowHeight;
    list->setTouchPriority(touchPriority - 1);
    list->setIsSwallowTouch(false);
    return list;
}
