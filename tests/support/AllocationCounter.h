#pragma once

// Heap allocations made through the global allocation functions since the program started. A test
// binary that calls it links the replaced operator new that counts them (they share one object
// file of the support library); other binaries keep the standard one.
long AllocationCount();
