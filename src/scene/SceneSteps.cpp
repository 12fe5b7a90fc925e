/*
 * Moves the step timeline: every step change logs, restarts the step clock and calls the scene's
 * enterStep before that step first runs.
 */
#include "scene/SceneSteps.h"

#include "util/Log.h"

void SceneSteps::nextStep(double time) {
    beginStep(currentStep + 1 < numSteps ? currentStep + 1 : 0, time);
}

void SceneSteps::runSteps(double time) {
    // Again if entering step 0 left the timeline unstarted.
    while (currentStep < 0) beginStep(0, time);
    runStep(currentStep, time, time - stepStartTime);
}

void SceneSteps::beginStep(int step, double time) {
    LOG_INFO("Scene step %d @ %f", step, time);
    stepStartTime = time;
    currentStep = step;
    enterStep(step);
}
