#include <QWidget>
#include "record/DesignRecord.h"
