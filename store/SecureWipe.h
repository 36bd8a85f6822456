// Wiping of secrets: key material, registers, the passphrase. A plain fill of memory that is
// about to be freed or left behind is a dead store that the optimiser may drop; this one it may
// not, so what the code promises to wipe is wiped in the optimised program too.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Termario {

#if defined(__GNUC__)
#define TERMARIO_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define TERMARIO_NOINLINE __declspec(noinline)
#else
#define TERMARIO_NOINLINE
#endif

// Overwrites size bytes at data with zeros, in a way the compiler cannot remove.
void SecureWipe(void* data, size_t size);

// Overwrites the stack that the caller's callees used and left when they returned (this many
// bytes below the caller's frame): what the compiler kept there of the locals it was given,
// spilled registers included, that no wipe of a named object reaches. The work to clean up is
// done in a TERMARIO_NOINLINE function, so its frame lies below the caller's.
inline constexpr size_t kWipedStackBytes = 8192;
void WipeCalleesStack();

// An object of trivially copyable type (an array, a record of numbers), wiped whole.
template <class T>
void SecureWipeObject(T& object)
{
    static_assert(std::is_trivially_copyable_v<T>);
    SecureWipe(&object, sizeof object);
}

// A buffer of n values on the heap that wipes itself when it goes: for the passphrase and the
// derived key, which never go into a string that would be freed unwiped.
template <class T>
class TWipedBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit TWipedBuffer(size_t n) : m_data(n ? new T[n]{} : nullptr), m_size(n) {}
    ~TWipedBuffer()
    {
        if (m_data)
            SecureWipe(m_data, m_size * sizeof(T));
        delete[] m_data;
    }
    TWipedBuffer(const TWipedBuffer&) = delete;
    TWipedBuffer& operator=(const TWipedBuffer&) = delete;

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    T* m_data;
    size_t m_size;
};

// An array on the stack (or inside an object) that wipes itself when it goes.
template <class T, size_t N>
struct TWipedArray {
    static_assert(std::is_trivially_copyable_v<T>);
    T values[N]{};

    TWipedArray() = default;
    ~TWipedArray() { SecureWipe(values, sizeof values); }
    TWipedArray(const TWipedArray&) = delete;
    TWipedArray& operator=(const TWipedArray&) = delete;

    T* data() { return values; }
    const T* data() const { return values; }
    static constexpr size_t size() { return N; }
    T& operator[](size_t i) { return values[i]; }
    const T& operator[](size_t i) const { return values[i]; }
};

} // namespace Termario
