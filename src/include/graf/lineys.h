// The connectors' and cabinets' y coordinates and the y values of every
// line. A stand-in until the line resolution is built: records its call in
// the call log.
#pragma once

void resolveLineYs();
