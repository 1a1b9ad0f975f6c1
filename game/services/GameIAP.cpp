// The catalogue singleton.
#include "services/GameIAP.h"

GameIAP& GameIAP::I() {
    static GameIAP instance;
    return instance;
}
