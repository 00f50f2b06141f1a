+css-brief
max-devices-in-ssid-0
max-devices-in-ssid-1
max-devices-in-ssid-2
