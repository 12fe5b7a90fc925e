#pragma once

// Whether the header packets of an Ogg Vorbis file are safe to hand to the decoder, which
// trusts the sizes they state:
// - the comment header (the second packet) must hold the vendor text and the comments it
//   declares: the decoder allocates what they say and reads a byte at a time until each
//   is met, past the end of the packet, so a short header could make it allocate
//   gigabytes or spin for minutes;
// - the codebooks of the setup header (the third packet) must hold the lengths and values
//   they declare, and all of them together at most 2^20 entries: a few bytes can declare
//   millions of entries, which the decoder sorts for seconds before refusing the stream.
// Data that is not laid out as a Vorbis stream at all passes: the decoder rejects it itself.
bool vorbisHeadersSane(const unsigned char* data, int size);
