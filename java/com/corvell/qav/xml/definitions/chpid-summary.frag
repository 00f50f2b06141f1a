# A CHPID of the processor summary: parts 1 and 4.
+chpid-core
+chpid-partitions
+chpid-host
