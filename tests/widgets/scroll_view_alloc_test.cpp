// The glide step runs every frame while a list glides: it must not allocate. The global
// allocation functions of this test binary count while a check is armed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Classes/widgets/MyScrollView.h"
#include "tests/support/EngineTest.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class ScrollViewAllocation : public kt::test::EngineTest {};

TEST_F(ScrollViewAllocation, GlideStepsAllocateNothing) {
    MyScrollView* view = MyScrollView::create({160, 175}, nullptr);
    view->scrollAxis = MyScrollView::kAxisBoth;  // never stops by itself
    view->layoutSign = 1;
    view->itemExtent = 35;
    view->itemTotal = 1000;
    scene()->addChild(view);
    view->resetInset();
    view->schedule(engine::selector(&MyScrollView::deaccelerateScrolling));
    stepFrames(1);

    // The step as the scheduler calls it each frame (the scheduler's own bookkeeping is
    // the engine's, not the list's).
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 100; ++i) {
        view->velocity = engine::Vec2(5, 5);
        view->deaccelerateScrolling(1.f / 60);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_TRUE(view->isGliding());
    EXPECT_GT(view->getContentOffset().y, 100);  // it did move
    view->removeFromParent();
}

}  // namespace
