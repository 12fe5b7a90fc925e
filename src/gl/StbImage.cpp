// The one place that compiles the image decoder; everything else includes <stb_image.h>
// for the declarations only and links against this.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
