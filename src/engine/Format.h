#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One argument of a composite format: an integer, a float or double, a bool or a text.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value) {  // NOLINT: implicit by design
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        }
    }
    FormatArg(bool value) : kind_(Kind::Bool), signed_(value ? 1 : 0) {}
    FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}
    FormatArg(float value) : kind_(Kind::Float), double_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}

    Kind GetKind() const { return kind_; }
    std::int64_t SignedValue() const { return signed_; }
    std::uint64_t UnsignedValue() const { return unsigned_; }
    double DoubleValue() const { return double_; }
    const std::string& Text() const { return text_; }

private:
    Kind kind_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double double_ = 0;
    std::string text_;
};

// .NET-style composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for
// braces. Formats: D[k] (integers), F[k], N[k] (with group separators), P[k] (times 100, then
// "%"), G or R (the default), and custom patterns of '0', '#', '.', ',', '%', quoted or
// backslash-escaped literals ("00", "0.0", "#,##0.##"). Numbers default to their shortest
// round-trip text (0.8f -> "0.8", 3.0 -> "3"), bools to "True"/"False"; texts ignore formats.
// Rounding is half away from zero on the shortest decimal digits of the value.
//
// None for a malformed pattern: an unmatched brace, a non-numeric or missing index, an index
// beyond the arguments, or a format the argument cannot take (D on a float, E, X, sections).
std::optional<std::string> TryFormatList(std::string_view pattern, std::span<const FormatArg> args);
// The pattern unchanged (with a warning) when it is malformed.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::optional<std::string> TryFormat(
    std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return TryFormatList(pattern, list);
}

template <typename... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(pattern, list);
}

}  // namespace engine
