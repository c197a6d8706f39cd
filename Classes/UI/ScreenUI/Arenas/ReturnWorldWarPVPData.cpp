#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"

std::string ReturnWorldWarPVPData::getServerId(const std::string& text) {
    const size_t underscore = text.find('_');
    return "[" + (underscore == std::string::npos ? std::string() : text.substr(underscore + 1)) + "]";
}
