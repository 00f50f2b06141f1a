#pragma once

// The credentials the performance tests' server stand-in is given.
namespace perftest {
inline constexpr char user[] = "perfuser";
inline constexpr char password[] = "s3cret-Pw";
} // namespace perftest
