#pragma once
#include <string>
int record();
