/*
 * Turns a signed integer into text by taking the digits of its magnitude, shaping them by padding
 * or grouping, and putting the minus sign on last. FormatNumber picks the shape from the format
 * text; a format it does not know ends in Unsupported, which throws.
 */
#include "engine/core/NumberFormat.h"

#include <stdexcept>

namespace klonky {
namespace {

// The magnitude in decimal; works for the most negative value too.
std::string Digits(int64_t value) {
    // Negating in unsigned arithmetic avoids signed overflow: for -2^63 it yields 2^63, which
    // int64_t cannot hold.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return std::to_string(magnitude);
}

std::string Signed(int64_t value, const std::string& body) {
    if (value >= 0) return body;
    std::string out(1, '-');
    out.append(body);
    return out;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three: in 1234567
        // that is before index 1 (six left) and index 4 (three left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string PadDigits(std::string digits, size_t width) {
    // The width counts digits only, since the sign is added later; longer numbers are never cut.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

[[noreturn]] void Unsupported(std::string_view format) {
    throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\"");
}

// The n of "D5" / "N0", or -1 when the format has none.
int Precision(std::string_view format) {
    std::string_view rest = format.substr(1);
    if (rest.empty()) return -1;
    // At most two digits may follow the letter, so "D100" throws and n cannot overflow.
    if (rest.size() > 2) Unsupported(format);
    int n = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') Unsupported(format);
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string FormatNumber(int64_t value, std::string_view format) {
    if (format.empty()) return Signed(value, Digits(value));
    if (format.find_first_not_of('0') == std::string_view::npos)
        return Signed(value, PadDigits(Digits(value), format.size()));
    switch (format[0]) {
        case 'G':
        case 'g':
            if (format.size() > 1) Unsupported(format);
            return Signed(value, Digits(value));
        case 'D':
        case 'd': {
            int width = Precision(format);
            return Signed(value,
                          PadDigits(Digits(value), width < 0 ? 0 : static_cast<size_t>(width)));
        }
        case 'N':
        case 'n': {
            int decimals = Precision(format);
            std::string text = Grouped(Digits(value));
            if (decimals < 0) decimals = 2;
            if (decimals > 0) {
                // The value is whole, so its decimals are zeros.
                text += '.';
                text.append(static_cast<size_t>(decimals), '0');
            }
            return Signed(value, text);
        }
        default:
            Unsupported(format);
    }
}

std::string FormatN0(int64_t value) {
    return FormatNumber(value, "N0");
}

}  // namespace klonky
