#pragma once

// What the GL driver says, in the log: its strings and the errors it has pending.

// One INFO line "GL <label> = <driver string>".
void logGLString(const char* label, unsigned int name);
// Drains glGetError, one ERROR line "<label> glError (0x<code>)" per pending error.
void checkGLErrors(const char* label);
// As checkGLErrors, then exits with status 1 if anything was reported.
void checkGLErrorsFatal(const char* label);
