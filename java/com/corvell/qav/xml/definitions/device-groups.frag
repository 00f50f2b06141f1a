# The groups of devices of the same control units.
device-group*
  reached-proc*
  reached-cu*
  device-range*
    number
    range
    type
    model
    serial-number
    description
