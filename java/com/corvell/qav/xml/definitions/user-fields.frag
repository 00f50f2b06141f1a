user-fields
  user-field*
    @index
