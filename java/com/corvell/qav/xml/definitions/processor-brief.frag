# The processor element, brief: what every report names a processor by.
@is-xmp
id
short-name
description
type
model
serial-number
support-level
