# A director's host switch.
id
address
description
type
model
serial-number
