/*
 * Fills "{index,width:format}" items in a text with arguments, using .NET-style number formats.
 * TryFormatList scans the pattern and passes each item to FormatItem, which returns texts and
 * booleans directly and sends numbers to FormatNumber. Numbers become a Decimal, a string of
 * decimal digits with a scale, so that scaling, rounding and padding work on digits and not on
 * binary fractions. An unsupported or malformed part gives none, which travels up and fails the
 * whole text; FormatList then logs a warning and returns the pattern as it is.
 */
#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kMaxPrecision = 99;
// Limits for ReadNumber, which stops as soon as a number passes them. They keep its int from
// overflowing and bound the padding one item can ask for.
constexpr int kMaxAlignment = 9999;
constexpr int kMaxIndex = 999999;

// A finite number as decimal digits: value = 0.d1d2d3... x 10^scale. Zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    // The digit of the 10^power place.
    char DigitAt(int power) const {
        // For 123.45 the digits are "12345" and the scale is 3, so power 0 gives index 2, the '3',
        // and power -1 gives index 3, the '4'. Places outside the stored digits read as '0', which
        // lets callers ask for any padding.
        const int index = scale - 1 - power;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }
    // Restores the form the other methods rely on: no zeros at either end, and scale 0 for zero.
    // Trailing zeros can go without changing the value, but each leading zero dropped lowers the
    // scale: "00120" with scale 5 becomes "12" with scale 3, still 120.
    void Normalize() {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0')
            ++lead;
        digits.erase(0, lead);
        scale -= static_cast<int>(lead);
        if (digits.empty()) scale = 0;
    }
    // Keeps `decimals` digits after the point, rounding half away from zero.
    void Round(int decimals) {
        // The number of leading digits that survive. It can be zero or negative for small values,
        // and is computed as long so that the sum cannot overflow.
        const long keep = static_cast<long>(scale) + decimals;
        if (keep >= static_cast<long>(digits.size())) return;
        // The first digit lies below the rounding place, so the value is less than half a unit.
        // For 0.004 at one decimal, the scale is -2 and keep is -1, which gives zero.
        if (keep < 0) {
            digits.clear();
            scale = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = static_cast<int>(keep) - 1;
            // Carries through the nines. For 9.96 at one decimal, "996" is cut to "99" and becomes
            // "00"; the carry then puts a '1' in front and raises the scale to 2, and Normalize
            // leaves "1", which is 10.
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // Also reached when no digit was kept: 0.05 at one decimal has keep 0, and its '5'
                // turns into a new '1' with scale 0, which is 0.1.
                digits.insert(digits.begin(), '1');
                ++scale;
            }
        }
        Normalize();
    }
    // The integer digits, at least `minDigits` of them (zero-padded); none for 0 < |v| < 1.
    std::string IntegerDigits(int minDigits) const {
        std::string out;
        for (int p = std::max(scale, minDigits) - 1; p >= 0; --p)
            out += DigitAt(p);
        return out;
    }
    std::string FractionDigits(int count) const {
        std::string out;
        for (int p = -1; p >= -count; --p)
            out += DigitAt(p);
        return out;
    }
};

// Takes the magnitude and the sign apart, so the full unsigned 64-bit range fits. Zero loses its
// only digit in Normalize and ends up with none.
Decimal FromInteger(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    d.Normalize();
    return d;
}

// The shortest digits that read back as the same float (or double).
template <typename T>
Decimal FromFloating(T value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, end - buffer);
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is stepped over. In "1.2345e+02" the
    // exponent counts from after the first digit, while the scale counts from before it, hence the
    // + 1 below: scale 3.
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(),
                    exponent);
    d.scale = exponent + 1;
    d.Normalize();
    return d;
}

std::string Signed(const Decimal& d, std::string body) {
    // Callers pass the value after rounding, so -0.004 with two decimals prints "0.00" and not
    // "-0.00".
    if (d.negative && !d.IsZero()) body.insert(body.begin(), '-');
    return body;
}

