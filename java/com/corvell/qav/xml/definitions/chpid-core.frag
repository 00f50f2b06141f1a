# The CHPID details every parts mask writes.
id
description
pchid
type
interface-type
mode
spanned-over
  css*
number-of-devices
connected-to
