#pragma once

struct StereoBuffer;

// Ping-pong echo with a darkening feedback path; adds the echoes to the buffer in place.
void pingPongDelay(StereoBuffer& buffer, double seconds, float feedback, float mix);
