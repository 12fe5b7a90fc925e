#pragma once

// Ctrl-C (SIGINT) and SIGTERM end the demo the way Escape does: the frame loop notices
// them between frames and the usual shutdown closes a capture into a complete video. The
// program then ends by the same signal, so that a shell or a script that started it sees
// that it was interrupted (status 130 for Ctrl-C, 143 for SIGTERM) and stops as well.
class InterruptSignals {
public:
    // From here on either signal is only noted, a repeated one too: ending the program in
    // the middle of a frame's write would leave the encoder a piece of a frame, which makes
    // it drop the file. Ctrl-\ (SIGQUIT) still ends the program at once.
    static void install();

    // The signal that arrived (SIGINT or SIGTERM), or 0.
    static int received();

    // "SIGINT" or "SIGTERM".
    static const char* name(int number);

    // Ends the process by signal `number`, with that signal's default action.
    [[noreturn]] static void exitBy(int number);
};
