// The table of openers above the features: what the root layer, the hub's launcher and the
// routers (the notice links, the tasks' go-to) open, each under its name, set once when the
// library loads (GameSeams.cpp). No feature includes this table or a router; a new target
// adds its opener here.
#pragma once

namespace kt::openers {

void installAll();

}  // namespace kt::openers
