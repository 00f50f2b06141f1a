// The printer list line of the test printer: 1 device pixel per millimetre
// on 216 x 280 mm paper, 211 x 275 printable at (2, 2), port "out.prn".
#pragma once

namespace kwbtest {

inline constexpr char kTestPrinter[] = "Test Printer|kwbspool|out.prn|25.4|25.4|216|280|2|2|211|275|2|2|1\n";

// The printers of the printed reports, at 600 dots per inch: "A4" with 203 x
// 271 mm printable, "narrow" 99 mm wide and "short" 169 mm high.
inline constexpr char kReportPrinters[] = "A4|kwbspool|out.prn|600|600|210|297|3.5|13|203|271|2|2|1\n"
                                          "narrow|kwbspool|out.prn|600|600|105|297|3|13|99|271|2|2|0\n"
                                          "short|kwbspool|out.prn|600|600|210|180|3.5|5.5|203|169|2|2|0\n";

} // namespace kwbtest
