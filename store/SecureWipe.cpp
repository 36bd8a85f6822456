#include "SecureWipe.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <string.h>
#if !defined(__GLIBC__) && !defined(__OpenBSD__) && !defined(__FreeBSD__)
#include <cryptopp/misc.h>
#endif
#endif

namespace Termario {

void SecureWipe(void* data, size_t size)
{
    if (!data || size == 0)
        return;
#if defined(_WIN32)
    SecureZeroMemory(data, size);
#elif defined(__GLIBC__) || defined(__OpenBSD__) || defined(__FreeBSD__)
    explicit_bzero(data, size);
#else
    CryptoPP::SecureWipeBuffer(static_cast<CryptoPP::byte*>(data), size);
#endif
}

TERMARIO_NOINLINE void WipeCalleesStack()
{
    unsigned char area[kWipedStackBytes];
    SecureWipe(area, sizeof area);
}

} // namespace Termario
