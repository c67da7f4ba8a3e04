// Numbers as text and back, the one place the program turns a double into
// its digits or reads one: the shortest text that reads back as the same
// double, a fixed number of decimals, and the parse of a decimal number.
//
// Where the standard library has the floating-point std::to_chars and
// std::from_chars they are used. WebAssembly's C++ library lacks them; there
// the portable forms below give exactly the same text and the same values,
// made from the C library's correctly rounded printf and strtod. The tests
// compare the two forms natively over many values.
#pragma once

#include <version>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace orbelia {

// Room for any shortest text ("-2.2250738585072014e-308" is 24 characters).
inline constexpr int kShortestTextRoom = 32;

namespace portable {

// The digits of x (no sign, no point, at most 17, no trailing zeros) and
// the power of ten of the last one: |x| = digits x 10^exponent. x finite
// and not zero. The shortest digits that read back as x; among several of
// that length the nearest to x.
inline int ShortestDigits(double x, char* digits, int& exponent) {
    const double a = std::fabs(x);
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
        // buf is d.ddd...e[+-]XX; the nearest decimal of that many digits.
        // Next to a power of two the doubles below are twice as dense as
        // those above, so a decimal one step up may read back as x when the
        // nearest, below x, does not.
        char candidate[40];
        for (int step = 0; step < 2; ++step) {
            std::strcpy(candidate, buf);
            if (step == 1) {
                if (std::strtod(buf, nullptr) >= a) break;
                // One unit up in the last digit, carrying.
                char* e = std::strchr(candidate, 'e');
                char* p = e - 1;
                for (;;) {
                    if (*p == '.') {
                        --p;
                        continue;
                    }
                    if (*p != '9') {
                        ++*p;
                        break;
                    }
                    *p = '0';
                    if (p == candidate) {
                        // 9.99e+XX became 0.00e+XX: it is 1.00e+(XX+1).
                        const int old_exponent = std::atoi(e + 1);
                        *p = '1';
                        char tail[16];
                        std::snprintf(tail, sizeof tail, "e%+03d", old_exponent + 1);
                        std::strcpy(e, tail);
                        break;
                    }
                    --p;
                }
            }
            if (std::strtod(candidate, nullptr) != a) continue;
            // Collect the digits, drop the trailing zeros.
            const char* e = std::strchr(candidate, 'e');
            int n = 0;
            for (const char* p = candidate; p < e; ++p) {
                if (*p != '.') digits[n++] = *p;
            }
            const int point_exponent = std::atoi(e + 1);   // of the first digit
            int last = point_exponent - (n - 1);
            while (n > 1 && digits[n - 1] == '0') {
                --n;
                ++last;
            }
            digits[n] = '\0';
            exponent = last;
            return n;
        }
    }
    // Not reached: 17 significant digits always read back.
    std::snprintf(buf, sizeof buf, "%.16e", a);
    int n = 0;
    const char* e = std::strchr(buf, 'e');
    for (const char* p = buf; p < e; ++p) {
        if (*p != '.') digits[n++] = *p;
    }
    digits[n] = '\0';
    exponent = std::atoi(e + 1) - (n - 1);
    return n;
}

// As std::to_chars(first, last, x): the shortest text, fixed or scientific
// whichever is shorter (fixed on a tie), "inf", "nan" and their signs as the
// library writes them. Needs kShortestTextRoom characters.
inline char* WriteShortest(char* out, double x) {
    if (std::isnan(x)) {
        const char* text = std::signbit(x) ? "-nan" : "nan";
        const std::size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        return out + n;
    }
    if (std::signbit(x)) *out++ = '-';
    if (std::isinf(x)) {
        std::memcpy(out, "inf", 3);
        return out + 3;
    }
    if (x == 0) {
        *out++ = '0';
        return out;
    }
    char digits[24];
    int exponent = 0;
    const int n = ShortestDigits(x, digits, exponent);
    const int scientific_exponent = exponent + n - 1;
    const int exponent_digits = std::abs(scientific_exponent) >= 100 ? 3 : 2;
    const int scientific_length = n + (n > 1 ? 1 : 0) + 2 + exponent_digits;
    int fixed_length;
    if (exponent >= 0) {
        fixed_length = n + exponent;
    } else if (-exponent < n) {
        fixed_length = n + 1;
    } else {
        fixed_length = 2 + (-exponent - n) + n;
    }
    if (scientific_length < fixed_length) {
        *out++ = digits[0];
        if (n > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, static_cast<std::size_t>(n - 1));
            out += n - 1;
        }
        const int written = std::snprintf(out, 8, "e%+0*d", exponent_digits + 1, scientific_exponent);
        return out + written;
    }
    if (exponent >= 0) {
        // A whole number: its digits as printf gives them, every one exact,
        // as the standard library writes a whole number in fixed notation.
        const int written = std::snprintf(out, kShortestTextRoom, "%.0f", std::fabs(x));
        return out + written;
    }
    if (-exponent < n) {
        const int whole = n + exponent;
        std::memcpy(out, digits, static_cast<std::size_t>(whole));
        out += whole;
        *out++ = '.';
        std::memcpy(out, digits + whole, static_cast<std::size_t>(n - whole));
        return out + (n - whole);
    }
    *out++ = '0';
    *out++ = '.';
    for (int k = 0; k < -exponent - n; ++k) *out++ = '0';
    std::memcpy(out, digits, static_cast<std::size_t>(n));
    return out + n;
}