std::string WithGroups(const std::string& integer) {
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes in where the number of digits left is a multiple of three: "1234567" has
        // six left after the '1', giving "1,234,567".
        if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

std::string FixedText(Decimal d, int decimals, bool groups) {
    // Rounding comes before any digit is taken, since a carry can add an integer digit: 9.96 with
    // one decimal prints "10.0".
    d.Round(decimals);
    std::string body = d.IntegerDigits(1);
    if (groups) body = WithGroups(body);
    if (decimals > 0) {
        body += '.';
        body += d.FractionDigits(decimals);
    }
    return Signed(d, body);
}

// Shortest round-trip text; scientific beyond the precision of the type, as .NET prints it.
std::string DefaultText(const Decimal& d, int precision) {
    if (d.IsZero()) return "0";
    const int count = static_cast<int>(d.digits.size());
    std::string body;
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes "1E-05". At the
    // top, with precision 15, the double 1e14 has scale 15 and stays plain, while 1e15 becomes
    // "1E+15".
    if (d.scale > std::max(count, precision) || d.scale < -3) {
        body = d.digits.substr(0, 1);
        if (count > 1) {
            body += '.';
            body.append(d.digits, 1);
        }
        const int exponent = d.scale - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        body += buffer;
    } else {
        body = d.IntegerDigits(1);
        // The digits that lie right of the point, including zeros directly after it: 0.0012 has
        // two digits and scale -2, so four decimals are printed.
        const int decimals = count - d.scale;
        if (decimals > 0) {
            body += '.';
            body += d.FractionDigits(decimals);
        }
    }
    return Signed(d, body);
}

// One element of a custom pattern. `text` is filled for literals only; the other kinds are told
// apart by `kind` alone.
struct Token {
    enum class Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    std::string text;
};

// Splits a custom pattern, giving none for sections, exponents, an unclosed quote or a backslash
// at the end. Other text is taken byte by byte, so a multi-byte UTF-8 character becomes several
// literals that come out again in the same order.
std::optional<std::vector<Token>> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '0':
                tokens.push_back({Token::Kind::Zero, {}});
                break;
            case '#':
                tokens.push_back({Token::Kind::Hash, {}});
                break;
            case '.':
                tokens.push_back({Token::Kind::Point, {}});
                break;
            case ',':
                tokens.push_back({Token::Kind::Comma, {}});
                break;
            case '%':
                tokens.push_back({Token::Kind::Percent, {}});
                break;
            case ';':
                return std::nullopt;  // sections are not supported
            case '\\':
                if (++i == pattern.size()) return std::nullopt;
                tokens.push_back({Token::Kind::Literal, std::string(1, pattern[i])});
                break;
            case '\'':
            case '"': {
                const std::size_t close = pattern.find(c, i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                tokens.push_back(
                    {Token::Kind::Literal, std::string(pattern.substr(i + 1, close - i - 1))});
                i = close;
                break;
            }
            case 'E':
            case 'e':
                // Exponent notation is not supported; a lone letter is a literal.
                if (i + 1 < pattern.size() &&
                    (pattern[i + 1] == '0' || pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
                    return std::nullopt;
                }
                tokens.push_back({Token::Kind::Literal, std::string(1, c)});
                break;
            default:
                tokens.push_back({Token::Kind::Literal, std::string(1, c)});
        }
    }
    return tokens;
}

bool IsDigitPlaceholder(const Token& t) {
    return t.kind == Token::Kind::Zero || t.kind == Token::Kind::Hash;
}

