/*
 * Reads the process's current and peak resident memory from Linux's /proc, opening the file afresh
 * on each call; the result is 0 when the file or entry is absent.
 */
#include "platform/sdl/ProcessMemory.h"

#include <fstream>
#include <string>

namespace platform {
namespace {

// A "Name:   1234 kB" line of /proc/self/status.
std::uint64_t StatusKilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == name + ":") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        // Drops the rest of the line, so the next read starts at a name.
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace

std::uint64_t ProcessMemory::ResidentBytes() { return StatusKilobytes("VmRSS") * 1024; }

std::uint64_t ProcessMemory::PeakResidentBytes() { return StatusKilobytes("VmHWM") * 1024; }

}  // namespace platform
