#pragma once

// Whether the comment header of an Ogg Vorbis file (its second packet) holds the vendor
// text and the comments it declares. The decoder trusts those lengths: it would allocate
// what they say and read a byte at a time until each was met, past the end of the packet,
// so a short or corrupt header could make it allocate gigabytes or spin for minutes.
// Data that is not laid out as a Vorbis stream at all passes: the decoder rejects it itself.
bool vorbisCommentsFit(const unsigned char* data, int size);
