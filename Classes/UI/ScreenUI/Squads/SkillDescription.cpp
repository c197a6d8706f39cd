/*
 * Builds a skill's effect line from two halves that meet in one label: the template of the skill's
 * type, and the skill's x, y and z as strings in marker order. Both halves start from the type,
 * looked up in card table 7, which fillOf sorts into a Fill pattern. createDescriptionLabel
 * settles the numbers first and gives null before it reads a template when the type has no line.
 */
#include "Classes/UI/ScreenUI/Squads/SkillDescription.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "engine/Log.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMUtils.h"

namespace kt::skills {

namespace {

// The letters spell the numbers in marker order, so XYZY puts y in twice. None is a line without
// numbers, while NoLine is no line at all.
enum class Fill { XY, Y, XYZ, XYZY, XYY, X, YZ, None, XZ, NoLine };

Fill fillOf(int type) {
    switch (type) {
    case 4:
    case 32:
    case 36:
    case 37: return Fill::Y;
    case 5:
    case 44:
    case 46:
    case 48:
    case 49:
    case 50:
    case 51:
    case 56:
    case 58:
    case 59:
    case 62:
    case 63:
    case 64:
    case 66:
    case 69: return Fill::XYZ;
    case 6:
    case 8:
    case 17:
    case 18: return Fill::XYZY;
    case 13: return Fill::XYY;
    case 15:
    case 16:
    case 28:
    case 31:
    case 34:
    case 35:
    case 42:
    case 53:
    case 92:
    case 94:
    case 95: return Fill::X;
    case 29: return Fill::YZ;
    case 30: return Fill::None;
    case 38: return Fill::XZ;
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 19:
    case 20:
    case 21:
    case 22:
    case 33:
    case 41:
    case 45:
    case 47:
    case 52:
    case 54:
    case 55:
    case 57:
    case 60:
    case 61:
    case 65:
    case 67:
    case 68:
    case 93:
    case 96:
    case 97:
    case 98:
    case 99: return Fill::XY;
    default: return Fill::NoLine;  // 23-27, 39, 40, 43, 70-91, above 99, below 0
    }
}

int skillType(int skillId) { return KTStatic::shared()->getCardJsonByInt(7, skillId, "type"); }

}  // namespace

// With x 5, y 10 and z 3, type 6 gives 5, 10, 3, 10 and type 29 gives 10, 3.
std::optional<std::vector<std::string>> descriptionFills(int type, int x, int y, int z) {
    const std::string X = std::to_string(x), Y = std::to_string(y), Z = std::to_string(z);
    switch (fillOf(type)) {
    case Fill::XY: return std::vector<std::string>{X, Y};
    case Fill::Y: return std::vector<std::string>{Y};
    case Fill::XYZ: return std::vector<std::string>{X, Y, Z};
    case Fill::XYZY: return std::vector<std::string>{X, Y, Z, Y};
    case Fill::XYY: return std::vector<std::string>{X, Y, Y};
    case Fill::X: return std::vector<std::string>{X};
    case Fill::YZ: return std::vector<std::string>{Y, Z};
    // An empty list still means that a line exists; callers must tell it from the nullopt below.
    case Fill::None: return std::vector<std::string>{};
    case Fill::XZ: return std::vector<std::string>{X, Z};
    case Fill::NoLine: break;
    }
    return std::nullopt;
}

std::string descriptionTemplate(int skillId, int fontSize) {
    const Json::Value& templates = KTStatic::shared()->table(KTTable::SkillDesc);
    std::string text = kt::json::toString(kt::json::element(templates, skillType(skillId)));
    // Runs on the bare template, before the numbers go in, so a 9 inside x, y or z is left alone.
    // At size 12 each 9 of the template becomes 12.
    TMStringReplace(text, "9", std::to_string(fontSize));
    return text;
}

TMComplexLabel* createDescriptionLabel(int skillId, int fontSize, float width) {
    KTStatic* data = KTStatic::shared();
    const auto fills =
        descriptionFills(skillType(skillId), data->getCardJsonByInt(7, skillId, "x"),
                         data->getCardJsonByInt(7, skillId, "y"), data->getCardJsonByInt(7, skillId, "z"));
    if (!fills) return nullptr;
    const std::string text = descriptionTemplate(skillId, fontSize);
    engine::log("= %s", text.c_str());
    return TMComplexLabel::labelTTFWithText(text, "FZYHJW.ttf", static_cast<unsigned int>(fontSize), width,
                                            engine::Color3B(0, 0, 0), "normal", 0, *fills);
}

}  // namespace kt::skills
