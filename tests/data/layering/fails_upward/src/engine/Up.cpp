#include "app/kolvar/MainWindow.h"
