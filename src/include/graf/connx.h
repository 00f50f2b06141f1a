// The connectors' x coordinates. A stand-in until the connector x pass is
// built: records its call in the call log.
#pragma once

void adjustConnectorXCoords();
