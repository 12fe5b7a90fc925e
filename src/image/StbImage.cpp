// The one place that compiles the image decoder; everything else includes <stb_image.h>
// for the declarations only and links against this.
#include <cstdlib>

namespace {

// The decoder refuses pictures whose pixels would take over 1 GiB, but a file can ask for
// more before that check: a compressed chunk's stated length is allocated before the
// chunk is read. Larger requests fail, and so does the picture.
constexpr size_t maxImageAllocation =
    (static_cast<size_t>(1) << 30) + (static_cast<size_t>(1) << 26);

void* imageMalloc(size_t size) { return size <= maxImageAllocation ? std::malloc(size) : nullptr; }
void* imageRealloc(void* p, size_t size) {
    return size <= maxImageAllocation ? std::realloc(p, size) : nullptr;
}

}  // namespace

#define STBI_MALLOC(size) imageMalloc(size)
#define STBI_REALLOC(p, size) imageRealloc(p, size)
#define STBI_FREE(p) std::free(p)
// The demo's pictures are PNG files; the decoders of other formats are left out.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
