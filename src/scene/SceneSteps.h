#pragma once

// A step timeline for the long scenes. runSteps enters step 0 on the first frame and runs
// the current step every frame; a step ends by calling nextStep from its runStep.
class SceneSteps {
public:
    explicit SceneSteps(int numSteps) : numSteps(numSteps) {}

    int numSteps;
    int currentStep = -1;
    double stepStartTime = -1.0;  // in whichever clock the scene passes to runSteps

    virtual void enterStep(int step) = 0;
    virtual void runStep(int step, double time, double timeInStep) = 0;

    // Leaves the current step for the next one, wrapping to 0 after the last.
    void nextStep(double time);
    void runSteps(double time);

    // Top-level scenes finish as they enter their last step: it is a terminal marker.
    bool inLastStep() const { return currentStep == numSteps - 1; }

    // Where the timeline stands, as plain values: part of its scene's state.
    struct Position {
        int currentStep;
        double stepStartTime;
    };
    Position stepPosition() const { return {currentStep, stepStartTime}; }
    void restoreSteps(const Position& position) {
        currentStep = position.currentStep;
        stepStartTime = position.stepStartTime;
    }

protected:
    ~SceneSteps() = default;

private:
    void beginStep(int step, double time);
};
