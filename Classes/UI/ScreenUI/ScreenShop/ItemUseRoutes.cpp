// Reply branch of the item use ("ie"), sent by the bag and the not-enough popup. A pet-skin
// item is answered by "i0" instead, whose branch closes the "ie" wait.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"
#include "Classes/net/ReturnCommandData.h"

namespace kt::routes {
namespace {

constexpr int kStatusAttributeFull = 203;

void itemUsed(const KTReply& r) {
    if (r.status == 0) {
        ReturnUseItemData::shared()->returnUseItemData(r.stream);
    } else if (r.status == kStatusAttributeFull) {
        ReturnCommandData::toastText("您的属性已经满了，再吃就浪费了哦！");
    }
    ReturnCommandData::closeWait("ie");
}

}  // namespace

void installItemUseRoutes() { ReturnCommandData::registerBranch("ie", itemUsed); }

}  // namespace kt::routes
