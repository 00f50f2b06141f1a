// The UPKO the host-call tests read and write on the HOM server stand-in.
#pragma once

namespace hitest {

inline constexpr char UPKO[] = "USER1.UPKO01.WORK";

} // namespace hitest
