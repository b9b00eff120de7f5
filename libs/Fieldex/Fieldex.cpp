// Field extraction: the program binds this library when it loads but never asks it for a
// field, so every entry answers that it found nothing, leaving an empty text.
#include "Fieldex.h"

namespace {
int nothing(char* buf, int size)
{
    if (buf && size > 0) buf[0] = '\0';
    return 0;
}
}  // namespace

extern "C" {
int ordinal_5(char* buf, int size) { return nothing(buf, size); }
int ordinal_6(char* buf, int size) { return nothing(buf, size); }
int ordinal_8(char* buf, int size) { return nothing(buf, size); }
int ordinal_9(char* buf, int size) { return nothing(buf, size); }
int ordinal_11(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_12(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_15(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_16(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_17(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_18(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_21(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_24(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_27(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_28(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_73(char* buf, int size, int) { return nothing(buf, size); }
int ordinal_74(char* buf, int size, int) { return nothing(buf, size); }
}
