#include "engdata/AppContext.h"
#include <vector>
