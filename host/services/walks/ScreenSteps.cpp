#include "host/services/walks/ScreenSteps.h"

#include "Classes/widgets/WaitForNetwork.h"

namespace kt::walks {

bool idle() {
    WaitForNetwork* wait = WaitForNetwork::existing();
    return !wait || wait->pendingCount() == 0;
}

}  // namespace kt::walks
