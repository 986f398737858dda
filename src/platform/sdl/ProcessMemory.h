#pragma once

#include <cstdint>

namespace platform {

// The process's memory use as the operating system reports it (Linux /proc); 0 where unknown.
class ProcessMemory {
public:
    static std::uint64_t ResidentBytes();
    static std::uint64_t PeakResidentBytes();
};

}  // namespace platform
