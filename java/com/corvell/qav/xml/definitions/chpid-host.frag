# The CHPID details of parts bit 1: switch, host details and control units.
@is-occupied
@has-missing-routes
@more-than-160-tcpip-stacks
@is-managed
dynamic-switch
entry-switch
entry-port
link-address-format*
io-cluster
max-frame-size
hca-id
hca-port
control-units
  control-unit*
    +control-unit
