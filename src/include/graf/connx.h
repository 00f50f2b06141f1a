// The connectors' x coordinates: once per build after placement every placed
// connector is centred on the line of the cable end or source that owns it.
#pragma once

void adjustConnectorXCoords();
