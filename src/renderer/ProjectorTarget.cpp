#include "renderer/ProjectorTarget.h"

#include "object/Light.h"
#include "renderer/Framebuffer.h"
#include "renderer/Renderer.h"

int createProjectorTarget(Renderer* renderer, Light* light) {
    const Framebuffer& band = renderer->currentTarget();
    const int previous = band.id;
    const int target = renderer->createFramebuffer(band.width, band.height);
    light->projTexture = renderer->targetTexture(target);
    // Whatever is built next must still see the target it was built for.
    renderer->bindFramebuffer(previous);
    return target;
}
