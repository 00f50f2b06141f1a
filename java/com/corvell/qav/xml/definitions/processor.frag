# The processor element in full.
+processor-brief
network-name
cpc-name
local-system-name
ec-level
mode
