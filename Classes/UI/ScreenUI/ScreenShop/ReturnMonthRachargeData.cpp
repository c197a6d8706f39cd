#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"

void ReturnMonthRachargeData::returnRewardsListData(TMInputStream*) {}
