# A control-unit interface with its controller, segment and adapter.
controller-interface*
  label
  physical-description
  serial-number
  segment
  adapter
  interface
  interface-type
  system-adapter-id
  reached-strings
    string*
      +string-details
