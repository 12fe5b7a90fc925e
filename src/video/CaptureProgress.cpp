#include "video/CaptureProgress.h"

#include <algorithm>
#include <cmath>

#include "util/DemoClock.h"

std::string CaptureProgress::format(double demoTime, double framesPerSecond, DemoClock::Rate rate) {
    const double done = std::clamp(demoTime / DemoClock::length, 0.0, 1.0);
    const double framesLeft = std::max(0.0, DemoClock::length - demoTime) * rate.perSecond;
    char text[64];
    if (framesPerSecond > 0) {
        const long secondsLeft = std::lround(framesLeft / framesPerSecond);
        std::snprintf(text, sizeof text, "%5.1f%%  %6.1f fps  %ld:%02ld left", done * 100,
                      framesPerSecond, secondsLeft / 60, secondsLeft % 60);
    } else {
        std::snprintf(text, sizeof text, "%5.1f%%", done * 100);
    }
    return text;
}

int CaptureProgress::encoderLogFd() const { return encoderLog ? fileno(encoderLog) : -1; }

void CaptureProgress::frameDone(double demoTime) {
    const Clock::time_point now = Clock::now();
    // The rate is measured from the first frame on, not from start-up.
    if (!started) {
        started = true;
        windowStart = now;
        return;
    }
    ++framesInWindow;
    const double seconds = std::chrono::duration<double>(now - windowStart).count();
    if (seconds < 0.25) return;
    // Drawn from the start of the line with the cursor put back there, so that a log line
    // on the same terminal overwrites it and the status reappears below the log.
    std::fprintf(stderr, "%s\033[K\r", format(demoTime, framesInWindow / seconds, rate).c_str());
    std::fflush(stderr);
    windowStart = now;
    framesInWindow = 0;
}

void CaptureProgress::finish(bool encoderFailed) {
    std::fputs("\033[K", stderr);
    if (encoderFailed && encoderLog) {
        std::rewind(encoderLog);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, encoderLog)) > 0;)
            std::fwrite(buffer, 1, n, stderr);
    }
    std::fflush(stderr);
}
