/* A shared object that runs code as soon as the system loads it: its constructor writes the file
   that KLV_MARKER names. Placed as KLVC.dll, it shows whether reading a picture library runs
   anything of the file. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void leaveMarker(void) {
    const char* marker = getenv("KLV_MARKER");
    if (!marker) return;
    FILE* f = fopen(marker, "w");
    if (!f) return;
    fputs("ran\n", f);
    fclose(f);
}

int klvForeignValue = 7;
