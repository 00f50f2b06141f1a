image
control-unit
devices
  @os-defined
  @is-bctc
  number
  range
