#pragma once

// Heap allocations made through the global allocation functions since the program started: this
// test binary replaces operator new to count them.
long AllocationCount();
