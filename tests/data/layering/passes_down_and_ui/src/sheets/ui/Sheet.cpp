#include <QWidget>
#include "uikit/ui/FlexGrid.h"
#include "sheets/Fill.h"
