/*
 * Setup and helpers the fuzz targets share. LLVMFuzzerInitialize creates a unique scratch
 * directory under TMPDIR (or /tmp), arranges for it to be removed at exit, and discards standard
 * output. scratchPath builds paths inside that directory, so it is only meaningful after
 * initialisation has run. writeFile aborts rather than let an input run on a partly written file.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Between the files of a several-file input. Listed in the targets' dictionaries.
constexpr char separator[] = "NEXTFILE";

std::string scratch;

void removeScratch() { std::system(("rm -rf '" + scratch + "'").c_str()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velkaro-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, hence the writable buffer.
    if (!mkdtemp(pattern.data())) {
        std::perror("velkaro fuzz scratch directory");
        std::exit(1);
    }
    scratch = pattern;
    std::atexit(removeScratch);
    // The demo's log goes to standard output; dropping it keeps the fuzzer's own output readable.
    if (!std::freopen("/dev/null", "w", stdout)) std::exit(1);
    return 0;
}

std::string scratchPath(const std::string& name) { return scratch + "/" + name; }

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

std::vector<std::string> splitFiles(const uint8_t* data, size_t size, size_t max) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> files;
    size_t start = 0;
    // The loop stops after max - 1 pieces, so with the final push there are at most max. With max
    // 2, "aNEXTFILEbNEXTFILEc" gives "a" and "bNEXTFILEc"; an empty input gives one empty piece.
    for (size_t at;
         files.size() + 1 < max && (at = input.find(separator, start)) != std::string::npos;
         start = at + std::strlen(separator))
        files.push_back(input.substr(start, at - start));
    files.push_back(input.substr(start));
    return files;
}

void readAll(const unsigned char* bytes, size_t count) {
    unsigned char sum = 0;
    for (size_t i = 0; i < count; ++i) sum ^= bytes[i];
    // The volatile store keeps the reads from being optimised away.
    volatile unsigned char sink = sum;
    (void)sink;
}
