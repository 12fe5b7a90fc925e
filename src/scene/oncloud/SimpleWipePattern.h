#pragma once

#include "object/Object.h"
#include "scene/Pattern.h"

namespace oncloud {

// A black square on white sliding in from the right to the centre and out to the left
// within 0.517 s, then out of view.
class SimpleWipePattern : public Pattern {
public:
    explicit SimpleWipePattern(int materialId);
    void update(double localTime) override;

    static constexpr float size = 5;

private:
    Object square;
};

}  // namespace oncloud
