// The union tab before the player's own coalition state is known this run: it asks for
// the state ("ls") first and presses the tab again when it arrives, so a member sees the
// hub on the first press.
#pragma once

namespace kt::coalition {

// True when the state was asked for and the tab's press waits for it.
bool askOwnStateFirst();

}  // namespace kt::coalition
