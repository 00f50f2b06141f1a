id
number
usage
description
+user-fields
