#include "tabulo/PositionalSave.h"

#include "base/Numbers.h"

namespace kolvar::tabulo {

bool sameShown(float a, float b) {
    return Str(a) == Str(b);
}

}  // namespace kolvar::tabulo
