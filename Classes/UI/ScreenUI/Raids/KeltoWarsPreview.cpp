#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"

#include "Classes/UI/ScreenUI/ScreenUI.h"

void KeltoWarsPreview::closeWarsPreview() {
    setTouchEnabled(false);
    ScreenUI::instance()->removeGameLayerChild(this);
}