// Custom numeric patterns: digits fill the placeholders from the decimal point outwards; extra
// integer digits go to the first placeholder; literals stay where they stand.
std::optional<std::string> CustomText(Decimal d, std::string_view pattern) {
    const auto tokens = Tokenize(pattern);
    if (!tokens) return std::nullopt;
    // The first point splits the pattern. Without one, every placeholder counts as an integer
    // place; a second point prints nothing.
    std::size_t point = tokens->size();
    for (std::size_t i = 0; i < tokens->size(); ++i) {
        if ((*tokens)[i].kind == Token::Kind::Point) {
            point = i;
            break;
        }
    }
    // firstZero and lastZero are the positions of the leftmost '0' among the integer placeholders
    // and the rightmost among the fraction ones, or -1. Places between them and the point are
    // always printed, and the '#' places outside them only when needed.
    int intCount = 0, firstZero = -1, fracCount = 0, lastZero = -1;
    bool groups = false;
    for (std::size_t i = 0; i < tokens->size(); ++i) {
        const Token& t = (*tokens)[i];
        // Each percent sign multiplies by 100. Zero keeps scale 0, because a raised scale would
        // make IntegerDigits print extra zeros. All scaling has to be finished before the rounding
        // below.
        if (t.kind == Token::Kind::Percent) d.scale += d.IsZero() ? 0 : 2;
        if (i < point) {
            if (IsDigitPlaceholder(t)) {
                if (t.kind == Token::Kind::Zero && firstZero < 0) firstZero = intCount;
                ++intCount;
            } else if (t.kind == Token::Kind::Comma) {
                // A comma prints nothing itself. Between integer placeholders it turns on
                // grouping, as in "#,##0"; after the last of them it divides, so "0," shows 12345
                // as 12.
                bool placeholderFollows = false;
                for (std::size_t j = i + 1; j < point; ++j) {
                    placeholderFollows = placeholderFollows || IsDigitPlaceholder((*tokens)[j]);
                }
                if (placeholderFollows && intCount > 0) {
                    groups = true;
                } else if (!placeholderFollows && !d.IsZero()) {
                    d.scale -= 3;  // a comma before the point divides by 1000
                }
            }
        } else if (IsDigitPlaceholder(t)) {
            if (t.kind == Token::Kind::Zero) lastZero = fracCount;
            ++fracCount;
        }
    }
    d.Round(fracCount);
    const std::string integer = d.IntegerDigits(firstZero < 0 ? 0 : intCount - firstZero);
    std::string fraction = d.FractionDigits(fracCount);
    // Drops trailing zeros that only '#' places would show. For 1.5 with "0.0#" the fraction "50"
    // becomes "5", since lastZero is 0 and one digit must stay.
    while (static_cast<int>(fraction.size()) > lastZero + 1 && fraction.back() == '0') {
        fraction.pop_back();
    }

    const int total = static_cast<int>(integer.size());
    std::string out;
    auto emitInteger = [&](int from, int to) {  // digit indices [from, to]
        for (int i = std::max(from, 0); i <= to; ++i) {
            out += integer[i];
            // Grouping counts from the right end of the integer digits, not from the commas in the
            // pattern, so their exact position does not matter.
            if (groups && i < total - 1 && (total - 1 - i) % 3 == 0) out += ',';
        }
    };
    int intIndex = 0, fracIndex = 0;
    for (std::size_t i = 0; i < tokens->size(); ++i) {
        const Token& t = (*tokens)[i];
        if (i < point && IsDigitPlaceholder(t)) {
            // Lines up the last placeholder with the last digit. For 1234567 with "#,##0", total
            // is 7 and intCount is 4, so the first placeholder prints digits 0 to 3 and the others
            // one each. For a shorter number the index is negative at first, and those
            // placeholders print nothing.
            const int digit = intIndex + total - intCount;
            emitInteger(intIndex == 0 ? 0 : digit, digit);
            ++intIndex;
        } else if (i > point && IsDigitPlaceholder(t)) {
            if (fracIndex < static_cast<int>(fraction.size())) out += fraction[fracIndex];
            ++fracIndex;
        } else if (i == point) {
            // A pattern such as ".00" has no integer placeholder, so the integer digits are put
            // out at the point: 12.5 gives "12.50". The point itself is left out when no fraction
            // digit remains, as for 3 with "0.##".
            if (intCount == 0) emitInteger(0, total - 1);
            if (!fraction.empty()) out += '.';
        } else if (t.kind == Token::Kind::Percent) {
            out += '%';
        } else if (t.kind == Token::Kind::Literal) {
            out += t.text;
        }
    }
    // The minus sign goes before the whole text, literals included: -5 with "$0" gives "-$5".
    return Signed(d, out);
}

std::optional<Decimal> ToDecimal(const FormatArg& arg) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed: {
            const std::int64_t v = arg.SignedValue();
            // Negating as unsigned is defined even for the smallest 64-bit value, whose magnitude
            // does not fit in the signed type.
            return FromInteger(v < 0 ? 0 - static_cast<std::uint64_t>(v) : v, v < 0);
        }
        case FormatArg::Kind::Unsigned:
            return FromInteger(arg.UnsignedValue(), false);
        case FormatArg::Kind::Float:
            // Narrowed back to float so that the shortest digits are those of a float: 0.1f gives
            // "0.1" and not the longer digits of its double value.
            return FromFloating(static_cast<float>(arg.DoubleValue()));
        case FormatArg::Kind::Double:
            return FromFloating(arg.DoubleValue());
        default:
            return std::nullopt;
    }
}

bool IsInteger(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Signed || arg.GetKind() == FormatArg::Kind::Unsigned;
}

