# A route's cables and the connectors between them, in route order.
link
  cable*
    +cable
  connector*
    @type
