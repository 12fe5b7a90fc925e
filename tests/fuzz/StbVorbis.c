// The Vorbis decoder compiled into the fuzz target, so that the sanitizers and the
// coverage reach inside it; the demo links the copy Debian's stb library carries.
#include <stb_vorbis.h>
