// One squad skill of the hero table ([name, condition, effect]) read once into plain ints,
// so the power rule tests and hands out skills without looking anything up in JSON.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <string>
#include <vector>

struct KTSkillRule {
    std::string name;
    // The condition is a non-empty list; a rule without one never holds.
    bool hasCondition = false;
    // Each condition entry as an int (a nested list reads 0), the type first.
    std::vector<int> params;
    // Each condition entry as a group of ids: a nested list's ids, or the entry alone.
    std::vector<std::vector<int>> groups;
    // The effect's first six values; hasEffect is false when the effect is not a list.
    bool hasEffect = false;
    std::vector<int> effect;

    int type() const { return param(0); }
    int param(size_t i) const { return i < params.size() ? params[i] : 0; }
    size_t size() const { return params.size(); }

    static KTSkillRule of(const std::string& name, const Json::Value& condition, const Json::Value& effect);
    // From a hero's "skill0" entry.
    static KTSkillRule of(const Json::Value& skill);
};
