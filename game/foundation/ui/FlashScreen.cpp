// Splash screen.
#include "foundation/ui/FlashScreen.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "foundation/framework/ui/CanvasManager.h"

// Closes the splash through the canvas manager and adds its text label to the base screen's
// serialized fields.
KORVANE_COMPONENT(FlashScreen);

void FlashScreen::Pop() { CanvasManager::PopSelf(this, true); }

void FlashScreen::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("LoadingText", LoadingText);
}
