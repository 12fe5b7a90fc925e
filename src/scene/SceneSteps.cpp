#include "scene/SceneSteps.h"

#include "util/Log.h"

void SceneSteps::nextStep(double time) {
    const int next = currentStep + 1 < numSteps ? currentStep + 1 : 0;
    LOG_INFO("Scene step %d @ %f", next, time);
    stepStartTime = time;
    currentStep = next;
    enterStep(next);
}

void SceneSteps::runSteps(double time) {
    // The first run enters step 0 (from -1, nextStep's successor is 0).
    if (currentStep < 0) nextStep(time);
    runStep(currentStep, time, time - stepStartTime);
}
