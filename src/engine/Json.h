#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// JSON values keep their members in insertion order, so records come out in declaration order.
using Json = nlohmann::ordered_json;

// A member of the wrong type or range; thrown inside the readers, caught by FromJson.
class JsonShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

inline void RequireObject(const Json& json, const char* type) {
    if (!json.is_object()) throw JsonShapeError(std::string(type) + ": not an object");
}

template <typename T>
void ReadInteger(const Json& value, const char* name, T& out) {
    using Limits = std::numeric_limits<T>;
    bool fits = false;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        fits = number <= static_cast<std::uint64_t>(Limits::max());
        if (fits) out = static_cast<T>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            fits = number >= static_cast<std::int64_t>(Limits::min()) &&
                   number <= static_cast<std::int64_t>(Limits::max());
        } else {
            fits = number >= 0 && static_cast<std::uint64_t>(number) <= Limits::max();
        }
        if (fits) out = static_cast<T>(number);
    }
    if (!fits) throw JsonShapeError(std::string(name) + ": not an integer of its range");
}

// Numbers are checked strictly (the library would turn true into 1 and 2.5 into 2); other
// members go through their own from_json.
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
void ReadMember(const Json& json, const char* name, T& out) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    const Json& value = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) throw JsonShapeError(std::string(name) + ": not a boolean");
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadInteger(value, name, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(value, name, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) throw JsonShapeError(std::string(name) + ": not a number");
        out = value.get<T>();
    } else if constexpr (IsVector<T>::value) {
        // Element by element: clang cannot tell a vector of records nested in a class is
        // readable (their default member initializers count as unparsed there).
        if (!value.is_array()) throw JsonShapeError(std::string(name) + ": not an array");
        T items;
        items.reserve(value.size());
        for (const Json& element : value)
            element.get_to(items.emplace_back());
        out = std::move(items);
    } else {
        value.get_to(out);
    }
}

// A float member is written with its own shortest digits ("0.8", not "0.800000011920929").
inline double ShortestDouble(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double result = value;
    std::from_chars(buffer, end, result);
    return result;
}

template <typename T>
void WriteMember(Json& json, const char* name, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        json[name] = ShortestDouble(value);
    } else {
        json[name] = value;
    }
}

}  // namespace json_detail

// Compact JSON text of a value (records, containers, numbers, strings).
template <typename T>
std::string ToJson(const T& value) {
    const Json json = value;
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// None when the text is not JSON or does not fit T (a member of the wrong type, a record that
// is not an object). Missing members keep their defaults; unknown members are ignored.
template <typename T>
std::optional<T> FromJson(std::string_view text) {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    try {
        T value{};
        json.get_to(value);
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine

// Applies a macro to each argument (C++20 __VA_OPT__ recursion, up to 256 arguments).
#define FZ_JSON_PARENS ()
#define FZ_JSON_EXPAND(...) \
    FZ_JSON_EXPAND4(FZ_JSON_EXPAND4(FZ_JSON_EXPAND4(FZ_JSON_EXPAND4(__VA_ARGS__))))
#define FZ_JSON_EXPAND4(...) \
    FZ_JSON_EXPAND3(FZ_JSON_EXPAND3(FZ_JSON_EXPAND3(FZ_JSON_EXPAND3(__VA_ARGS__))))
#define FZ_JSON_EXPAND3(...) \
    FZ_JSON_EXPAND2(FZ_JSON_EXPAND2(FZ_JSON_EXPAND2(FZ_JSON_EXPAND2(__VA_ARGS__))))
#define FZ_JSON_EXPAND2(...) \
    FZ_JSON_EXPAND1(FZ_JSON_EXPAND1(FZ_JSON_EXPAND1(FZ_JSON_EXPAND1(__VA_ARGS__))))
#define FZ_JSON_EXPAND1(...) __VA_ARGS__
#define FZ_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(FZ_JSON_EXPAND(FZ_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define FZ_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(FZ_JSON_FOR_EACH_AGAIN FZ_JSON_PARENS(macro, __VA_ARGS__))
#define FZ_JSON_FOR_EACH_AGAIN() FZ_JSON_FOR_EACH_STEP

#define FZ_JSON_WRITE_FIELD(field) \
    ::engine::json_detail::WriteMember(fzJson, #field, fzRecord.field);
#define FZ_JSON_READ_FIELD(field) ::engine::json_detail::ReadMember(fzJson, #field, fzRecord.field);

// Defines to_json/from_json for a record with the given public fields, in declaration order.
// Use it at namespace scope, in the record's own namespace (the library finds them there).
#define FZ_JSON_RECORD(Type, ...)                                                 \
    [[maybe_unused]] inline void to_json(::engine::Json& fzJson,                  \
                                         [[maybe_unused]] const Type& fzRecord) { \
        fzJson = ::engine::Json::object();                                        \
        FZ_JSON_FOR_EACH(FZ_JSON_WRITE_FIELD, __VA_ARGS__)                        \
    }                                                                             \
    [[maybe_unused]] inline void from_json(const ::engine::Json& fzJson,          \
                                           [[maybe_unused]] Type& fzRecord) {     \
        ::engine::json_detail::RequireObject(fzJson, #Type);                      \
        FZ_JSON_FOR_EACH(FZ_JSON_READ_FIELD, __VA_ARGS__)                         \
    }
