// The bits of one type read as another of the same size, as std::bit_cast
// does; for standard libraries that do not have it yet (WebAssembly's), the
// compiler's own built-in, which std::bit_cast is made of elsewhere.
#pragma once

#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

namespace orbelia {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace orbelia
