#include "entry/Requirements.h"
