// The fixture is header-only; this keeps the support library non-empty.
#include "support/WorldFixture.h"
