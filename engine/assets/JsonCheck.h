// Checked reads of JSON values for content and settings readers: every read names the place it
// reads ("layers[2].freq") in the error it throws, wrong types never reach nlohmann's own
// exceptions, and numbers are range-checked before they are converted (a float beyond its range
// or a double cast to an int that cannot hold it is undefined behaviour). Readers catch
// json_check::Error once, at the file, and add the file's path.
#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace eng::json_check {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
    throw Error(where + ": " + what);
}

template <class J>
double Number(const J& v, const std::string& where, double min = -std::numeric_limits<float>::max(),
              double max = std::numeric_limits<float>::max()) {
    if (!v.is_number()) Fail(where, "expected a number");
    const double d = v.template get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Fail(where, "number out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return d;
}

template <class J>
float Float(const J& v, const std::string& where) {
    return static_cast<float>(Number(v, where));
}

template <class J>
long long Integer(const J& v, const std::string& where, long long min = std::numeric_limits<int>::min(),
                  long long max = std::numeric_limits<int>::max()) {
    if (!v.is_number_integer()) Fail(where, "expected a whole number");
    if (v.is_number_unsigned() && v.template get<unsigned long long>() >
                                      static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        Fail(where, "whole number out of range");
    const long long n = v.template get<long long>();
    if (n < min || n > max)
        Fail(where, "whole number out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return n;
}

template <class J>
int Int(const J& v, const std::string& where) {
    return static_cast<int>(Integer(v, where));
}

template <class J>
bool Bool(const J& v, const std::string& where) {
    if (!v.is_boolean()) Fail(where, "expected true or false");
    return v.template get<bool>();
}

template <class J>
std::string String(const J& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "expected a text");
    return v.template get<std::string>();
}

// Member `key` of `object` read by `read` (one of the functions above); `fallback` when the
// member is absent or null. `where` names the object.
template <class J, class T, class Read>
T Member(const J& object, const char* key, T fallback, const std::string& where, Read read) {
    if (!object.is_object()) Fail(where, "expected an object");
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    return read(*it, where.empty() ? std::string(key) : where + "." + key);
}

template <class J>
float FloatMember(const J& o, const char* key, float fallback, const std::string& where) {
    return Member(o, key, fallback, where, [](const J& v, const std::string& w) { return Float(v, w); });
}
template <class J>
int IntMember(const J& o, const char* key, int fallback, const std::string& where) {
    return Member(o, key, fallback, where, [](const J& v, const std::string& w) { return Int(v, w); });
}
template <class J>
bool BoolMember(const J& o, const char* key, bool fallback, const std::string& where) {
    return Member(o, key, fallback, where, [](const J& v, const std::string& w) { return Bool(v, w); });
}
template <class J>
std::string StringMember(const J& o, const char* key, std::string fallback, const std::string& where) {
    return Member(o, key, std::move(fallback), where,
                  [](const J& v, const std::string& w) { return String(v, w); });
}

}  // namespace eng::json_check
