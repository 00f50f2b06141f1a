# A CHPID of the CHPID report: part 4 and what its connections reach.
+chpid-core
+chpid-partitions
+link
+controller-interface
chpid*
  +chpid-processor
  +chpid-core
  +chpid-partitions
switch-port*
  +switch-details
  port-id
crossbar-switch-interface*
  label
  serial-number
  interface
