/*
 * Builds a random version 4 uuid: sixteen bytes from the system's random device, two of them
 * masked, written as hex.
 */
#include "platform/device/Uuid.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace Quorrel::Platform {

std::string Uuid::NewN() {
    std::array<uint8_t, 16> bytes{};
    {
        // One device serves all threads, so the lock is held while all four 32-bit words are
        // drawn.
        static std::mutex mutex;
        static std::random_device device;
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const uint32_t word = device();
            for (size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
        }
    }
    // 0xAB becomes 0x4B here, so the 13th digit is always 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const uint8_t byte : bytes) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0F]);
    }
    return text;
}

}  // namespace Quorrel::Platform
