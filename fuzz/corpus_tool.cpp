// st_fuzz_corpus: the fuzzer's seed corpus and its inputs as key scripts.
//
//   st_fuzz_corpus write DIR     writes each seed session to DIR/NAME
//   st_fuzz_corpus show FILE...  prints the keys each input decodes to, in
//                                the --keys notation (for regression tests)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/key_bytes.h"
#include "fuzz/seed_sessions.h"
#include "host/keys/key_script.h"

namespace {

// Stops at the first session that fails and returns 1; files already written stay in the folder.
int writeCorpus(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const auto& session : fuzz::kSeedSessions) {
        const auto script = host::keysOfScript(session.script);
        // Empty for either of two failures: the script does not parse, or it parses but holds a
        // key that encodeKeys has no pair for. Only the first has a message to print below.
        const auto bytes = script ? fuzz::encodeKeys(script->texts()) : std::nullopt;
        if (!bytes) {
            std::cerr << "st_fuzz_corpus: the session " << session.name << " cannot be encoded "
                      << (script ? std::string() : script.failure().message) << '\n';
            return 1;
        }
        // Binary mode keeps the pairs intact: the key 8 is written as the bytes 0 and 10, and a
        // text stream on Windows would turn the 10 into two bytes.
        std::ofstream out(dir / std::string(session.name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // A failed open leaves the stream failed too, so this test also catches a path that cannot
        // be opened.
        if (!out) {
            std::cerr << "st_fuzz_corpus: cannot write " << (dir / std::string(session.name)) << '\n';
            return 1;
        }
    }
    return 0;
}

int showInputs(const std::vector<std::string>& files) {
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "st_fuzz_corpus: cannot read " << file << '\n';
            return 1;
        }
        // Takes each byte as it stands; a formatted read would skip whitespace bytes such as 10
        // and 32 and shift the pairs after them.
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        const auto keys = fuzz::decodeKeyBytes(bytes);
        // Counts decoded keys, not pairs, as one run pair yields several.
        std::cout << file << ": " << keys.size() << " keys\n" << fuzz::keyScriptOf(keys) << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "write") return writeCorpus(args[1]);
    if (args.size() >= 2 && args[0] == "show") return showInputs({args.begin() + 1, args.end()});
    std::cerr << "usage: st_fuzz_corpus write DIR | show FILE...\n";
    return 2;
}
