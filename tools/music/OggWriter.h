#pragma once

#include <string>
#include <vector>

// Encodes interleaved stereo float samples as an Ogg Vorbis file (VBR, given quality).
// Returns false and prints the reason when the file cannot be written.
bool writeOggVorbis(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, int sampleRate, float quality);
