# The CHPID details of parts bit 4: the access and candidate lists.
access-list
  partition*
    @number
candidate-list
  partition*
    @number
