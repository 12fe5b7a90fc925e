/*
 * An entry point that only includes the GL loader header and returns zero.
 */
#include <epoxy/gl.h>

int main() { return 0; }
