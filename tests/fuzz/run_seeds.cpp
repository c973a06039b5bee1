// Runs a fuzz target once on every file of the seed folders it is given, without libFuzzer, so
// the seeds run as ordinary tests in the normal build. A broken invariant aborts, as under
// the fuzzer.
// Usage: seeds_TARGET FOLDER...
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int runs = 0;
    for (int a = 1; a < argc; a++) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[a])) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            runs++;
        }
    }
    std::printf("%d seeds run\n", runs);
    return runs > 0 ? 0 : 1;
}
