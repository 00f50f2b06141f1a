# A control unit's details, its device ranges when they are written.
id
type
model
serial-number
description
unit-addresses
  device-range*
    number
    range
