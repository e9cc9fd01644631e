#include "engine/EngineHost.h"
