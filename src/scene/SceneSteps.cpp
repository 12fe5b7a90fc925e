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
    while (currentStep < 0) {
        LOG_INFO("Scene step %d @ %f", 0, time);
        stepStartTime = time;
        currentStep = 0;
        enterStep(0);
    }
    runStep(currentStep, time, time - stepStartTime);
}
