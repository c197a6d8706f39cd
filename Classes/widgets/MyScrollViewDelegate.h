// The receiver of a scroll view's notices; both have empty defaults.
#pragma once

class MyScrollView;

class MyScrollViewDelegate {
public:
    virtual ~MyScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(MyScrollView* view) {}
    virtual void scrollViewDidMove(MyScrollView* view) {}
};
