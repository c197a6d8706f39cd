// The growth screens' shared popups: the success display and the skill-activation popup.
#pragma once

#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/SkillActiveLayer.h"
