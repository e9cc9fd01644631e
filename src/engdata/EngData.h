// Everything the design engine uses from the engineering data, in one include.
#pragma once

#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/CoreRefRecord.h"
#include "engdata/EngDataHost.h"
#include "engdata/LibraryPaths.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
