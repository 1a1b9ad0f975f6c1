// SHA-256 and HMAC-SHA-256 for deriving app-specific identifiers (never for secrets at rest).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

std::array<uint8_t, 32> Sha256(std::string_view data);
std::array<uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);
std::string ToHex(const std::array<uint8_t, 32>& digest);

}  // namespace eng
