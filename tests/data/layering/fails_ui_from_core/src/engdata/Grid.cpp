#include "uikit/ui/FlexGrid.h"
