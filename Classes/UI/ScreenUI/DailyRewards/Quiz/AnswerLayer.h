// The quiz screen, opened when the quiz state arrives.
//
// This build shows it as a stand-in that notes each time it is shown; its content comes
// with its feature.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"

KT_STAND_IN_SCREEN(AnswerLayer);
