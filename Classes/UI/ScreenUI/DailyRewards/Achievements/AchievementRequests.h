// The achievement claims, whose replies do not name the task they answer: the task id is
// kept per request, in send order, and taken by its own reply (also a refused one), so a
// second claim sent before the first reply cannot mark the wrong task.
#pragma once

namespace kt::achievements {

// Sets the model's selected task id and sends "wb" (tab 0), "wd" with the chain type
// (tab 1) or "wf" (tab 2).
void claimTask(int tab, int chainType, int taskId);
// The task of the oldest claim of that code still waiting for its reply; false when none.
bool takeClaimedTask(const char* code, int& taskId);

}  // namespace kt::achievements
