# A cable element's content.
id
type
length
transmit-loss
receive-loss
