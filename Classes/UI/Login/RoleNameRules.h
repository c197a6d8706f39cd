// The rules every role name keeps (role creation, the rename after a merge, the rename
// item): its display length (1 per one-byte character, 1.5 per longer one, 0 per newline)
// lies between the static configuration's "nameLength" "min" and "max", and it never
// begins with "m" and a digit.
#pragma once

#include <string>

namespace engine {
class EditBox;
class EditBoxDelegate;
}  // namespace engine

namespace kt::names {

struct Limits {
    int min = 0;
    int max = 0;
};

// "nameLength" of the static configuration; 0 and 0 when it is missing.
Limits configuredLimits();
bool beginsWithMAndDigit(const std::string& name);
float displayLength(const std::string& name);
bool tooLong(const std::string& name, const Limits& limits);
bool tooShort(const std::string& name, const Limits& limits);
// What the confirm buttons' colour follows: the length truncated to an integer.
bool wholeLengthOutside(const std::string& name, const Limits& limits);
// The name box both rename popups show: the input frame, font, e-mail keyboard and the
// placeholder tip.
engine::EditBox* makeNameBox(int touchPriority, engine::EditBoxDelegate* delegate, int placeholderTip);

}  // namespace kt::names
