#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"

ReturnZhaoCaiMaoData* ReturnZhaoCaiMaoData::instance() {
    static ReturnZhaoCaiMaoData* model = new ReturnZhaoCaiMaoData();
    return model;
}