// As std::to_chars(first, last, x, std::chars_format::fixed, decimals):
// printf's %.*f, which rounds exactly as the library does. Returns null when
// the text does not fit.
inline char* WriteFixed(char* first, char* last, double x, int decimals) {
    const std::size_t room = static_cast<std::size_t>(last - first);
    char local[400];
    const int n = std::snprintf(local, sizeof local, "%.*f", decimals, x);
    if (n < 0 || static_cast<std::size_t>(n) > room || static_cast<std::size_t>(n) >= sizeof local) return nullptr;
    std::memcpy(first, local, static_cast<std::size_t>(n));
    return first + n;
}

// As std::from_chars(first, last, value, std::chars_format::general): an
// optional minus, then "inf", "infinity" or "nan" in any case, or digits with
// an optional point and an optional exponent (no plus sign, no blanks, no
// hexadecimal). A number that overflows, or that is not zero but reads as
// zero, is out of range and leaves value alone.
inline std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    const auto word = [&](const char* w) {
        const std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = p[i];
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != w[i]) return false;
        }
        return true;
    };
    if (word("inf")) {
        p += word("infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc()};
    }
    if (word("nan")) {
        p += 3;
        // An optional (n-char-sequence).
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q < last && *q == ')') p = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc()};
    }
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    bool any_digit = false, nonzero = false;
    while (p < last && is_digit(*p)) {
        any_digit = true;
        nonzero = nonzero || *p != '0';
        ++p;
    }
    if (p < last && *p == '.') {
        ++p;
        while (p < last && is_digit(*p)) {
            any_digit = true;
            nonzero = nonzero || *p != '0';
            ++p;
        }
    }
    if (!any_digit) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && is_digit(*q)) {
            while (q < last && is_digit(*q)) ++q;
            p = q;
        }
    }
    // strtod reads the checked text from a terminated copy.
    const std::size_t n = static_cast<std::size_t>(p - first);
    char local[128];
    char* copy = n < sizeof local ? local : static_cast<char*>(std::malloc(n + 1));
    if (copy == nullptr) return {first, std::errc::not_enough_memory};
    std::memcpy(copy, first, n);
    copy[n] = '\0';
    const double v = std::strtod(copy, nullptr);
    if (copy != local) std::free(copy);
    if (std::isinf(v) || (v == 0 && nonzero)) return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
}

}  // namespace portable

// The shortest text that reads back as x, as std::to_chars(first, last, x)
// writes it; out needs kShortestTextRoom characters. Returns the end.
inline char* WriteShortest(char* out, double x) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(out, out + kShortestTextRoom, x).ptr;
#else
    return portable::WriteShortest(out, x);
#endif
}

// x with `decimals` digits after the point (rounded to nearest, ties to
// even on the exact value), as std::to_chars with std::chars_format::fixed.
// Returns the end, or null when it does not fit.
inline char* WriteFixed(char* first, char* last, double x, int decimals) {
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(first, last, x, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? result.ptr : nullptr;
#else
    return portable::WriteFixed(first, last, x, decimals);
#endif
}

// WriteFixed's text as a string: what printf's "%.*f" writes (a negative
// zero keeps its minus, as there).
inline std::string FixedString(double x, int decimals) {
    std::string text(static_cast<std::size_t>(decimals < 0 ? 0 : decimals) + 330, '\0');
    char* end = WriteFixed(text.data(), text.data() + text.size(), x, decimals);
    text.resize(end ? static_cast<std::size_t>(end - text.data()) : 0);
    return text;
}

// Reads a decimal number as std::from_chars with std::chars_format::general.
inline std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    return portable::ParseDouble(first, last, value);
#endif
}

}  // namespace orbelia
