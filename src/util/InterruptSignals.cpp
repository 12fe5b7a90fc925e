#include "util/InterruptSignals.h"

#include <signal.h>

#include <cstdlib>

namespace {

// A signal handler can only tell the program something through a flag of this type that
// outlives every frame: the one piece of process-wide state here.
volatile sig_atomic_t receivedSignal = 0;

void note(int number) { receivedSignal = number; }

}  // namespace

void InterruptSignals::install() {
    struct sigaction action = {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // A frame being written to the encoder is finished, not cut short.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int InterruptSignals::received() { return receivedSignal; }

const char* InterruptSignals::name(int number) {
    return number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : "a signal";
}

void InterruptSignals::exitBy(int number) {
    signal(number, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, number);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(number);
    std::exit(128 + number);  // not reached: the default action of both ends the process
}
