// The lane passes that follow the placer: the lanes of the crossbar links,
// the lane links, the linkage paths and the strings.
// Stands in until the passes are built: records "runLanePasses" in the call
// log.
#pragma once

// The remaining lines' lanes, at the end of the placer's last step.
void runLanePasses();
