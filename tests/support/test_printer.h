// The printer list line of the test printer: 1 device pixel per millimetre
// on 216 x 280 mm paper, 211 x 275 printable at (2, 2), port "out.prn".
#pragma once

namespace kwbtest {

inline constexpr char kTestPrinter[] = "Test Printer|kwbspool|out.prn|25.4|25.4|216|280|2|2|211|275|2|2|1\n";

} // namespace kwbtest