std::optional<std::string> FormatNumber(const FormatArg& arg, std::string_view format) {
    const double raw = arg.DoubleValue();
    // Has to come before ToDecimal, which can only take finite values. The format is ignored for
    // these.
    if (!IsInteger(arg) && !std::isfinite(raw)) {
        if (std::isnan(raw)) return std::string("NaN");
        return std::string(raw < 0 ? "-Infinity" : "Infinity");
    }
    const Decimal d = *ToDecimal(arg);
    const int defaultPrecision = arg.GetKind() == FormatArg::Kind::Float ? 7 : 15;
    if (format.empty()) return DefaultText(d, defaultPrecision);

    const char letter = static_cast<char>(format[0] & ~0x20);
    // A letter followed by nothing but digits is a standard format, such as "F2"; anything else,
    // such as "0.00", is a custom pattern. A lone unknown letter is therefore refused in the
    // switch and not printed as a literal.
    const bool standard = ((format[0] | 0x20) >= 'a' && (format[0] | 0x20) <= 'z') &&
                          format.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (!standard) return CustomText(d, format);
    int precision = -1;
    if (format.size() > 1) {
        // At most two digits may follow the letter, leading zeros included.
        if (format.size() > 3) return std::nullopt;
        precision = std::atoi(std::string(format.substr(1)).c_str());
        if (precision > kMaxPrecision) return std::nullopt;
    }
    switch (letter) {
        case 'D': {
            if (!IsInteger(arg)) return std::nullopt;
            // Here the precision is a minimum number of digits and the sign is not counted, so -5
            // with "D3" gives "-005".
            return Signed(d, d.IntegerDigits(std::max(precision, 1)));
        }
        case 'F':
            return FixedText(d, precision < 0 ? 2 : precision, false);
        case 'N':
            return FixedText(d, precision < 0 ? 2 : precision, true);
        case 'P': {
            Decimal percent = d;
            // Raising the scale by two multiplies by 100 exactly, so 0.1234 gives "12.34%".
            if (!percent.IsZero()) percent.scale += 2;
            return FixedText(percent, precision < 0 ? 2 : precision, false) + "%";
        }
        case 'G':
        case 'R':
            if (precision > 0) return std::nullopt;
            return DefaultText(d, defaultPrecision);
        default:
            return std::nullopt;
    }
}

// Texts and booleans ignore the format, so even one that is invalid for numbers does not fail the
// item.
std::optional<std::string> FormatItem(const FormatArg& arg, std::string_view format) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Text:
            return arg.Text();
        case FormatArg::Kind::Bool:
            return std::string(arg.SignedValue() ? "True" : "False");
        default:
            return FormatNumber(arg, format);
    }
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so that padding follows
// characters: "é" takes two bytes but counts as one.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Needs at least one digit and leaves `i` after the last one read. The limit is tested after each
// digit, before the value can grow further.
bool ReadNumber(std::string_view pattern, std::size_t& i, int limit, int& out) {
    const std::size_t start = i;
    out = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
        out = out * 10 + (pattern[i++] - '0');
        if (out > limit) return false;
    }
    return i > start;
}

void SkipSpaces(std::string_view pattern, std::size_t& i) {
    while (i < pattern.size() && pattern[i] == ' ')
        ++i;
}

}  // namespace

// Doubled braces give one brace, and a single '}' outside an item is an error. For example,
// "{0,6:F1}" with 2.25 reads index 0, width 6 and format "F1", and puts out "2.3" after three
// spaces. Spaces are allowed after the index and around the width, but not before the index.
std::optional<std::string> TryFormatList(std::string_view pattern,
                                         std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        int index = 0;
        if (!ReadNumber(pattern, i, kMaxIndex, index)) return std::nullopt;
        if (index >= static_cast<int>(args.size())) return std::nullopt;
        SkipSpaces(pattern, i);
        int width = 0;
        bool leftAlign = false;
        if (i < pattern.size() && pattern[i] == ',') {
            ++i;
            SkipSpaces(pattern, i);
            if (i < pattern.size() && pattern[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (!ReadNumber(pattern, i, kMaxAlignment, width)) return std::nullopt;
            SkipSpaces(pattern, i);
        }
        std::string_view format;
        if (i < pattern.size() && pattern[i] == ':') {
            // The format ends at the first brace, so it cannot contain one itself. In "{0:F1}}}"
            // the first '}' closes the item and the next two print one '}'.
            const std::size_t close = pattern.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || pattern[close] == '{') return std::nullopt;
            format = pattern.substr(i + 1, close - i - 1);
            i = close;
        }
        if (i >= pattern.size() || pattern[i] != '}') return std::nullopt;
        ++i;
        std::optional<std::string> item = FormatItem(args[index], format);
        if (!item) return std::nullopt;
        const std::size_t length = CodePoints(*item);
        // An item longer than the width is kept whole. The comparison comes first because the
        // unsigned subtraction would wrap around.
        const std::string padding(length < static_cast<std::size_t>(width) ? width - length : 0,
                                  ' ');
        out += leftAlign ? *item + padding : padding + *item;
    }
    return out;
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    if (auto text = TryFormatList(pattern, args)) return *std::move(text);
    Log::Warning("[Format] malformed format text, shown unformatted: " + std::string(pattern));
    return std::string(pattern);
}

}  // namespace engine
