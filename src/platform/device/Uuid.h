#pragma once
// Uuid: fresh identifiers (install id, feedback ids) that must not repeat across devices.
//
// Drawn from std::random_device, not from Random: a seeded run must still give each install
// its own id, and ids must not shift the game's random sequence. Any thread.

#include <string>

namespace Quorrel::Platform {

class Uuid {
public:
    // A version 4 uuid as 32 lowercase hex digits with no dashes.
    static std::string NewN();
};

}  // namespace Quorrel::Platform
