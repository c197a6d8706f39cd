// The effect line of a skill, as every skill screen shows it: the template of the skill's
// type (static/skill_desc.json, indexed by type) with every "9" turned into the label's
// font size, its markers filled with the skill's numbers in the order the type names them.
// Some types have no effect line.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TMComplexLabel;

namespace kt::skills {

// The numbers a type fills in, in marker order; nothing when the type has no line.
std::optional<std::vector<std::string>> descriptionFills(int type, int x, int y, int z);
// The template of the skill's type at that size (a missing skill reads type 0).
std::string descriptionTemplate(int skillId, int fontSize);
// The label, or null for the types without a line.
TMComplexLabel* createDescriptionLabel(int skillId, int fontSize, float width);

}  // namespace kt::skills
