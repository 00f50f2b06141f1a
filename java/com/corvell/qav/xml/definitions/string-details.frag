label
from
to
