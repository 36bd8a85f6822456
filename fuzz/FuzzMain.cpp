// One libFuzzer program per entry: TERMARIO_FUZZ_ENTRY names the entry this build runs.
#include "FuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Termario::Fuzz::TEntry entry = Termario::Fuzz::EntryNamed(TERMARIO_FUZZ_ENTRY);
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", TERMARIO_FUZZ_ENTRY);
        std::abort();
    }
    const QString broken = entry(data, size);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", TERMARIO_FUZZ_ENTRY, qUtf8Printable(broken));
        std::abort();
    }
    return 0;
}
